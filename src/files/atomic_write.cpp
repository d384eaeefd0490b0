#include "files/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fernbook::files {
namespace {

Error fsError(const std::string& what, const std::string& path, int err) {
  return Error(what + " " + path + ": " + std::strerror(err), apperror::Kind::Filesystem);
}

// Writes every byte, going on after a signal interrupts the call.
bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Flushes the folder's entry list, which holds the rename.
void syncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view content) {
  std::string tmp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    return fsError("create temp", tmp, errno);
  }
  if (!writeAll(fd, content)) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fsError("write", tmp, err);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fsError("sync", tmp, err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fsError("close", tmp, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return Error("rename " + tmp + " " + path + ": " + std::strerror(err),
                 apperror::Kind::Filesystem);
  }
  syncFolder(path);
  return {};
}

}  // namespace fernbook::files
