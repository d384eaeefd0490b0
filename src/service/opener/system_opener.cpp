/*
 * Runs desktop programs to their end and turns each outcome into success or an error. Opening a
 * target and revealing a file both build an argument vector for runProgram, which calls a copy of
 * the runner held in one mutex-guarded slot. ScopedCommandRunner swaps that slot and restores it
 * on destruction, so nested replacements must end in reverse order.
 */
#include "service/opener/system_opener.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "service/opener/child_start.h"
#include "text/percent_encode.h"
#include "text/quote.h"

namespace fernbook::service {

Result<void> runCommand(const std::vector<std::string>& argv) {
  if (argv.empty()) {
    return Error("exec: no command");
  }
  auto started = startChild({argv.front(), argv, {}});
  if (!started) {
    // startChild's full text already starts with the program; taking the cause keeps it from being
    // named twice.
    const Error* reason = started.error().cause();
    return Error("exec: " + text::quote(argv[0]) + ": " +
                     (reason != nullptr ? reason->message() : started.error().text()),
                 apperror::Kind::Filesystem);
  }
  const pid_t pid = *started;
  int status = 0;
  // A signal can interrupt the wait; giving up then would leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return Error("wait: " + std::string(std::strerror(errno)));
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return {};
  }
  if (WIFEXITED(status)) {
    return Error("exit status " + std::to_string(WEXITSTATUS(status)));
  }
  // Without WUNTRACED, waitpid reports only ended children, so one that did not exit was killed by
  // a signal.
  return Error("signal: " + std::string(strsignal(WTERMSIG(status))));
}

namespace {

// The replaceable runner, read and replaced under its lock; a call runs a copy outside it, so a
// long-running program holds up neither other calls nor a replacement.
struct Runner {
  std::mutex mu;
  CommandRunner current = runCommand;
};

Runner& runner() {
  static Runner r;
  return r;
}

}  // namespace

Result<void> runProgram(const std::vector<std::string>& argv) {
  CommandRunner run;
  {
    std::lock_guard lock(runner().mu);
    run = runner().current;
  }
  return run(argv);
}

Result<void> openWithSystem(const std::string& target) {
  return runProgram({"xdg-open", target});
}

std::string fileUri(const std::string& path) {
  return "file://" + text::percentEncode(path, "/");
}

Result<void> revealInFileManager(const std::string& path) {
  // The URI is percent-encoded, so it cannot close the quoted GVariant string around it.
  const std::string items = "['" + fileUri(path) + "']";
  auto shown = runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.FileManager1",
                           "--object-path", "/org/freedesktop/FileManager1", "--method",
                           "org.freedesktop.FileManager1.ShowItems", items, ""});
  if (shown) {
    return {};
  }
  return openWithSystem(std::filesystem::path(path).parent_path().string());
}

ScopedCommandRunner::ScopedCommandRunner(CommandRunner replacement) {
  std::lock_guard lock(runner().mu);
  previous_ = std::exchange(runner().current, std::move(replacement));
}

ScopedCommandRunner::~ScopedCommandRunner() {
  std::lock_guard lock(runner().mu);
  runner().current = std::move(previous_);
}

}  // namespace fernbook::service
