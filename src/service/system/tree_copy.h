// Copying a folder tree (the snapshots) into another folder without overwriting anything.
#pragma once

#include <filesystem>

#include "apperror/result.h"

namespace fernbook::service {

// Copies everything under `from` into `to`. Folders are created (or, when they exist, used) with
// permissions 0777 before the file-creation mask; regular files are created new with their own
// permission bits plus read and write for everyone; symbolic links are made again with the same
// target. An entry whose name already exists in `to` is kept as it is: nothing is overwritten,
// and a data folder moved back to where it was before finds its older snapshots already there.
// Any other kind of entry fails the copy. On failure everything the copy created is removed
// again, and nothing else: what `to` held before stays.
Result<void> copyTree(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fernbook::service
