// Folder contents for the page's own file browser (browser-mode dialogs).
#pragma once

#include <string>

#include "apperror/result.h"
#include "model/json_codec.h"

namespace fernbook::bridge {

// {"path": ..., "parent": ..., "entries": [{"name", "dir"}]}: folders first, then files, each by
// name without regard to case; hidden entries left out. An empty path lists the home folder.
Result<model::Json> listFolder(const std::string& path);

}  // namespace fernbook::bridge
