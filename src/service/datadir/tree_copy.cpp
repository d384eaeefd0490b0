#include "service/datadir/tree_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "db/database_copy.h"
#include "files/atomic_write.h"

namespace fernbook::service {
namespace fs = std::filesystem;
namespace {

Error fsError(const std::string& what, const fs::path& path, int err) {
  return Error(what + " " + path.string() + ": " + std::strerror(err), apperror::Kind::Filesystem);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  // Closes now, reporting a failure (a write that did not reach the disk).
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

class TreeCopy {
 public:
  Result<void> copyFolder(const fs::path& from, const fs::path& to);
  // Removes what this copy created, newest first, so folders are empty when their turn comes.
  void undo();

 private:
  Result<void> copyEntry(const fs::path& from, const fs::path& to);
  Result<void> copyFile(const fs::path& from, const fs::path& to, mode_t mode);
  Result<void> copyLink(const fs::path& from, const fs::path& to);

  std::vector<fs::path> created_;
};

Result<void> TreeCopy::copyFolder(const fs::path& from, const fs::path& to) {
  if (::mkdir(to.c_str(), 0700) == 0) {
    created_.push_back(to);
  } else if (errno != EEXIST) {
    return fsError("mkdir", to, errno);
  } else if (struct stat there{}; ::lstat(to.c_str(), &there) != 0 || !S_ISDIR(there.st_mode)) {
    // Only a real folder is used: a link could lead the copy outside the target.
    return fsError("mkdir", to, ENOTDIR);
  }
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(it->path());
  }
  if (ec) {
    return fsError("list", from, ec.value());
  }
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    if (auto copied = copyEntry(entry, to / entry.filename()); !copied) {
      return copied;
    }
  }
  return {};
}

Result<void> TreeCopy::copyEntry(const fs::path& from, const fs::path& to) {
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) {
    return fsError("stat", from, errno);
  }
  if (S_ISDIR(source.st_mode)) {
    return copyFolder(from, to);
  }
  if (db::isPartialCopyName(from.filename().string())) {
    return {};  // the leftover of a copy a crash cut short
  }
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) {
    return {};  // never overwritten
  }
  if (S_ISREG(source.st_mode)) {
    // The owner's bits alone: never wider than the source, and the books stay private.
    return copyFile(from, to, source.st_mode & 0600);
  }
  if (S_ISLNK(source.st_mode)) {
    return copyLink(from, to);
  }
  return Error("copy " + from.string() + ": not a file, folder or symbolic link",
               apperror::Kind::Filesystem);
}

// The file is written under a temporary name beside its target and renamed once whole and on
// the disk, so a copy cut short never leaves a file that looks complete.
Result<void> TreeCopy::copyFile(const fs::path& from, const fs::path& to, mode_t mode) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    return fsError("open", from, errno);
  }
  std::string partial = db::partialCopyTemplate(to);
  Descriptor out(::mkostemp(partial.data(), O_CLOEXEC));
  if (out.get() < 0) {
    return fsError("create", to, errno);
  }
  created_.push_back(partial);
  if (::fchmod(out.get(), mode) != 0) {
    return fsError("create", to, errno);
  }
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
    if (n == 0) {
      break;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return fsError("read", from, errno);
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) {
          continue;
        }
        return fsError("write", to, errno);
      }
      done += w;
    }
  }
  if (::fsync(out.get()) != 0) {
    return fsError("write", to, errno);
  }
  if (out.close() != 0) {
    return fsError("close", to, errno);
  }
  if (auto placed = files::renameWithoutReplacing(partial, to.string()); !placed) {
    return placed;
  }
  created_.back() = to;
  return {};
}

Result<void> TreeCopy::copyLink(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(from, ec);
  if (ec) {
    return fsError("readlink", from, ec.value());
  }
  if (::symlink(target.c_str(), to.c_str()) != 0) {
    return fsError("symlink", to, errno);
  }
  created_.push_back(to);
  return {};
}

void TreeCopy::undo() {
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    std::error_code ec;
    fs::remove(*it, ec);
  }
  created_.clear();
}

}  // namespace

Result<void> copyTree(const fs::path& from, const fs::path& to) {
  TreeCopy copy;
  auto copied = copy.copyFolder(from, to);
  if (!copied) {
    copy.undo();
  }
  return copied;
}

}  // namespace fernbook::service
