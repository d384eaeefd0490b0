// Moving the data folder through the bridge, as the page calls it: where the data lives, the
// checks of a chosen folder and their messages, adopting versus copying, the snapshots copied
// along (and taken back when that fails), and the relaunch on the new folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "app/startup_snapshot.h"
#include "db/database.h"
#include "db/database_copy.h"
#include "logging/logger.h"
#include "service/system/relaunch.h"
#include "support/bridge_fixture.h"
#include "support/faulty_vfs.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;
using testing::ScopedEnv;
using testing::TempDir;

// What the page gets when the cause is kept for the log, as AFailedSnapshotCopyLeavesNothingBehind
// shows.
constexpr const char* kGeneric = "Something went wrong. Please try again.";

// A home of its own: the default data folder is config/fernbook under it.
struct Home {
  // Declared first because config is built from its path. Members are destroyed in reverse order,
  // so the environment is restored before the folder goes.
  TempDir dir;
  ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
  // Neither variable is given a value, so the environment of whoever runs the tests cannot pick
  // the data folder.
  ScopedEnv profile{"FERNBOOK_PROFILE", std::nullopt};
  ScopedEnv fixed{"FERNBOOK_DB", std::nullopt};

  [[nodiscard]] fs::path defaultDir() const { return dir.path() / "config" / "fernbook"; }
  [[nodiscard]] fs::path pointerFile() const { return defaultDir() / "datadir.json"; }
  // Creates the folder with its parents, so a nested name such as Cloud/Fernbook works too.
  [[nodiscard]] fs::path folder(const std::string& name) const {
    fs::create_directories(dir.path() / name);
    return dir.path() / name;
  }
  // The location as start-up would resolve it: database file, folder, source and warning. The
  // folder is created here because the bridge opens its database inside it.
  [[nodiscard]] paths::Resolved atDefault(const std::string& warning = "") const {
    fs::create_directories(defaultDir());
    return {(defaultDir() / "fernbook.db").string(), defaultDir().string(), "default", warning};
  }
  // Unlike atDefault this creates nothing, so the folder must exist before a bridge starts on it.
  [[nodiscard]] static paths::Resolved pointedAt(const fs::path& folder) {
    return {(folder / "fernbook.db").string(), folder.string(), "pointer", ""};
  }
};

// The program starts and the shell's quits a relaunch asks for, recorded instead of done.
struct RelaunchSpy {
  std::vector<service::ProgramLaunch> launches;
  int quits = 0;
  // Reports a successful start without running anything. The lambda holds this, so the spy must
  // stay where it is and outlive each bridge it starts; the tests declare it before the bridge for
  // that reason.
  service::ScopedProgramStarter starter{[this](const service::ProgramLaunch& launch) {
    launches.push_back(launch);
    return Result<int>(4242);
  }};
  std::unique_ptr<Bridge> start(const paths::Resolved& location) {
    return std::make_unique<Bridge>(location, [this] { ++quits; });
  }
};

// A file that cannot be opened reads as empty text, so comparing with a non-empty text also proves
// that the file is there.
std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The profile names stored in a database file, read without changing it.
std::vector<std::string> profilesIn(const fs::path& dbFile) {
  auto opened = db::Database::openRaw(dbFile.string(), true);
  if (!opened) {
    // The failure is returned as if it were a name, so the caller's comparison fails and prints
    // the cause.
    return {"cannot open: " + opened.error().text()};
  }
  std::vector<std::string> names;
  auto rows = (*opened)->query("SELECT name FROM workspaces ORDER BY name");
  // Ends at the last row or at an error. A failed query therefore gives an empty list, which
  // differs from the names the tests expect.
  while (rows && rows->next()) {
    names.push_back(rows->text(0));
  }
  return names;
}

// A migrated database holding one profile of the given name.
void databaseWithProfile(const fs::path& dbFile, const std::string& name) {
  // Opening through Database::open gives the file its tables, which the insert needs. The id is
  // fixed, so a second call on the same file would break on the duplicate.
  auto opened = db::Database::open(dbFile.string());
  ASSERT_TRUE(opened.ok());
  ASSERT_TRUE((*opened)
                  ->exec("INSERT INTO workspaces (id, name, initials, color, base_currency) "
                         "VALUES ('ws_there', ?, 'T', '#7a8aa8', 'usd')",
                         {name})
                  .ok());
}

// Lists the direct entries alone, files and folders alike. A set makes the comparison independent
// of the order in which the directory returns them, and exact, so a stray file fails a test.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Calls PickNewDataDir and answers its dialog, as the page's in-page file browser does.
Json pickAnswering(Bridge& bridge, const std::string& answer, Json* shown = nullptr) {
  // Subscribed before the call starts; otherwise the dialog's event could be sent before anyone
  // listens.
  auto events = bridge.host().hub().subscribe();
  // The call does not return until its dialog is answered, so it runs on a second thread while
  // this one plays the page.
  auto picked = std::async(std::launch::async,
                           [&] { return bridge.call("App", "PickNewDataDir", Json::array()); });
  bridge::Event event;
  // The wait is limited to five seconds, so a dialog that does not appear fails the check here.
  EXPECT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
  const Json request = Json::parse(event.data);
  if (shown != nullptr) {
    *shown = request;
  }
  // The id from the event ties this answer to the waiting call. An empty path stands for a
  // cancelled dialog.
  bridge.request("POST", "/api/shell/dialog/" + request["id"].get<std::string>(),
                 {{"Authorization", std::string("Bearer ") + Bridge::kToken}},
                 Json{{"path", answer}}.dump());
  // Waits for the call to end and returns the whole reply, so a caller can look at either result
  // or error.
  return picked.get().body;
}

TEST(DataDirInfo, SaysWhereTheDataLivesAndWhy) {
  TempDir dir;
  const std::string db = dir.file("fernbook.db");
  struct Case {
    paths::Resolved location;
    Json info;
  };
  // With this warning the source is still "default", yet is_default must be false: the user chose
  // another folder and is here just for the time being.
  const std::string warning =
      "Your data folder /media/usb is unavailable. Using the default "
      "location until it is reachable again.";
  for (const Case& c : {
           Case{{db, dir.path().string(), "default", ""},
                {{"dir", dir.path().string()},
                 {"is_default", true},
                 {"is_env", false},
                 {"warning", ""}}},
           Case{{db, dir.path().string(), "default", warning},
                {{"dir", dir.path().string()},
                 {"is_default", false},
                 {"is_env", false},
                 {"warning", warning}}},
           Case{{db, dir.path().string(), "pointer", ""},
                {{"dir", dir.path().string()},
                 {"is_default", false},
                 {"is_env", false},
                 {"warning", ""}}},
           Case{{db, dir.path().string(), "env", ""},
                {{"dir", dir.path().string()},
                 {"is_default", false},
                 {"is_env", true},
                 {"warning", ""}}},
       }) {
    // A new bridge for each case, since the location is fixed when it is created. The cases share
    // one database file, and each bridge is gone before the next opens it.
    Bridge bridge(c.location, nullptr);
    EXPECT_EQ(bridge.ok("App", "GetDataDirInfo"), c.info) << c.location.Source;
  }
}

TEST(DataDirTarget, EveryRefusalHasItsOwnMessage) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  const std::string current = home.defaultDir().string();
  fs::create_directories(home.defaultDir() / "snapshots");
  // Lets the current folder be reached under another path, which a plain comparison of texts would
  // miss.
  fs::create_directory_symlink(home.defaultDir(), home.dir.path() / "link to current");
  std::ofstream(home.dir.path() / "plain.txt") << "x";
  const std::string plain = (home.dir.path() / "plain.txt").string();

  struct Case {
    std::string target;
    std::string message;
  };
  // The order of the checks shows in the messages. The folder snapshots/deeper does not exist, yet
  // it is refused for lying under snapshots, so that check comes before the one for access. The
  // name snapshots-old merely begins the same way and must not match; it is refused because it is
  // missing.
  for (const Case& c : {
           // The current folder comes in four spellings: plain, with a trailing slash, through
           // "..", and through the link. Further down, the explicit length 4 keeps the zero byte
           // inside the path, where a C string would end at "/a". /proc is a real folder in which
           // no file can be created.
           Case{current, "this is already the current data folder"},
           Case{current + "/", "this is already the current data folder"},
           Case{current + "/../fernbook/.", "this is already the current data folder"},
           Case{(home.dir.path() / "link to current").string(),
                "this is already the current data folder"},
           Case{current + "/snapshots", "the snapshots folder cannot be used as the data folder"},
           Case{current + "/snapshots/deeper/",
                "the snapshots folder cannot be used as the data "
                "folder"},
           Case{current + "/snapshots-old", "folder is not accessible"},
           Case{(home.dir.path() / "missing").string(), "folder is not accessible"},
           Case{"relative/folder", "folder is not accessible"},
           Case{home.dir.path().string() + std::string("/a\0b", 4), "folder is not accessible"},
           Case{plain, plain + " is not a folder"},
           Case{"/proc", "folder is not writable"},
       }) {
    EXPECT_EQ(bridge->fails("App", "ApplyDataDir", Json::array({c.target})), c.message) << c.target;
  }
  // A refusal must come before anything lasting happens: no pointer written, no program started,
  // no quit asked for.
  EXPECT_FALSE(fs::exists(home.pointerFile()));
  EXPECT_TRUE(spy.launches.empty());
  EXPECT_EQ(spy.quits, 0);
}

TEST(DataDirTarget, AFolderFixedByTheEnvironmentCannotMove) {
  Bridge bridge;  // the database named by FERNBOOK_DB
  TempDir elsewhere;
  const std::string message = "data folder is fixed by FERNBOOK_DB";
  // The dialog still opens in this case, as pickAnswering expects its event; the refusal arrives
  // as the reply to the call.
  EXPECT_EQ(pickAnswering(bridge, elsewhere.path().string())["error"], message);
  EXPECT_EQ(bridge.fails("App", "ApplyDataDir", Json::array({elsewhere.path().string()})), message);
  EXPECT_EQ(bridge.fails("App", "ResetDataDir"), message);
}

TEST(PickNewDataDir, ShowsTheFolderDialogAndChecksTheChoice) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  const fs::path empty = home.folder("Empty");
  const fs::path withData = home.folder("With data");
  databaseWithProfile(withData / "fernbook.db", "Theirs");
  const fs::path damaged = home.folder("Damaged");
  // Plain text under the database's name: the file exists and is not empty, but cannot be read as
  // a database.
  std::ofstream(damaged / "fernbook.db") << "not a database";

  Json shown;
  // Cancelling is a success with a null result, not an error, so the page has nothing to report.
  EXPECT_EQ(pickAnswering(*bridge, "", &shown), (Json{{"ok", true}, {"result", nullptr}}));
  EXPECT_EQ(shown["kind"], "choose_folder");
  EXPECT_EQ(shown["title"], "Choose a data folder");
  EXPECT_TRUE(shown["filters"].is_null());
  EXPECT_EQ(shown["folder"], home.defaultDir().string());  // where the books are now

  struct Case {
    fs::path folder;
    Json reply;
  };
  for (const Case& c : {
           Case{empty,
                {{"ok", true}, {"result", {{"dir", empty.string()}, {"has_existing_db", false}}}}},
           Case{
               withData,
               {{"ok", true}, {"result", {{"dir", withData.string()}, {"has_existing_db", true}}}}},
           Case{damaged,
                {{"ok", false},
                 {"error", "this folder contains an invalid Fernbook database"},
                 {"kind", "public"}}},
           Case{home.defaultDir(),
                {{"ok", false},
                 {"error", "this is already the current data folder"},
                 {"kind", "public"}}},
       }) {
    EXPECT_EQ(pickAnswering(*bridge, c.folder.string()), c.reply) << c.folder;
  }
  // Nothing changes on disk: the write probe is gone again.
  EXPECT_TRUE(fs::is_empty(empty));
  // Looking into the database must not leave SQLite's side files, such as a -wal file, next to it.
  EXPECT_EQ(namesIn(withData), std::set<std::string>{"fernbook.db"});
  EXPECT_TRUE(spy.launches.empty());
}

TEST(ApplyDataDir, CopiesTheDataAndSnapshotsThenStartsAgainOnTheNewFolder) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  testing::onboard(*bridge);
  // An empty subfolder and a file that is no real database: snapshots are carried over as they
  // are, whatever they hold.
  fs::create_directories(home.defaultDir() / "snapshots" / "kept by hand");
  std::ofstream(home.defaultDir() / "snapshots" / "fernbook-2025-03-06-080000.db") << "older";
  const fs::path target = home.folder("Cloud/Fernbook");

  EXPECT_EQ(bridge->ok("App", "ApplyDataDir", Json::array({target.string()})), nullptr);

  // The name comes from testing::onboard, so finding it here proves that the books themselves were
  // copied.
  EXPECT_EQ(profilesIn(target / "fernbook.db"), (std::vector<std::string>{"Jane Doe"}));
  EXPECT_EQ(readText(target / "snapshots" / "fernbook-2025-03-06-080000.db"), "older");
  EXPECT_TRUE(fs::is_directory(target / "snapshots" / "kept by hand"));
  // The pointer is compared as exact text. It stays in the default folder even though the data has
  // left, because that is where the next start looks for it.
  EXPECT_EQ(readText(home.pointerFile()), (Json{{"dataDir", target.string()}}.dump()));
  // The default folder's files are set aside, so a later move back copies, not adopts.
  bool setAside = false;
  for (const auto& name : namesIn(home.defaultDir())) {
    // The whole name must match, for example fernbook.db.backup-2025-03-06-080000, so a side file
    // with a further ending does not count.
    setAside = setAside || std::regex_match(
                               name, std::regex(R"(fernbook\.db\.backup-\d{4}-\d{2}-\d{2}-\d{6})"));
  }
  EXPECT_TRUE(setAside);
  EXPECT_FALSE(fs::exists(home.defaultDir() / "fernbook.db"));

  ASSERT_EQ(spy.launches.size(), 1u);
  // On Linux this path leads to the running program itself, so the relaunch does not depend on the
  // search path or the working directory. The name in argv is given separately.
  EXPECT_EQ(spy.launches[0].program, "/proc/self/exe");
  // The port is handed on so that the page, already open at this address, finds the new program
  // there.
  EXPECT_EQ(spy.launches[0].argv,
            (std::vector<std::string>{"fernbook", "--port", std::to_string(bridge->port())}));
  const auto& env = spy.launches[0].env;
  // The token must carry over as well, or the page's next requests would be turned away. It
  // travels in the environment and not among the arguments.
  EXPECT_NE(std::find(env.begin(), env.end(), std::string("FERNBOOK_TOKEN=") + Bridge::kToken),
            env.end());
  EXPECT_EQ(spy.quits, 1);
  // The database is closed: calls that arrive before the quit fail.
  EXPECT_EQ(bridge->fails("App", "Bootstrap"), kGeneric);
}

// The shell quits as soon as the move asks it to, on its own thread; the page must still read
// that the move succeeded before the connection goes.
TEST(ApplyDataDir, TheAnswerReachesThePageThoughTheShellQuitsAtOnce) {
  // The outcome depends on how two threads happen to meet, so one pass proves little. Each attempt
  // has its own home and bridge.
  for (int attempt = 0; attempt < 20; ++attempt) {
    SCOPED_TRACE(attempt);
    Home home;
    service::ScopedProgramStarter starter{
        [](const service::ProgramLaunch&) { return Result<int>(4242); }};
    // Declared empty and filled below, because the quit callback needs to refer to the bridge that
    // is being built with it.
    std::unique_ptr<Bridge> bridge;
    std::thread quitting;
    bridge = std::make_unique<Bridge>(home.atDefault(), [&] {
      // Shutdown waits for running calls, and this callback runs inside one. Called directly it
      // would wait for itself, hence the separate thread.
      quitting = std::thread([&bridge] { bridge->host().shutdown(); });
      // The shutdown is under way, waiting for this call, when its answer is handed back.
      std::this_thread::sleep_for(20ms);
    });
    const fs::path target = home.folder("Cloud");
    const testing::HttpReply reply =
        bridge->call("App", "ApplyDataDir", Json::array({target.string()}));
    EXPECT_EQ(reply.body, (Json{{"ok", true}, {"result", nullptr}})) << reply.text;
    // Not joinable when the move failed before asking for the quit. Otherwise the thread must be
    // joined while the bridge still exists, and a std::thread destroyed unjoined ends the program.
    if (quitting.joinable()) {
      quitting.join();
    }
  }
}

TEST(ApplyDataDir, AdoptsASoundDatabaseAndRefusesADamagedOne) {
  Home home;
  RelaunchSpy spy;
  const fs::path current = home.folder("Current");
  // Started on a chosen folder, not the default one, so the rule for the folder left behind
  // differs from the copy test above.
  auto bridge = spy.start(Home::pointedAt(current));
  testing::onboard(*bridge);
  fs::create_directories(current / "snapshots");
  std::ofstream(current / "snapshots" / "fernbook-2025-03-06-080000.db") << "older";

  const fs::path damaged = home.folder("Damaged");
  std::ofstream(damaged / "fernbook.db") << "not a database";
  // Applying words this differently from PickNewDataDir, which reports "this folder contains an
  // invalid Fernbook database".
  EXPECT_EQ(bridge->fails("App", "ApplyDataDir", Json::array({damaged.string()})),
            "target contains an invalid database");
  EXPECT_FALSE(fs::exists(home.pointerFile()));
  EXPECT_TRUE(spy.launches.empty());
  // Bootstrap needs the database, so a result shows that the refusal came before it was closed.
  EXPECT_FALSE(bridge->ok("App", "Bootstrap").is_null());  // still running on its database

  const fs::path sound = home.folder("Sound");
  databaseWithProfile(sound / "fernbook.db", "Theirs");
  EXPECT_EQ(bridge->ok("App", "ApplyDataDir", Json::array({sound.string()})), nullptr);
  // Adopted as it is: nothing merged, nothing copied, not even the snapshots.
  EXPECT_EQ(profilesIn(sound / "fernbook.db"), (std::vector<std::string>{"Theirs"}));
  // The current folder does have a snapshot, so its absence here shows that adopting skips that
  // step too.
  EXPECT_EQ(namesIn(sound), std::set<std::string>{"fernbook.db"});
  EXPECT_EQ(readText(home.pointerFile()), (Json{{"dataDir", sound.string()}}.dump()));
  // Moving away from a chosen folder leaves it untouched.
  EXPECT_EQ(namesIn(current), (std::set<std::string>{"fernbook.db", "snapshots"}));
  EXPECT_EQ(spy.launches.size(), 1u);
  EXPECT_EQ(spy.quits, 1);
}

TEST(ApplyDataDir, AFailedSnapshotCopyLeavesNothingBehind) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  fs::create_directories(home.defaultDir() / "snapshots");
  std::ofstream(home.defaultDir() / "snapshots" / "fernbook-2025-03-06-080000.db") << "older";
  // A named pipe exists in the folder but is none of the kinds that can be copied, so it makes the
  // snapshot step fail on purpose.
  const fs::path pipe = home.defaultDir() / "snapshots" / "zz-pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const fs::path target = home.folder("Target");

  logging::Capture log;
  EXPECT_EQ(bridge->fails("App", "ApplyDataDir", Json::array({target.string()})), kGeneric);
  // The page gets the generic text, while the log keeps the failing step, the path and the reason.
  EXPECT_TRUE(log.contains("backend call failed: copy snapshots: copy " + pipe.string() +
                           ": not a file, folder or symbolic link"));
  // Neither the database nor the snapshots may stay. A database left here would be adopted by the
  // next attempt instead of being replaced by a fresh copy.
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_FALSE(fs::exists(home.pointerFile()));
  // The original has not been set aside, and the Bootstrap below shows that it is in use again.
  EXPECT_TRUE(fs::exists(home.defaultDir() / "fernbook.db"));
  EXPECT_TRUE(spy.launches.empty());
  EXPECT_FALSE(bridge->ok("App", "Bootstrap").is_null());
}

// The disk under the new folder fills up in the middle of the copy, at every write in turn: the
// move fails, the folder holds nothing that a later attempt could take for the books, the books
// stay where they are and take writes again; once the disk has room the move copies them.
TEST(ApplyDataDir, ACopyCutShortLeavesNothingToAdoptAndTheRetryCopies) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  testing::onboard(*bridge);
  const fs::path target = home.folder("Drive");
  testing::FaultyVfs vfs;  // after the bridge: only the copy's connections go through it
  int64_t k = 1;
  // k is the write that fails. It grows by one until a move ends before reaching it: if a copy
  // made 12 writes, k = 1 to 12 would fail and k = 13 would go through and end the loop. The upper
  // bound keeps a copy that fails each time from looping for ever.
  for (; k < 10'000; ++k) {
    vfs.arm(k, testing::DiskFault::DiskFull);
    const auto reply = bridge->call("App", "ApplyDataDir", Json::array({target.string()}));
    // Disarmed before the checks, so that the fault cannot strike anything but the move.
    vfs.disarm();
    if (!vfs.fired()) {
      ASSERT_EQ(reply.body, (Json{{"ok", true}, {"result", nullptr}})) << "with no fault";
      break;
    }
    // A reply without "ok" is read as true and so fails the check, instead of passing for a
    // refused move.
    ASSERT_EQ(reply.body.value("ok", true), false) << "fault at " << k;
    ASSERT_TRUE(fs::is_empty(target))
        << "fault at " << k << ": " << ::testing::PrintToString(namesIn(target));
    ASSERT_FALSE(fs::exists(home.pointerFile()));
    ASSERT_TRUE(spy.launches.empty());
    // A write, not a read, because a lock left by the failed copy could let reads through and
    // still block this.
    ASSERT_EQ(bridge->ok("AppSettings", "Set", Json::array({"theme", "dark"})), nullptr)
        << "writes refused after the failed move at " << k;
    ASSERT_EQ(pickAnswering(*bridge, target.string())["result"]["has_existing_db"], false);
  }
  // Guards the test itself. If the copy bypassed the faulty disk, the first pass would succeed and
  // leave k at 1; ending above 5 means that at least five faults struck.
  EXPECT_GT(k, 5);
  EXPECT_EQ(profilesIn(target / "fernbook.db"), (std::vector<std::string>{"Jane Doe"}));
  // One start in all, from the pass that succeeded.
  EXPECT_EQ(spy.launches.size(), 1u);
}

TEST(ApplyDataDir, AnEmptyFileIsReplacedAndAnyOtherForeignFileRefused) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  testing::onboard(*bridge);
  const fs::path other = home.folder("Other program");
  {
    // A sound SQLite file without Fernbook's tables. The block closes the connection before the
    // folder is examined.
    auto plain = db::Database::openRaw((other / "fernbook.db").string(), false);
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE((*plain)->exec("CREATE TABLE notes (text TEXT)").ok());
  }
  const fs::path newer = home.folder("Newer");
  databaseWithProfile(newer / "fernbook.db", "Later");
  {
    auto opened = db::Database::openRaw((newer / "fernbook.db").string(), false);
    ASSERT_TRUE(opened.ok());
    // A migration number far above those this build knows makes the database look like the work of
    // a later one.
    ASSERT_TRUE((*opened)->exec("INSERT INTO schema_migrations (version) VALUES (999)").ok());
  }
  const fs::path folderInTheWay = home.folder("Odd");
  // A folder bearing the database's name exists but cannot be opened as a file.
  fs::create_directories(folderInTheWay / "fernbook.db");

  struct Case {
    fs::path folder;
    std::string message;
  };
  for (const Case& c :
       {Case{other, "this folder holds a fernbook.db that is not a Fernbook database"},
        Case{newer, "this folder holds a Fernbook database from a newer version of Fernbook"},
        Case{folderInTheWay, "this folder holds a fernbook.db that is not a Fernbook database"}}) {
    // Taken before both calls, so that even the examination may not write to a file that belongs
    // to something else.
    const auto before = fs::last_write_time(c.folder / "fernbook.db");
    EXPECT_EQ(pickAnswering(*bridge, c.folder.string())["error"], c.message) << c.folder;
    EXPECT_EQ(bridge->fails("App", "ApplyDataDir", Json::array({c.folder.string()})), c.message)
        << c.folder;
    EXPECT_EQ(fs::last_write_time(c.folder / "fernbook.db"), before) << c.folder;
  }
  EXPECT_TRUE(spy.launches.empty());
  EXPECT_FALSE(fs::exists(home.pointerFile()));

  // What a failed copy of an earlier build left: an empty file, which holds no books.
  const fs::path leftover = home.folder("Leftover");
  // The temporary stream creates the file and closes it at once, leaving zero bytes.
  std::ofstream(leftover / "fernbook.db");
  std::ofstream(leftover / ".fernbook.db.partial-Ab12Cd") << "half";
  EXPECT_EQ(pickAnswering(*bridge, leftover.string())["result"]["has_existing_db"], false);
  EXPECT_EQ(bridge->ok("App", "ApplyDataDir", Json::array({leftover.string()})), nullptr);
  EXPECT_EQ(profilesIn(leftover / "fernbook.db"), (std::vector<std::string>{"Jane Doe"}));
  // The half-written copy is gone as well. There is no snapshots folder because the current data
  // has none to bring.
  EXPECT_EQ(namesIn(leftover), std::set<std::string>{"fernbook.db"});
}

// The move comes while the start-up snapshot is still being copied: the snapshot is stopped and
// its unfinished file removed before the snapshots are copied, so both folders hold only whole
// snapshots.
TEST(ApplyDataDir, ASnapshotStillBeingCopiedIsStoppedAndNeverCarriedHalfDone) {
  Home home;
  RelaunchSpy spy;
  auto bridge = spy.start(home.atDefault());
  testing::onboard(*bridge);
  // One value of 1 << 20 = 1,048,576 characters makes the database large enough for the slowed
  // copy below to be still running when the move comes.
  ASSERT_TRUE(bridge->db()
                  .exec("INSERT INTO settings (key, value) VALUES ('ballast', ?)",
                        {std::string(1 << 20, 'x')})
                  .ok());
  const fs::path snapshots = home.defaultDir() / "snapshots";
  fs::create_directories(snapshots);
  std::ofstream(snapshots / "fernbook-2025-03-06-080000.db") << "older";
  db::Database& live = bridge->db();
  // The start-up object takes over the thread. The thread works on the live database, so it has to
  // be stopped through its token before the move closes that database.
  bridge->startup().keepSnapshot(std::jthread([&live, snapshots](const std::stop_token& stop) {
    (void)app::writeSnapshot(live, snapshots, "fernbook-2025-03-07-080000.db", stop,
                             db::CopyPacing{1, std::chrono::milliseconds(5)});
  }));
  std::this_thread::sleep_for(100ms);
  // Checks the starting point: without an unfinished file at this moment the rest of the test
  // would prove nothing.
  ASSERT_TRUE(std::any_of(fs::directory_iterator(snapshots), fs::directory_iterator(),
                          [](const fs::directory_entry& e) {
                            return db::isPartialCopyName(e.path().filename().string());
                          }));
  const fs::path target = home.folder("Target");
  EXPECT_EQ(bridge->ok("App", "ApplyDataDir", Json::array({target.string()})), nullptr);
  // Neither the unfinished file nor a snapshot of 2025-03-07 may appear, here or in the old
  // folder.
  EXPECT_EQ(namesIn(target / "snapshots"), std::set<std::string>{"fernbook-2025-03-06-080000.db"});
  EXPECT_EQ(namesIn(snapshots), std::set<std::string>{"fernbook-2025-03-06-080000.db"});
  EXPECT_EQ(profilesIn(target / "fernbook.db"), (std::vector<std::string>{"Jane Doe"}));
}

TEST(ResetDataDir, ReturnsToTheDefaultFolder) {
  {
    // Already there: a stale pointer goes, and nothing else happens.
    Home home;
    RelaunchSpy spy;
    auto bridge = spy.start(home.atDefault());
    // Names a folder that is not in use: the bridge was started on the default without a warning.
    std::ofstream(home.pointerFile()) << R"({"dataDir":"/media/usb/Fernbook"})";
    EXPECT_EQ(bridge->ok("App", "ResetDataDir"), nullptr);
    EXPECT_FALSE(fs::exists(home.pointerFile()));
    EXPECT_TRUE(spy.launches.empty());
    EXPECT_EQ(spy.quits, 0);
    EXPECT_FALSE(bridge->ok("App", "Bootstrap").is_null());
  }
  {
    // The chosen folder was unavailable: the default becomes the lasting choice.
    Home home;
    RelaunchSpy spy;
    // The same folder as in the block above, but the warning means the user's choice still stands.
    // Resetting must therefore end it and start again.
    auto bridge = spy.start(home.atDefault("Your data folder /media/usb is unavailable."));
    std::ofstream(home.pointerFile()) << R"({"dataDir":"/media/usb/Fernbook"})";
    EXPECT_EQ(bridge->ok("App", "ResetDataDir"), nullptr);
    EXPECT_FALSE(fs::exists(home.pointerFile()));
    // Setting the file aside belongs to leaving the default folder. Here the data stays in it.
    EXPECT_TRUE(fs::exists(home.defaultDir() / "fernbook.db"));  // not set aside
    EXPECT_EQ(spy.launches.size(), 1u);
    EXPECT_EQ(spy.quits, 1);
  }
}

TEST(ResetDataDir, MovingAwayAndBackKeepsTheDataAndEverySnapshot) {
  Home home;
  RelaunchSpy spy;
  const fs::path away = home.folder("Away");
  {
    auto atDefault = spy.start(home.atDefault());
    testing::onboard(*atDefault);
    fs::create_directories(home.defaultDir() / "snapshots");
    std::ofstream(home.defaultDir() / "snapshots" / "fernbook-2025-03-06-080000.db") << "first";
    // This sets the default folder's database aside. Were it still there, the reset below would
    // adopt it instead of bringing back the books from Away.
    EXPECT_EQ(atDefault->ok("App", "ApplyDataDir", Json::array({away.string()})), nullptr);
  }
  // The next start in the new folder took a snapshot of its own there.
  std::ofstream(away / "snapshots" / "fernbook-2025-03-07-080000.db") << "second";
  auto moved = spy.start(Home::pointedAt(away));
  EXPECT_EQ(moved->ok("App", "GetDataDirInfo")["dir"], away.string());

  EXPECT_EQ(moved->ok("App", "ResetDataDir"), nullptr);
  EXPECT_EQ(profilesIn(home.defaultDir() / "fernbook.db"), (std::vector<std::string>{"Jane Doe"}));
  // The first snapshot stayed in the default folder when the move copied it; the second exists in
  // Away alone. Coming back joins the two sets.
  EXPECT_EQ(
      namesIn(home.defaultDir() / "snapshots"),
      (std::set<std::string>{"fernbook-2025-03-06-080000.db", "fernbook-2025-03-07-080000.db"}));
  // This name exists in both folders on the way back, and that must neither stop the move nor
  // damage the file.
  EXPECT_EQ(readText(home.defaultDir() / "snapshots" / "fernbook-2025-03-06-080000.db"), "first");
  EXPECT_FALSE(fs::exists(home.pointerFile()));
  EXPECT_TRUE(fs::exists(away / "fernbook.db"));  // the folder left behind is untouched
  // The spy outlives both bridges, so it counts the move and the return.
  EXPECT_EQ(spy.launches.size(), 2u);
  EXPECT_EQ(spy.quits, 2);
}

}  // namespace
}  // namespace fernbook
