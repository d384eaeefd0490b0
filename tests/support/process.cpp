/*
 * Builds a child's environment and arguments, spawns it with standard output and error redirected
 * to two files, then follows it by polling: waitpid for the exit, the output file for a line. The
 * methods share pid_ and exited_: a pid above 0 with exited_ false is a child not yet reaped here,
 * and signal and the destructor send nothing in any other state. Files instead of pipes mean that
 * a child that prints a lot does not block on a reader, and its output can still be read after it
 * ends.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fernbook::testing {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::optional<std::string>>& env,
                           const std::string& outputDir)
    : outPath_(outputDir + "/stdout.txt"), errPath_(outputDir + "/stderr.txt") {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    vars[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
  }
  for (const auto& [name, value] : env) {
    if (value) {
      vars[name] = *value;
    } else {
      vars.erase(name);
    }
  }
  // Every string is in place before the first data() pointer is taken, because a growing vector
  // may move its strings and leave earlier pointers dangling.
  std::vector<std::string> envText;
  for (const auto& [name, value] : vars) {
    envText.push_back(name + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& e : envText)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& a : args)
    argp.push_back(a.data());
  argp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A spawned process inherits the calling thread's signal mask; the empty mask lets signals reach
  // the child even where this thread blocks them.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  // argp[0] is taken as a path, with no search through PATH. A failed spawn leaves pid_ at -1, so
  // wait returns -1 at once.
  if (posix_spawn(&pid_, argp[0], &actions, &attr, argp.data(), envp.data()) != 0) {
    pid_ = -1;
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) {
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      // Death by a signal becomes 128 plus its number, as in a shell: SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

void ChildProcess::signal(int sig) {
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, sig);
  }
}

std::optional<std::string> ChildProcess::waitForOutputLine(const std::string& text,
                                                           std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string all = out();
    // Cuts a line the child is still writing: "ready\npar" keeps "ready\n", and text without a
    // newline becomes empty until the next poll.
    all.erase(all.find_last_of('\n') == std::string::npos ? 0 : all.find_last_of('\n') + 1);
    std::istringstream lines(all);  // whole lines only
    std::string line;
    while (std::getline(lines, line)) {
      if (line.find(text) != std::string::npos) {
        return line;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

std::string ChildProcess::out() const {
  return readFile(outPath_);
}
std::string ChildProcess::err() const {
  return readFile(errPath_);
}

}  // namespace fernbook::testing
