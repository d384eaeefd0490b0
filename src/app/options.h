// The command line: fernbook [--serve] [--port N], or --help / --version.
#pragma once

#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::app {

struct Options {
  enum class Command { Run, Help, Version };
  Command command = Command::Run;
  bool serve = false;
  int port = 0;  // 0: a free one
};

// The arguments after the program name. "--help" (or "-h") and "--version" win over the rest;
// an unknown option, or a port that is not a number from 0 to 65535, is an error naming it.
Result<Options> parseOptions(const std::vector<std::string>& args);

// The usage: the options, and the environment variables the program reads.
std::string usageText();

// "fernbook 0.10.0", or "fernbook (development build)" without a version.
std::string versionText();

}  // namespace fernbook::app
