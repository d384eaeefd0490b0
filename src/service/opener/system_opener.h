// Starting other programs: the system opener (xdg-open), showing a file in the file manager,
// and the command runner underneath, which tests replace to observe the calls. Programs are
// started with an argument vector, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::service {

using CommandRunner = std::function<Result<void>(const std::vector<std::string>& argv)>;

// Runs argv[0] (looked up on PATH) with the other arguments and waits for it. A program that
// cannot be started is a file-system failure; a non-zero exit is "exit status N".
Result<void> runCommand(const std::vector<std::string>& argv);

// Runs argv with the current runner: runCommand unless a ScopedCommandRunner replaced it. Safe
// from any thread, also while the runner is being replaced.
Result<void> runProgram(const std::vector<std::string>& argv);

// The system opener: opens a path or an address with the desktop's default application.
Result<void> openWithSystem(const std::string& target);

// Shows a file selected in the file manager (D-Bus FileManager1), or opens its folder when no
// file manager answers.
Result<void> revealInFileManager(const std::string& path);

// "file:///a%20b" for "/a b": every byte but unreserved characters and "/" percent-encoded.
std::string fileUri(const std::string& path);

// Replaces the command runner while it lives (tests). Calls already running finish with the
// runner they started with.
class ScopedCommandRunner {
 public:
  explicit ScopedCommandRunner(CommandRunner replacement);
  ~ScopedCommandRunner();
  ScopedCommandRunner(const ScopedCommandRunner&) = delete;
  ScopedCommandRunner& operator=(const ScopedCommandRunner&) = delete;

 private:
  CommandRunner previous_;
};

}  // namespace fernbook::service
