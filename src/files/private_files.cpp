/*
 * Runs the process under a private creation mask while one atomic remembers the user's own, with
 * -1 meaning none is remembered. Export modes are derived from the remembered mask, and folders
 * are created from the top down.
 */
#include "files/private_files.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace fernbook::files {
namespace {

// Set once at start, before other threads exist; read by whoever starts a program or exports.
std::atomic<int>& rememberedMask() {
  static std::atomic<int> mask{-1};
  return mask;
}

mode_t currentMask() {
  // umask can only be read by setting it, so the old value is put back at once.
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return mask;
}

}  // namespace

void usePrivateFileModes() {
  const mode_t previous = ::umask(077);
  int expected = -1;
  // Only -1 is replaced: a second call would otherwise remember 077 as the user's mask.
  rememberedMask().compare_exchange_strong(expected, static_cast<int>(previous));
}

void restoreUserFileModes() {
  const int remembered = rememberedMask().exchange(-1);
  if (remembered >= 0) {
    ::umask(static_cast<mode_t>(remembered));
  }
}

mode_t userFileModeMask() {
  const int remembered = rememberedMask().load();
  return remembered >= 0 ? static_cast<mode_t>(remembered) : currentMask();
}

mode_t exportedFileMode() {
  // A mask of 022 gives 0644.
  return 0666 & ~userFileModeMask();
}

Result<void> createPrivateFolders(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) {
    return {};
  }
  // The root is its own parent, which ends the recursion.
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (auto above = createPrivateFolders(folder.parent_path()); !above) {
      return above;
    }
  }
  // EEXIST may mean a folder made meanwhile; the check below rejects anything else.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return Error("mkdir " + folder.string() + ": " + std::strerror(errno),
                 apperror::Kind::Filesystem);
  }
  if (!fs::is_directory(folder, ec)) {
    return Error("mkdir " + folder.string() + ": " + std::strerror(ENOTDIR),
                 apperror::Kind::Filesystem);
  }
  return {};
}

}  // namespace fernbook::files
