// The program itself: start-up in browser mode, fatal start-up paths, shutdown on a signal.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "support/hostile_client.h"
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

// Posts one call as the page does; the parsed reply, or null when nothing answered.
nlohmann::json callOn(int port, const std::string& token, const std::string& operation,
                      const nlohmann::json& args = nlohmann::json::array()) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(1, 0);
  auto res = client.Post("/api/call/" + operation, {{"Authorization", "Bearer " + token}},
                         args.dump(), "application/json");
  return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
}

// The port of the address the program prints once it listens; 0 when it printed none.
int listeningPort(ChildProcess& program) {
  const auto line = program.waitForOutputLine("Fernbook is running at", 20s);
  std::smatch m;
  if (!line || !std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+)/)"))) {
    return 0;
  }
  return std::stoi(m[1]);
}

// Ends the program a move started again (named in the log) and returns its exit status; -1
// when the log names none.
int stopRelaunched(const Home& home) {
  std::smatch started;
  const std::string log = home.log();
  if (!std::regex_search(log, started, std::regex(R"(relaunch: started process (\d+))"))) {
    ADD_FAILURE() << log;
    return -1;
  }
  const pid_t relaunched = std::stoi(started[1]);
  ::kill(relaunched, SIGTERM);
  int status = -1;
  if (::waitpid(relaunched, &status, 0) != relaunched) {
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Startup, MovingTheDataFolderStartsAgainOnTheSamePortAndToken) {
  // The relaunched program is the first one's child; once that one has ended it becomes ours,
  // so that its exit can be waited for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Home home;
  ChildProcess first({FERNBOOK_BINARY, "--serve"}, home.env(), home.dir.path().string());
  const int port = listeningPort(first);
  ASSERT_NE(port, 0) << first.err();
  const std::string token = "startup-test-token";
  const auto onboarded =
      callOn(port, token, "Onboarding/Complete",
             nlohmann::json::array(
                 {{{"profile", {{"name", "Moved"}, {"color", "#000"}, {"base_currency", "usd"}}},
                   {"account",
                    {{"name", "Cash"},
                     {"type", "cash"},
                     {"currency", "usd"},
                     {"starting_balance", 5}}}}}));
  ASSERT_EQ(onboarded.value("ok", false), true) << onboarded.dump();
  const auto target = home.dir.path() / "Cloud" / "Fernbook";
  std::filesystem::create_directories(target);

  const auto applied = callOn(port, token, "App/ApplyDataDir", {target.string()});
  ASSERT_EQ(applied, (nlohmann::json{{"ok", true}, {"result", nullptr}}));
  EXPECT_EQ(first.wait(20s), 0) << first.err();

  // The new program answers on the same address, from the new folder, with the data.
  nlohmann::json info;
  for (int i = 0; i < 400 && !info.is_object(); ++i) {
    info = callOn(port, token, "App/GetDataDirInfo");
    if (!info.is_object()) {
      std::this_thread::sleep_for(50ms);
    }
  }
  ASSERT_TRUE(info.is_object()) << first.err();
  EXPECT_EQ(info["result"]["dir"], target.string());
  EXPECT_EQ(callOn(port, token, "App/Bootstrap")["result"]["profiles"][0]["name"], "Moved");

  EXPECT_EQ(stopRelaunched(home), 0);
}

// Tries to bind the port again and again, as another local program might while the program
// starts itself again, until told to stop; counts the times it got the port.
class PortTaker {
 public:
  explicit PortTaker(int port)
      : thread_([this, port] {
          while (!stop_) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
              ++taken_;
            }
            ::close(fd);
            ++tries_;
          }
        }) {}
  ~PortTaker() { stop(); }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
  }
  [[nodiscard]] int taken() const { return taken_; }
  [[nodiscard]] int tries() const { return tries_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> taken_{0};
  std::atomic<int> tries_{0};
  std::thread thread_;
};

// Stand-ins for the system opener and the file manager's D-Bus call, on PATH ahead of the real
// ones: each reports the descriptors it was started with and its environment.
struct StandInOpeners {
  TempDir dir;
  StandInOpeners() {
    for (const char* name : {"xdg-open", "gdbus"}) {
      std::filesystem::create_symlink(FERNBOOK_STARTED_PROGRAM_REPORT, dir.path() / name);
    }
  }
  [[nodiscard]] std::map<std::string, std::optional<std::string>> env() const {
    const char* system = std::getenv("PATH");
    return {{"PATH", dir.path().string() + ":" + (system != nullptr ? system : "/usr/bin:/bin")},
            {"FERNBOOK_TEST_REPORTS", dir.path().string()}};
  }
  [[nodiscard]] std::string fds(const char* name) const {
    return readFile(dir.path() / (std::string(name) + ".fds"));
  }
  [[nodiscard]] std::string environment(const char* name) const {
    return readFile(dir.path() / (std::string(name) + ".env"));
  }
};

// What a started program inherits: standard input, output and error, and neither the token nor
// the listening socket's variable.
void expectCleanChild(const StandInOpeners& openers, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(openers.fds(name), "0\n1\n2\n");
  const std::string env = openers.environment(name);
  EXPECT_NE(env.find("HOME="), std::string::npos) << env;  // the report was written
  EXPECT_EQ(env.find("FERNBOOK_TOKEN"), std::string::npos) << env;
  EXPECT_EQ(env.find("FERNBOOK_LISTEN_FD"), std::string::npos) << env;
  EXPECT_EQ(env.find("startup-test-token"), std::string::npos) << env;
}

TEST(Startup, ProgramsItStartsGetOnlyStandardInputOutputAndErrorAndNoToken) {
  Home home;
  StandInOpeners openers;
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, home.env(openers.env()),
                       home.dir.path().string());
  const int port = listeningPort(program);
  ASSERT_NE(port, 0) << program.err();
  // An open event stream and a kept-alive connection: sockets a started program must not hold.
  httplib::Client keptAlive("127.0.0.1", port);
  keptAlive.set_keep_alive(true);
  ASSERT_TRUE(keptAlive.Get("/"));
  testing::HostileConnection stream(port);
  stream.send(testing::requestHead("GET", "/api/events?token=startup-test-token", port));
  ASSERT_EQ(stream.replyStatus(), 200);
  EXPECT_EQ(callOn(port, "startup-test-token", "App/OpenSupportEmail").value("ok", false), true);
  EXPECT_EQ(callOn(port, "startup-test-token", "App/RevealDb").value("ok", false), true);
  expectCleanChild(openers, "xdg-open");
  expectCleanChild(openers, "gdbus");
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(20s), 0);
}

TEST(Startup, NoOtherProgramCanTakeThePortWhileItStartsAgain) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Home home;
  StandInOpeners openers;
  ChildProcess first({FERNBOOK_BINARY, "--serve"}, home.env(openers.env()),
                     home.dir.path().string());
  const int port = listeningPort(first);
  ASSERT_NE(port, 0) << first.err();
  const std::string token = "startup-test-token";
  const auto target = home.dir.path() / "Cloud";
  std::filesystem::create_directories(target);

  PortTaker taker(port);
  ASSERT_EQ(callOn(port, token, "App/ApplyDataDir", {target.string()}).value("ok", false), true);
  EXPECT_EQ(first.wait(20s), 0) << first.err();
  nlohmann::json info;
  for (int i = 0; i < 400 && !info.is_object(); ++i) {
    info = callOn(port, token, "App/GetDataDirInfo");
    if (!info.is_object()) {
      std::this_thread::sleep_for(50ms);
    }
  }
  taker.stop();
  ASSERT_TRUE(info.is_object()) << home.log();
  EXPECT_EQ(info["result"]["dir"], target.string());
  EXPECT_GT(taker.tries(), 100);
  EXPECT_EQ(taker.taken(), 0);
  // The program started again holds the socket it was handed, and hands it to no program it
  // starts, nor the token it was given.
  EXPECT_EQ(callOn(port, token, "App/OpenSupportEmail").value("ok", false), true);
  expectCleanChild(openers, "xdg-open");
  EXPECT_EQ(stopRelaunched(home), 0);
}

// The permission bits of a file or folder.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000;
}

// The first entry of `folder` whose name matches, or an empty path.
std::filesystem::path firstMatching(const std::filesystem::path& folder, const std::string& re) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (std::regex_match(entry.path().filename().string(), std::regex(re))) {
      return entry.path();
    }
  }
  return {};
}

TEST(Startup, EveryFileAndFolderOfTheBooksIsTheUsersAlone) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  // The user's own mask lets everyone read; the books must not follow it.
  const mode_t userMask = ::umask(022);
  Home home;
  const auto root = home.dir.path();
  // Folders the user made keep their modes.
  std::filesystem::create_directories(root / ".config");
  ::chmod((root / ".config").c_str(), 0711);
  const auto target = root / "Cloud";
  std::filesystem::create_directories(target);
  ::chmod(target.c_str(), 0755);

  ChildProcess first({FERNBOOK_BINARY, "--serve"}, home.env(), root.string());
  const int port = listeningPort(first);
  ASSERT_NE(port, 0) << first.err();
  const std::string token = "startup-test-token";
  const auto defaultDir = root / ".config/fernbook";
  std::filesystem::path snapshot;
  for (int i = 0; i < 400 && snapshot.empty(); ++i) {
    snapshot = firstMatching(defaultDir / "snapshots", R"(fernbook-.*\.db)");
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(snapshot.empty());
  ASSERT_EQ(callOn(port, token, "App/ApplyDataDir", {target.string()}).value("ok", false), true);
  EXPECT_EQ(first.wait(20s), 0) << first.err();
  nlohmann::json info;
  for (int i = 0; i < 400 && !info.is_object(); ++i) {
    info = callOn(port, token, "App/GetDataDirInfo");
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(info.is_object());

  struct Case {
    std::filesystem::path path;
    unsigned mode;
  };
  for (const Case& c : {
           Case{root / ".config", 0711},
           Case{defaultDir, 0700},
           Case{defaultDir / "datadir.json", 0600},
           Case{firstMatching(defaultDir, R"(fernbook\.db\.backup-.*)"), 0600},
           Case{defaultDir / "snapshots", 0700},
           Case{snapshot, 0600},
           Case{target, 0755},
           Case{target / "fernbook.db", 0600},
           Case{target / "snapshots", 0700},
           Case{target / "snapshots" / snapshot.filename(), 0600},
           Case{root / ".local", 0700},
           Case{root / ".local/state/fernbook", 0700},
           Case{root / ".local/state/fernbook/fernbook.log", 0600},
       }) {
    EXPECT_EQ(modeOf(c.path), c.mode) << c.path;
  }

  EXPECT_EQ(stopRelaunched(home), 0);
  ::umask(userMask);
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
