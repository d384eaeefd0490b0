// The program itself: start-up in browser mode, fatal start-up paths, shutdown on a signal.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/process.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::TempDir;

// A file that cannot be opened gives an empty string and no error, so a missing log shows up as a
// failed search in the test.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A home of its own for each run of the program.
struct Home {
  TempDir dir;
  // Describes an environment that does not depend on who runs the tests. The XDG entries carry no
  // value, so the program falls back to .config and .local/state under the temporary HOME. The
  // token is fixed so that tests can predict the printed address and sign their requests.
  std::map<std::string, std::optional<std::string>> env(
      std::map<std::string, std::optional<std::string>> extra = {}) const {
    std::map<std::string, std::optional<std::string>> e = {
        {"HOME", dir.path().string()},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"XDG_STATE_HOME", std::nullopt},
        {"FERNBOOK_PROFILE", std::nullopt},
        {"FERNBOOK_DB", std::nullopt},
        {"FERNBOOK_API", "http://127.0.0.1:9"},
        {"FERNBOOK_TOKEN", "startup-test-token"},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
    };
    // Assignment replaces a default already in the map, such as FERNBOOK_DB; insert would keep the
    // old entry.
    for (auto& [k, v] : extra)
      e[k] = v;
    return e;
  }
  std::string log(const std::string& folder = "fernbook") const {
    return readFile(dir.path() / ".local/state" / folder / "fernbook.log");
  }
};

// Follows one whole run: start, printed address, an authorised call, SIGTERM and a clean exit. No
// --port is passed, so the printed line is where the test learns the port.
TEST(Startup, BrowserModeServesUntilTerminated) {
  Home home;
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, home.env(), home.dir.path().string());
  const auto line = program.waitForOutputLine("Fernbook is running at", 20s);
  ASSERT_TRUE(line.has_value()) << program.err();
  std::smatch m;
  // The anchors demand that the line holds nothing else. Group 1 is the port; the token stands in
  // the fragment, after the "#".
  ASSERT_TRUE(std::regex_search(
      *line, m,
      std::regex(
          R"(^Fernbook is running at http://127\.0\.0\.1:(\d+)/#token=startup-test-token$)")))
      << *line;
  const int port = std::stoi(m[1]);

  httplib::Client client("127.0.0.1", port);
  // The body "[]" is an empty argument list. The home is new, so the answer must say that
  // onboarding has not happened yet.
  auto res =
      client.Post("/api/call/App/Bootstrap", {{"Authorization", "Bearer startup-test-token"}}, "[]",
                  "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("\"onboarded\":false"), std::string::npos) << res->body;

  // Status 0 shows that the program handled the signal and shut down by itself; a process killed
  // by SIGTERM would not exit normally.
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(20s), 0);
  // The default location was created and migrated.
  EXPECT_TRUE(std::filesystem::exists(home.dir.path() / ".config/fernbook/fernbook.db"));
}

// A directory sits at the database's own path. Its parents exist, so the failure comes from
// opening the database and not from creating its folder. The message must reach both the log and
// standard error, and the address must not have been printed.
TEST(Startup, FolderInPlaceOfTheDatabaseIsFatal) {
  Home home;
  const auto folder = home.dir.path() / "data" / "fernbook.db";
  std::filesystem::create_directories(folder);
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, home.env({{"FERNBOOK_DB", folder.string()}}),
                       home.dir.path().string());
  EXPECT_EQ(program.wait(20s), 1);
  const std::string expected = "open db (" + folder.string() + "): ";
  EXPECT_NE(home.log().find(expected), std::string::npos) << home.log();
  EXPECT_NE(program.err().find(expected), std::string::npos);
  EXPECT_EQ(program.out().find("Fernbook is running"), std::string::npos);
}

// The capitals and the underscore both lie outside [a-z0-9-]. Two messages are expected because
// the failed log path does not end the start-up at once: the data folder is still resolved, and
// fails for the same reason.
TEST(Startup, InvalidProfileNameIsFatal) {
  Home home;
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, home.env({{"FERNBOOK_PROFILE", "Bad_Name"}}),
                       home.dir.path().string());
  EXPECT_EQ(program.wait(20s), 1);
  // The log's own path depends on the profile name, so both lines go to standard error.
  const std::string err = program.err();
  EXPECT_NE(err.find("resolve log path: invalid FERNBOOK_PROFILE \"Bad_Name\": must match "
                     "[a-z0-9-]+"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("resolve data dir: invalid FERNBOOK_PROFILE \"Bad_Name\": must match "
                     "[a-z0-9-]+"),
            std::string::npos)
      << err;
}

TEST(Startup, UncreatableDataFolderIsFatal) {
  Home home;
  // A plain file takes the place of a parent folder, so "blocker/sub" cannot be created and
  // start-up stops one step before opening the database.
  std::ofstream(home.dir.file("blocker")) << "x";
  ChildProcess program({FERNBOOK_BINARY, "--serve"},
                       home.env({{"FERNBOOK_DB", home.dir.file("blocker/sub/fernbook.db")}}),
                       home.dir.path().string());
  EXPECT_EQ(program.wait(20s), 1);
  EXPECT_NE(home.log().find("create db dir: "), std::string::npos) << home.log();
}

// Requested output goes to standard output with status 0. A wrong command line gives status 2,
// with the error and the usage text on standard error.
TEST(Startup, HelpVersionAndUnknownOptionsFollowTheCommandLineConventions) {
  const struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> out;  // texts standard output must hold
    std::vector<std::string> err;  // texts standard error must hold
  } cases[] = {
      {{"--help"},
       0,
       {"usage: fernbook [--serve] [--port N]", "--version", "FERNBOOK_PROFILE", "FERNBOOK_DB",
        "FERNBOOK_API", "FERNBOOK_TOKEN"},
       {}},
      {{"--version"}, 0, {"fernbook 0.10.0\n"}, {}},
      {{"--serve", "--bogus"},
       2,
       {},
       {"fernbook: unknown option \"--bogus\"", "usage: fernbook", "FERNBOOK_DB"}},
      {{"--port", "http"}, 2, {}, {"--port needs a number from 0 to 65535", "usage: fernbook"}},
  };
  for (const auto& c : cases) {
    // Each row needs at least one argument, since the first one labels its failures.
    SCOPED_TRACE(c.args.front());
    Home home;
    std::vector<std::string> argv{FERNBOOK_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildProcess program(argv, home.env(), home.dir.path().string());
    EXPECT_EQ(program.wait(20s), c.status);
    for (const auto& text : c.out) {
      EXPECT_NE(program.out().find(text), std::string::npos) << program.out();
    }
    for (const auto& text : c.err) {
      EXPECT_NE(program.err().find(text), std::string::npos) << program.err();
    }
    // An empty list in a row means that the stream must stay silent, and a filled one that it must
    // not. So --help may write nothing to standard error, and a refused option nothing to standard
    // output.
    EXPECT_EQ(c.out.empty(), program.out().empty()) << program.out();
    EXPECT_EQ(c.err.empty(), program.err().empty()) << program.err();
    // Nothing was started: no log, no data folder.
    EXPECT_FALSE(std::filesystem::exists(home.dir.path() / ".config"));
    EXPECT_FALSE(std::filesystem::exists(home.dir.path() / ".local"));
  }
}

TEST(Startup, UnknownArgumentsShowUsage) {
  Home home;
  // Without --serve the option is refused in the same way, so the check does not depend on browser
  // mode being asked for.
  ChildProcess program({FERNBOOK_BINARY, "--bogus"}, home.env(), home.dir.path().string());
  EXPECT_EQ(program.wait(20s), 2);
  EXPECT_NE(program.err().find("usage: fernbook"), std::string::npos);
}

}  // namespace
}  // namespace fernbook
