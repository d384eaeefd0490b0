// Replacing a small file so that a crash or a full disk leaves either the old file or the new
// one, whole: the pointer to the data folder, the page's storage and exported reports are
// written this way.
#pragma once

#include <string>
#include <string_view>

#include "apperror/result.h"

namespace fernbook::files {

// Who may read the file once it is written.
enum class FileAccess {
  OwnerOnly,     // 0600: the program's own files
  AsPlainWrite,  // what creating or truncating the file would give: an existing file keeps its
                 // permissions, a new one gets 0666 less the user's own file-creation mask
                 // (files the user exports)
};

// Writes `content` to a new file beside `path`, flushes it to the disk, renames it over `path`
// and flushes the folder, so the rename itself survives a crash. The folder must exist. On
// failure `path` is left as it was and the temporary file is removed.
Result<void> writeFileAtomically(const std::string& path, std::string_view content,
                                 FileAccess access = FileAccess::OwnerOnly);

// Flushes the entry list of the folder that holds `path`, so a rename or a new file there
// survives a crash. Failures are ignored: the data itself is already on the disk.
void syncFolderOf(const std::string& path);

// Renames `from` to `to` unless `to` exists (a file that appeared there meanwhile is never
// replaced). On a file system without that kind of rename, a hard link and an unlink do it.
Result<void> renameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace fernbook::files
