#include "service/opener/child_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "files/private_files.h"

extern char** environ;

namespace fernbook::service {
namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (auto& text : texts) {
    out.push_back(text.data());
  }
  out.push_back(nullptr);
  return out;
}

// The file that runs for `program`: itself when it names a path, else the first executable
// of that name on PATH. Looked up before the fork, where the child may only make system calls.
std::optional<std::string> resolveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return program;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) {
      return std::nullopt;
    }
    rest.remove_prefix(colon + 1);
  }
}

// "PROGRAM: reason", the reason reachable on its own as the cause.
Error cannotStart(const std::string& program, int err) {
  return Error(std::strerror(err), apperror::Kind::Filesystem).wrap(program);
}

// Reads the errno the child wrote before exec failed; 0 when exec succeeded (the pipe closed
// on exec without a word).
int execFailure(int readEnd) {
  int err = 0;
  ssize_t n = 0;
  do {
    n = ::read(readEnd, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

}  // namespace

Result<int> startChild(const ChildProgram& child) {
  const auto file = resolveProgram(child.program);
  if (!file) {
    return cannotStart(child.program, ENOENT);
  }
  std::vector<std::string> argv = child.argv;
  std::vector<std::string> env = child.env;
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);
  char** envp = env.empty() ? environ : envPointers.data();
  const mode_t userMask = files::userFileModeMask();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    return cannotStart(child.program, errno);
  }
  // Above 3, so that handing a descriptor over as 3 cannot close the pipe's end.
  for (int& end : report) {
    if (end <= 3) {
      const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, 4);
      ::close(end);
      end = moved;
    }
  }
  if (report[0] < 0 || report[1] < 0) {
    const int err = errno;
    for (const int end : report) {
      if (end >= 0) {
        ::close(end);
      }
    }
    return cannotStart(child.program, err);
  }
  const int handed = child.descriptor3;
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return cannotStart(child.program, err);
  }
  if (pid == 0) {
    // Only system calls from here on: the other threads' locks stayed with the parent.
    ::umask(userMask);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    unsigned firstClosed = 3;
    if (handed > 2) {
      // dup2 onto itself would leave close-on-exec set.
      if (handed == 3 ? ::fcntl(3, F_SETFD, 0) != 0 : ::dup2(handed, 3) != 3) {
        const int err = errno;
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
      }
      firstClosed = 4;
    }
    // Every other descriptor above standard error closes on exec, the report pipe among them.
    ::close_range(firstClosed, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(file->c_str(), argvPointers.data(), envp);
    const int err = errno;
    (void)!::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  const int err = execFailure(report[0]);
  ::close(report[0]);
  if (err != 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return cannotStart(child.program, err);
  }
  return static_cast<int>(pid);
}

}  // namespace fernbook::service
