/*
 * Builds the command line and environment for a successor process, starts it through a replaceable
 * starter and then lets the running one quit. relaunch drives the steps in a fixed order: close
 * the database, rename its files if asked, assemble a ProgramLaunch, start it, quit. The listening
 * socket travels as a callback, so it is taken when startProgram runs and not while the launch is
 * being put together.
 */
#include "service/datadir/relaunch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "logging/logger.h"
#include "service/opener/child_start.h"
#include "timefmt/file_stamp.h"

extern char** environ;

namespace fernbook::service {
namespace {

// Linux names the running program's own file here, even when an update has replaced the file
// on disk since it started.
constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

// With port 8123, {"fernbook", "--port", "0", "--verbose"} becomes {"fernbook", "--verbose",
// "--port", "8123"}. A trailing "--port" without a value is dropped too, since the skip then just
// ends the loop.
std::vector<std::string> relaunchArguments(const std::vector<std::string>& argv, int port) {
  std::vector<std::string> out{argv.empty() ? std::string("fernbook") : argv.front()};
  for (size_t i = 1; i < argv.size(); ++i) {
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
  return environmentWith({{name, value}});
}

std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& values) {
  // The '=' must follow the name directly, so setting PATH does not drop PATHEXT. The size test
  // comes first and keeps the index within the entry.
  const auto setHere = [&values](std::string_view entry) {
    return std::any_of(values.begin(), values.end(), [entry](const auto& value) {
      return entry.size() > value.first.size() && entry.starts_with(value.first) &&
             entry[value.first.size()] == '=';
    });
  };
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!setHere(*entry)) {
      out.emplace_back(*entry);
    }
  }
  for (const auto& [name, value] : values) {
    out.push_back(name + "=" + value);
  }
  return out;
}

void setAsideDatabaseFiles(const std::string& dbPath, const std::string& stamp) {
  for (const std::string& file : {dbPath, dbPath + "-wal", dbPath + "-shm"}) {
    std::error_code ec;
    // A file whose existence cannot be determined counts as missing and is skipped without a log
    // line.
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
  int listener = -1;
  if (launch.listener) {
    if (auto taken = launch.listener(); taken) {
      listener = *taken;
    } else {
      logging::line("relaunch: " + taken.error().text());
    }
  }
  return startChild({launch.program, launch.argv, launch.env, listener});
}

ProgramStarter& programStarter() {
  static ProgramStarter starter = startProgram;
  return starter;
}

void relaunch(db::Database& db, const std::string& dbPath, bool setAside, const Context& ctx,
              const std::vector<std::string>& argv) {
  // Closing comes before the renames, so that no open connection still uses the files being set
  // aside.
  db.close();
  if (setAside) {
    setAsideDatabaseFiles(dbPath, timefmt::fileStamp(timefmt::systemNow()));
  }
  std::vector<std::pair<std::string, std::string>> handed{{"FERNBOOK_TOKEN", ctx.token}};
  // The variable is set only when there is a listener to take.
  if (ctx.releaseListener) {
    handed.emplace_back(kListenerVariable, std::to_string(kHandedListener));
  }
  const ProgramLaunch launch{kOwnProgram, relaunchArguments(argv, ctx.port),
                             environmentWith(handed), ctx.releaseListener};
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
