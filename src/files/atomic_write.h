// Replacing a small file so that a crash or a full disk leaves either the old file or the new
// one, whole: the pointer to the data folder and the page's storage are written this way.
#pragma once

#include <string>
#include <string_view>

#include "apperror/result.h"

namespace fernbook::files {

// Writes `content` to a new file beside `path`, flushes it to the disk, renames it over `path`
// and flushes the folder, so the rename itself survives a crash. The folder must exist. On
// failure `path` is left as it was and the temporary file is removed.
Result<void> writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace fernbook::files
