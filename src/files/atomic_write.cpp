#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "files/private_files.h"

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

}  // namespace

void syncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

namespace {

// Creates a new file beside `path` with a name no other file has; `mode` is filtered by the
// umask like any new file's. Answers the descriptor (or -1 with errno set) and the name.
int createBeside(const std::string& path, mode_t mode, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".tmp-";
    for (int i = 0; i < 8; ++i) {
      name += kLetters[pick(random)];
    }
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;  // errno is still EEXIST
}

}  // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view content,
                                 FileAccess access) {
  std::string tmp;
  const int fd = createBeside(path, access == FileAccess::OwnerOnly ? 0600 : 0666, tmp);
  if (fd < 0) {
    return fsError("create temp", tmp, errno);
  }
  // An export keeps the mode of the file it replaces, or gets the user's own default: the
  // process's private mask is not the user's.
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const mode_t exportMode = replacing ? existing.st_mode & 07777 : exportedFileMode();
  if (access == FileAccess::AsPlainWrite && ::fchmod(fd, exportMode) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fsError("set the permissions of", tmp, err);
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
  syncFolderOf(path);
  return {};
}

Result<void> renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return {};
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return Error("rename " + from + " " + to + ": " + std::strerror(errno),
                 apperror::Kind::Filesystem);
  }
  if (::link(from.c_str(), to.c_str()) != 0) {
    return Error("link " + from + " " + to + ": " + std::strerror(errno),
                 apperror::Kind::Filesystem);
  }
  ::unlink(from.c_str());
  return {};
}

}  // namespace fernbook::files
