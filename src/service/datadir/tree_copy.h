// Copying a folder tree (the snapshots) into another folder without overwriting anything.
#pragma once

#include <filesystem>

#include "apperror/result.h"

namespace fernbook::service {

// Copies everything under `from` into `to`. Folders are created (or, when they exist, used) with
// permissions 0700; regular files get their owner's read and write bits alone (never wider than
// the source) and are written under a temporary name, flushed and then renamed, so no copy cut
// short looks complete; the leftovers of such a copy in `from` are skipped. Symbolic links are
// made again with the same target. An entry whose name already exists in `to` is kept as it
// is: nothing is overwritten, and a data folder moved back to where it was before finds its
// older snapshots already there. Any other kind of entry fails the copy. On failure everything
// the copy created is removed again, and nothing else: what `to` held before stays.
Result<void> copyTree(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fernbook::service
