// Starting another program as the user would: with the user's own file-creation mask (the
// process runs under a private one), no blocked signal and none of our open files but standard
// input, output and error (a program that outlives us must not keep the page's sockets open).
// Programs are started with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::service {

struct ChildProgram {
  // A path, or a name looked up on PATH when it holds no "/".
  std::string program;
  std::vector<std::string> argv;  // the program's name first
  // "NAME=value" entries; the process's own environment when empty.
  std::vector<std::string> env;
  // A descriptor the program gets as descriptor 3 (a listening socket handed over); -1: none.
  int descriptor3 = -1;
};

// Starts the program without waiting for it and returns its process id. A program that cannot
// be started (not found, not executable) is a file-system failure "PROGRAM: reason", whose cause
// is the reason alone.
Result<int> startChild(const ChildProgram& child);

}  // namespace fernbook::service
