/*
 * Starts other programs and waits for them to end. openWithSystem and revealInFileManager both go
 * through runProgram, which takes the current runner from one shared slot; by default that is
 * runCommand, which does the spawning. ScopedCommandRunner exchanges the runner in the same slot,
 * under the same lock.
 */
#include "service/system/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "text/quote.h"

extern char** environ;

namespace fernbook::service {

Result<void> runCommand(const std::vector<std::string>& argv) {
  if (argv.empty()) {
    return Error("exec: no command");
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) {
    // posix_spawnp wants non-const pointers but does not change the text; `argv` keeps the strings
    // alive throughout the call.
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    return Error("exec: " + text::quote(argv[0]) + ": " + std::strerror(rc),
                 apperror::Kind::Filesystem);
  }
  int status = 0;
  // A signal handler can interrupt the wait. Trying again makes sure that the exit status is read
  // and the child does not remain as a zombie.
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
  // With no flags given, waitpid reports only children that have ended, so one that did not exit
  // was killed by a signal.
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
  // Built on first use, which the language makes safe even when several threads arrive together.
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
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Taken as unsigned so that bytes from 0x80 up give a valid index into kHex. A space, 0x20,
  // splits into 2 and 0 and becomes "%20".
  for (unsigned char c : path) {
    const bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 0xf]);
    }
  }
  return uri;
}

Result<void> revealInFileManager(const std::string& path) {
  // The URI is percent-encoded, so it cannot close the quoted GVariant string around it.
  const std::string items = "['" + fileUri(path) + "']";
  // gdbus exits with a non-zero status when the call fails, which runProgram reports as an error
  // and so leads to the fallback below.
  auto shown = runProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.FileManager1",
                           "--object-path", "/org/freedesktop/FileManager1", "--method",
                           "org.freedesktop.FileManager1.ShowItems", items, ""});
  if (shown) {
    return {};
  }
  // The folder is passed, since opening the path itself would start the application for that kind
  // of file.
  return openWithSystem(std::filesystem::path(path).parent_path().string());
}

ScopedCommandRunner::ScopedCommandRunner(CommandRunner replacement) {
  std::lock_guard lock(runner().mu);
  previous_ = std::exchange(runner().current, std::move(replacement));
}

ScopedCommandRunner::~ScopedCommandRunner() {
  std::lock_guard lock(runner().mu);
  // Puts back what the constructor found, so nested replacements must end in the reverse order of
  // their creation.
  runner().current = std::move(previous_);
}

}  // namespace fernbook::service
