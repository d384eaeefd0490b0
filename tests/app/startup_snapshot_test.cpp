// The start-up snapshot: its name, the switch, the copy (also beside a path with a quote), the
// retention of ten complete snapshots, a stop in the middle of the copy, writes while it runs,
// and failures that are logged while start-up goes on.
#include "app/startup_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "db/backup.h"
#include "db/database.h"
#include "logging/logger.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads the values as local time. The tm fields count years from 1900 and months from 0, so 2025
// and 3 become 125 and 2. With tm_isdst at -1, mktime() works out itself whether daylight saving
// applies, which keeps the hour as given.
timefmt::TimePoint localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// A file that starts as a database does: what pruning counts as a complete snapshot.
void writeCompleteSnapshot(const fs::path& file, const std::string& tag) {
  // The explicit length of 16 keeps the NUL that ends SQLite's header string; without it the text
  // would stop after 15 characters. The temporary stream closes at the end of the statement, so
  // the file is complete when the caller goes on.
  std::ofstream(file, std::ios::binary) << std::string("SQLite format 3\0", 16) << tag;
}

// Lists the folder itself, not the contents of its subfolders, and includes dot files, so a
// left-over partial copy shows up in a comparison.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A migrated database in a folder whose name holds a single quote.
struct Ledger {
  // Member order matters: each path is built from the one before it, and `db`, declared last, is
  // destroyed first, so the database closes before `dir` goes.
  TempDir dir;
  fs::path folder = dir.path() / "Tom's data";
  std::string dbPath = (folder / "fernbook.db").string();
  std::unique_ptr<db::Database> db;

  Ledger() {
    fs::create_directories(folder);
    auto opened = db::Database::open(dbPath);
    EXPECT_TRUE(opened.ok());
    db = std::move(*opened);
    EXPECT_TRUE(db->exec("INSERT INTO settings (key, value) VALUES ('marker', 'at start')").ok());
  }
  // Names the folder without creating it, so a test can check whether startSnapshot() did.
  [[nodiscard]] fs::path snapshots() const { return folder / "snapshots"; }
};

TEST(SnapshotName, LocalStartTimeZeroFilledAndOnlyItsOwnShapeMatches) {
  EXPECT_EQ(app::snapshotFileName(localTime(2025, 3, 7, 9, 15, 2)),
            "fernbook-2025-03-07-091502.db");
  struct Case {
    const char* name;
    bool matches;
  };
  // The last three rejected names come close: a month without its zero, a suffix after ".db" and a
  // prefix before "fernbook". They show that the whole name has to match, not a part of it.
  for (const Case c :
       {Case{"fernbook-2025-03-07-091502.db", true}, Case{"fernbook-manual.db", false},
        Case{"notes.txt", false}, Case{"fernbook-2025-3-07-091502.db", false},
        Case{"fernbook-2025-03-07-091502.db-journal", false},
        Case{"old-fernbook-2025-03-07-091502.db", false}}) {
    EXPECT_EQ(app::isSnapshotFileName(c.name), c.matches) << c.name;
  }
}

TEST(SnapshotRetention, KeepsTheTenNewestAndTouchesNothingElse) {
  // Complete snapshots present once the new one is written, before pruning: at the limit, one over
  // and three over, so 0, 1 and 3 files have to go.
  for (const int afterWrite : {10, 11, 13}) {
    Ledger ledger;
    const fs::path folder = ledger.snapshots();
    fs::create_directories(folder / "fernbook-2001-01-01-000000.db");  // a folder: never counted
    fs::create_directories(folder / "kept by hand");
    std::ofstream(folder / "kept by hand" / "fernbook-2001-01-01-000001.db") << "x";
    std::ofstream(folder / "fernbook-manual.db") << "x";
    std::ofstream(folder / "notes.txt") << "x";
    // What failed copies of earlier builds left: they never count, so they never push a good
    // snapshot out, and they are older than every good one.
    std::ofstream(folder / "fernbook-2000-01-01-000000.db");
    std::ofstream(folder / "fernbook-2000-01-02-000000.db") << "cut sh";
    std::vector<std::string> older;
    // One fewer than afterWrite, since the new snapshot makes up the number: for 13, twelve files
    // dated 1 to 12 January 2020. `older` thus runs from oldest to newest.
    for (int i = 0; i < afterWrite - 1; ++i) {
      older.push_back(app::snapshotFileName(localTime(2020, 1, 1 + i, 12, 0, 0)));
      writeCompleteSnapshot(folder / older.back(), "older");
    }

    const std::string newest = app::snapshotFileName(localTime(2025, 3, 7, 9, 15, 2));
    ASSERT_TRUE(app::writeSnapshot(*ledger.db, folder, newest).ok());

    std::set<std::string> expected{"fernbook-2001-01-01-000000.db",
                                   "kept by hand",
                                   "fernbook-manual.db",
                                   "notes.txt",
                                   "fernbook-2000-01-01-000000.db",
                                   "fernbook-2000-01-02-000000.db",
                                   newest};
    // For 13 this is 3: the files of 1 to 3 January go, and the nine left plus the new one make
    // ten.
    const int deleted = afterWrite - 10;
    expected.insert(older.begin() + deleted, older.end());
    EXPECT_EQ(namesIn(folder), expected) << afterWrite << " snapshots after the write";
    EXPECT_TRUE(fs::exists(folder / "kept by hand" / "fernbook-2001-01-01-000001.db"));
  }
}

TEST(StartupSnapshot, TakenUnlessSwitchedOffByExactlyFalse) {
  struct Case {
    std::optional<std::string> setting;  // nullopt: the key is missing
    bool taken;
  };
  for (const Case& c : {Case{"true", true}, Case{std::nullopt, true}, Case{"no", true},
                        Case{"False", true}, Case{"false", false}}) {
    Ledger ledger;
    if (c.setting) {
      ASSERT_TRUE(ledger.db
                      ->exec("UPDATE settings SET value = ? WHERE key = 'auto_snapshot_enabled'",
                             {*c.setting})
                      .ok());
    } else {
      ASSERT_TRUE(ledger.db->exec("DELETE FROM settings WHERE key = 'auto_snapshot_enabled'").ok());
    }
    const auto start = localTime(2025, 3, 7, 9, 15, 2);
    std::jthread copy = app::startSnapshot(*ledger.db, start);
    // A thread that is not joinable is how startSnapshot() reports that no copy was started.
    EXPECT_EQ(copy.joinable(), c.taken);
    if (copy.joinable()) {
      // Waits for the copy to end. The jthread's destructor would request a stop before joining,
      // which could cut the copy short.
      copy.join();
    }
    const std::string label = c.setting.value_or("(missing)");
    if (!c.taken) {
      EXPECT_FALSE(fs::exists(ledger.snapshots())) << label;
      continue;
    }
    // A whole, consistent copy of the database as it was at start.
    auto copied = db::Database::openRaw(
        (ledger.snapshots() / "fernbook-2025-03-07-091502.db").string(), true);
    ASSERT_TRUE(copied.ok()) << label;
    auto marker = (*copied)->queryRow("SELECT value FROM settings WHERE key = 'marker'");
    ASSERT_TRUE(marker.ok()) << label;
    EXPECT_EQ(marker->text(0), "at start");
  }
}

TEST(StartupSnapshot, FailuresAreLoggedAndNeverStopTheStart) {
  const auto start = localTime(2025, 3, 7, 9, 15, 2);
  {
    // A second start within the same second: SQLite will not write over the first copy, and
    // that run prunes nothing.
    Ledger ledger;
    fs::create_directories(ledger.snapshots());
    // Ten old snapshots plus the first start's copy are eleven, so that start prunes one and
    // leaves ten. The failed second start then has to leave the count as it is.
    for (int i = 0; i < 10; ++i) {
      writeCompleteSnapshot(
          ledger.snapshots() / app::snapshotFileName(localTime(2020, 1, 1 + i, 0, 0, 0)), "older");
    }
    app::startSnapshot(*ledger.db, start).join();
    EXPECT_EQ(namesIn(ledger.snapshots()).size(), 10u);
    logging::Capture log;
    app::startSnapshot(*ledger.db, start).join();
    const std::string target = (ledger.snapshots() / "fernbook-2025-03-07-091502.db").string();
    ASSERT_EQ(log.messages().size(), 1u);
    // rfind() from position 0 can match only at the beginning, so this is a prefix test; the
    // wording of the cause that follows is left open.
    EXPECT_EQ(log.messages()[0].rfind("snapshot: copy to " + target + ": ", 0), 0u)
        << log.messages()[0];
    EXPECT_EQ(namesIn(ledger.snapshots()).size(), 10u);
  }
  {
    // A plain file where the folder should be.
    Ledger ledger;
    std::ofstream(ledger.snapshots()) << "in the way";
    logging::Capture log;
    // The folder failure is known before startSnapshot() returns, so the log can be read without a
    // join.
    EXPECT_FALSE(app::startSnapshot(*ledger.db, start).joinable());
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].rfind(
                  "snapshot: create snapshot dir: mkdir " + ledger.snapshots().string() + ": ", 0),
              0u)
        << log.messages()[0];
  }
  {
    // The switch cannot be read.
    TempDir dir;
    // Unlike open() in Ledger, openRaw() leaves the new file without a settings table, so reading
    // the switch fails.
    auto bare = db::Database::openRaw(dir.file("bare.db"), false);
    ASSERT_TRUE(bare.ok());
    logging::Capture log;
    EXPECT_FALSE(app::startSnapshot(**bare, start).joinable());
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"snapshot: read setting: no such table: settings"});
    // A switch that cannot be read means no copy, unlike a missing key, which means yes; the
    // folder is not created either.
    EXPECT_FALSE(fs::exists(dir.path() / "snapshots"));
  }
}

// A ledger of a few hundred pages, copied a page at a time so the copy lasts a while.
struct SlowCopy {
  Ledger ledger;
  // The ballast is 1 << 20 = 1,048,576 bytes, or 256 pages at SQLite's default of 4096 bytes. With
  // 2 ms between one-page batches the copy takes about half a second, well beyond the 50 ms the
  // tests wait before they step in.
  db::CopyPacing pacing{1, std::chrono::milliseconds(2)};
  SlowCopy() {
    EXPECT_TRUE(ledger.db
                    ->exec("INSERT INTO settings (key, value) VALUES ('ballast', ?)",
                           {std::string(1 << 20, 'x')})
                    .ok());
  }
};

TEST(StartupSnapshot, AStopInTheMiddleLeavesNothingBehind) {
  SlowCopy slow;
  const fs::path folder = slow.ledger.snapshots();
  fs::create_directories(folder);
  std::stop_source stop;
  Result<void> written;
  std::thread copy([&] {
    // `written` is set on the copying thread and read after join(), so it needs no lock.
    written = app::writeSnapshot(*slow.ledger.db, folder, "fernbook-2025-03-07-091502.db",
                                 stop.get_token(), slow.pacing);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  stop.request_stop();
  copy.join();
  ASSERT_FALSE(written.ok());
  EXPECT_TRUE(written.error().holds(apperror::Kind::Canceled)) << written.error().text();
  // An empty folder rules out both the finished snapshot and a partial file.
  EXPECT_TRUE(fs::is_empty(folder)) << ::testing::PrintToString(namesIn(folder));
}

TEST(StartupSnapshot, WritesGoOnDuringTheCopyAndEndUpInIt) {
  SlowCopy slow;
  const fs::path folder = slow.ledger.snapshots();
  fs::create_directories(folder);
  Result<void> written;
  std::thread copy([&] {
    // The empty braces give a stop token that can never be asked to stop, so this copy runs to its
    // end.
    written = app::writeSnapshot(*slow.ledger.db, folder, "fernbook-2025-03-07-091502.db", {},
                                 slow.pacing);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Between two batches: the write neither waits for the copy nor is lost to it.
  ASSERT_TRUE(
      slow.ledger.db->exec("UPDATE settings SET value = 'during' WHERE key = 'marker'").ok());
  // Has to be read before join(). It relies on the final name appearing once the copy is complete:
  // its absence after the update shows that the write did not wait for the copy to finish.
  const bool stillCopying = !fs::exists(folder / "fernbook-2025-03-07-091502.db");
  copy.join();
  ASSERT_TRUE(written.ok()) << written.error().text();
  EXPECT_TRUE(stillCopying);
  const std::string snapshot = (folder / "fernbook-2025-03-07-091502.db").string();
  EXPECT_TRUE(db::checkIntegrity(snapshot).ok());
  auto copied = db::Database::openRaw(snapshot, true);
  ASSERT_TRUE(copied.ok());
  auto marker = (*copied)->queryRow("SELECT value FROM settings WHERE key = 'marker'");
  ASSERT_TRUE(marker.ok());
  // Finding "during" instead of "at start" shows that the copy took in a change made after it had
  // begun, and the integrity check above that it is still a sound database.
  EXPECT_EQ(marker->text(0), "during");
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"fernbook-2025-03-07-091502.db"});
}

TEST(StartupSnapshot, LeftoversOfACopyACrashCutShortAreRemovedAtStart) {
  Ledger ledger;
  fs::create_directories(ledger.snapshots());
  // The date in this name is a day before the start below, so the new copy cannot simply replace
  // the file; it has to be removed as a leftover.
  std::ofstream(ledger.snapshots() / ".fernbook-2025-03-06-080000.db.partial-a1B2c3") << "half";
  std::ofstream(ledger.snapshots() / "notes.txt") << "mine";
  app::startSnapshot(*ledger.db, localTime(2025, 3, 7, 9, 15, 2)).join();
  EXPECT_EQ(namesIn(ledger.snapshots()),
            (std::set<std::string>{"fernbook-2025-03-07-091502.db", "notes.txt"}));
}

}  // namespace
}  // namespace fernbook
