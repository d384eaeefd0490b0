/*
 * Hands the running program over to a fresh process: the database is closed, its files are renamed
 * if asked, the new process is started and the shell is told to quit, in that order. The arguments
 * and environment are rebuilt from the current ones so that they carry the present port and token.
 * relaunch() returns no failure to its caller; a rename or start that fails is logged and the
 * later steps still run.
 */
#include "service/system/relaunch.h"

#include <spawn.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "logging/logger.h"
#include "timefmt/file_stamp.h"

extern char** environ;

namespace fernbook::service {
namespace {

// Linux names the running program's own file here, even when an update has replaced the file
// on disk since it started.
constexpr const char* kOwnProgram = "/proc/self/exe";

// The pointers borrow the strings' own buffers, so `texts` must outlive the result and stay
// unchanged. The closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (auto& text : texts) {
    out.push_back(text.data());
  }
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> relaunchArguments(const std::vector<std::string>& argv, int port) {
  std::vector<std::string> out{argv.empty() ? std::string("fernbook") : argv.front()};
  for (size_t i = 1; i < argv.size(); ++i) {
    // Each earlier port is dropped with its value, leaving one at the end: "fernbook --port 80
    // --x" with port 9000 becomes "fernbook --x --port 9000".
    if (argv[i] == "--port") {
      ++i;  // and its value
      continue;
    }
    out.push_back(argv[i]);
  }
  out.push_back("--port");
  out.push_back(std::to_string(port));
  return out;
}

std::vector<std::string> environmentWith(const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The prefix ends in "=", so replacing "A" removes "A=1" but keeps "AB=1". Removing the old
    // entry avoids two entries of the same name.
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) {
      out.emplace_back(*entry);
    }
  }
  out.push_back(prefix + value);
  return out;
}

void setAsideDatabaseFiles(const std::string& dbPath, const std::string& stamp) {
  // The companions move with the database, so that none stays under the old name beside a database
  // created there later.
  for (const std::string& file : {dbPath, dbPath + "-wal", dbPath + "-shm"}) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      continue;
    }
    std::filesystem::rename(file, file + ".backup-" + stamp, ec);
    if (ec) {
      logging::line("relaunch: backup " + file + ": " + ec.message());
    }
  }
}

Result<int> startProgram(const ProgramLaunch& launch) {
  // Copied because posix_spawn takes pointers to non-const characters, while `launch` is const.
  std::vector<std::string> argv = launch.argv;
  std::vector<std::string> env = launch.env;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // The empty mask counts only with this flag; without it the child would keep the signals blocked
  // in the calling thread.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  // Both temporary pointer lists live until the end of this statement, which is long enough
  // because posix_spawn has read them by the time it returns. It gives back the error number
  // itself, so errno is not consulted.
  const int rc = posix_spawn(&pid, launch.program.c_str(), &actions, &attributes,
                             pointers(argv).data(), pointers(env).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    return Error(launch.program + ": " + std::strerror(rc), apperror::Kind::Filesystem);
  }
  return static_cast<int>(pid);
}

ProgramStarter& programStarter() {
  // Returned by reference, so that ScopedProgramStarter can swap the stored function itself.
  static ProgramStarter starter = startProgram;
  return starter;
}

void relaunch(db::Database& db, const std::string& dbPath, bool setAside, const Context& ctx,
              const std::vector<std::string>& argv) {
  // Closed before the files are renamed and before the new process can open a database.
  db.close();
  if (setAside) {
    setAsideDatabaseFiles(dbPath, timefmt::fileStamp(timefmt::systemNow()));
  }
  const ProgramLaunch launch{kOwnProgram, relaunchArguments(argv, ctx.port),
                             environmentWith("FERNBOOK_TOKEN", ctx.token)};
  if (auto started = programStarter()(launch); started) {
    logging::line("relaunch: started process " + std::to_string(*started));
  } else {
    logging::line("relaunch: spawn: " + started.error().text());
  }
  if (ctx.quit) {
    ctx.quit();
  }
}

}  // namespace fernbook::service
