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

// The replaceable runner used by everything below; runCommand by default.
CommandRunner& commandRunner();

// Opens a path or an address with the desktop's default application.
using SystemOpener = std::function<Result<void>(const std::string& target)>;
SystemOpener& systemOpener();

// Shows a file selected in the file manager (D-Bus FileManager1), or opens its folder when no
// file manager answers.
Result<void> revealInFileManager(const std::string& path);

// "file:///a%20b" for "/a b": every byte but unreserved characters and "/" percent-encoded.
std::string fileUri(const std::string& path);

// Replaces the command runner while it lives (tests).
class ScopedCommandRunner {
 public:
  explicit ScopedCommandRunner(CommandRunner runner);
  ~ScopedCommandRunner();
  ScopedCommandRunner(const ScopedCommandRunner&) = delete;
  ScopedCommandRunner& operator=(const ScopedCommandRunner&) = delete;

 private:
  CommandRunner previous_;
};

}  // namespace fernbook::service
