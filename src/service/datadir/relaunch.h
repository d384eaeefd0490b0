// Starting Fernbook again once its data folder has changed. The database is closed first; when
// the data leaves the default folder, the files left behind there are set aside (renamed); the
// program is started anew from its own file with its own arguments, with the same token and
// the bridge's listening socket itself (so the port is never free for another program to take,
// and an open page reconnects by itself); then the shell is asked to quit. Failures are only
// logged: the application quits in any case.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "apperror/result.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

// The relaunched program finds the listening socket it was handed as this descriptor, named
// in this variable of its environment (removed, with the token, once read).
inline constexpr int kHandedListener = 3;
inline constexpr const char* kListenerVariable = "FERNBOOK_LISTEN_FD";

// The program's command line (its name first) with "--port N" set to `port`.
std::vector<std::string> relaunchArguments(const std::vector<std::string>& argv, int port);

// The process's environment with `name` set to `value`, as "NAME=value" entries.
std::vector<std::string> environmentWith(const std::string& name, const std::string& value);
// The same with each of `values` set.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& values);

// Renames the database file and its "-wal" and "-shm" companions, those that exist, to their
// name + ".backup-" + `stamp`. A failed rename is logged and the next file is tried.
void setAsideDatabaseFiles(const std::string& dbPath, const std::string& stamp);

struct ProgramLaunch {
  std::string program;
  std::vector<std::string> argv;  // the program's name first
  std::vector<std::string> env;   // "NAME=value"
  // Takes the bridge's listening socket from it, to hand over as descriptor 3; empty: none.
  // Only a starter that passes it on takes it: from then on the bridge accepts no connection.
  std::function<Result<int>()> listener = {};
};

// Starts a program without waiting for it and returns its process id. It inherits standard
// input, output and error and the listener, but no other open file (the page's connections
// stay ours), no blocked signal, and the user's own file-creation mask
// (service/opener/child_start.h). A listener that cannot be taken is logged, and the program
// started without it.
Result<int> startProgram(const ProgramLaunch& launch);

// The replaceable starter the relaunch uses; startProgram by default.
using ProgramStarter = std::function<Result<int>(const ProgramLaunch&)>;
ProgramStarter& programStarter();

// Replaces the starter while it lives (tests).
class ScopedProgramStarter {
 public:
  explicit ScopedProgramStarter(ProgramStarter starter)
      : previous_(std::exchange(programStarter(), std::move(starter))) {}
  ~ScopedProgramStarter() { programStarter() = std::move(previous_); }
  ScopedProgramStarter(const ScopedProgramStarter&) = delete;
  ScopedProgramStarter& operator=(const ScopedProgramStarter&) = delete;

 private:
  ProgramStarter previous_;
};

// The whole relaunch. `argv` is the running program's command line.
void relaunch(db::Database& db, const std::string& dbPath, bool setAside, const Context& ctx,
              const std::vector<std::string>& argv);

}  // namespace fernbook::service
