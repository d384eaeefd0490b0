// The books are private: every file and folder the program creates for them is its user's
// alone. The process runs under a file-creation mask that takes every bit from the group and
// the others; what the user exports and the programs Fernbook starts keep the user's own mask,
// remembered when the private one is taken.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "apperror/result.h"

namespace fernbook::files {

// Sets the process's mask to 077 and remembers the one it replaced. Called once at start,
// before any thread is started or any file is created.
void usePrivateFileModes();

// Puts the user's mask back and forgets it (tests that share one process).
void restoreUserFileModes();

// The mask the user started the program with (the current one until usePrivateFileModes ran).
mode_t userFileModeMask();

// The mode of a new file that the user exports: 0666 less the user's own mask.
mode_t exportedFileMode();

// Creates the folder and every missing folder above it with mode 0700. A folder that exists
// keeps its mode.
Result<void> createPrivateFolders(const std::filesystem::path& folder);

}  // namespace fernbook::files
