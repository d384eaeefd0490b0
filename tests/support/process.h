// Runs the fernbook program (or any program) as a child process with its own environment,
// capturing standard output and standard error into files.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fernbook::testing {

class ChildProcess {
 public:
  // Starts argv with the current environment changed by `env` (a value of nullopt removes a
  // variable); output goes to files in `outputDir`.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::optional<std::string>>& env,
               const std::string& outputDir);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the exit status (-1 on time-out, after which the child is killed).
  int wait(std::chrono::milliseconds timeout);
  void signal(int sig);
  // Waits until standard output holds a line containing `text`; returns that line.
  std::optional<std::string> waitForOutputLine(const std::string& text,
                                               std::chrono::milliseconds timeout);
  [[nodiscard]] int pid() const { return pid_; }
  [[nodiscard]] std::string out() const;
  [[nodiscard]] std::string err() const;

 private:
  int pid_ = -1;
  bool exited_ = false;
  std::string outPath_;
  std::string errPath_;
};

}  // namespace fernbook::testing
