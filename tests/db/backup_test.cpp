// Copies of the live database (page batches into a temporary file renamed when whole), writes
// refused while the data folder moves, and the read-only integrity check of a database file.
#include "db/backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/database.h"
#include "db/database_copy.h"
#include "support/faulty_vfs.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::TestDb;

// The marker row a copy must carry, read through a read-only connection of its own.
std::string markerIn(const std::string& path) {
  auto copy = db::Database::openRaw(path, true);
  // Failures come back as text, so the comparison with "kept" fails and shows the reason.
  if (!copy) {
    return "open failed: " + copy.error().text();
  }
  auto row = (*copy)->queryRow("SELECT value FROM settings WHERE key = 'marker'");
  return row ? row->text(0) : "read failed: " + row.error().text();
}

TEST(DatabaseCopy, TakesThePathLiterallyWhateverItHolds) {
  TestDb db;
  ASSERT_TRUE(db->exec("INSERT INTO settings (key, value) VALUES ('marker', 'kept')").ok());
  for (const std::string name :
       {"it's.db", "two '' quotes'.db", "x?mode=ro#top%20.db", "'); DROP TABLE settings; --.db"}) {
    const std::string target = db.dir().file(name);
    ASSERT_TRUE(db::copyDatabase(*db, target).ok()) << name;
    EXPECT_EQ(markerIn(target), "kept") << name;
  }
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings"), 10);
}

TEST(DatabaseCopy, NeverReplacesAFileThatIsThere) {
  TestDb db;
  for (const std::string content : {"someone else's file", ""}) {
    const std::string target = db.dir().file("taken.db");
    std::ofstream(target) << content;
    auto copied = db::copyDatabase(*db, target);
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.error().text(), "copy to " + target + ": File exists");
    std::ifstream in(target);
    std::string read;
    std::getline(in, read);
    EXPECT_EQ(read, content);
    fs::remove(target);
  }
}

// Every write of the copy refused in turn by a full disk: each attempt fails and leaves nothing
// in the folder, until the copy needs no more writes than the disk allows.
TEST(DatabaseCopy, AFullDiskLeavesNothingBehind) {
  TestDb db;
  ASSERT_TRUE(db->exec("INSERT INTO settings (key, value) VALUES ('marker', ?)",
                       {std::string(64 * 1024, 'm')})
                  .ok());
  const fs::path folder = db.dir().path() / "target";
  fs::create_directories(folder);
  testing::FaultyVfs vfs;  // only the copy's own connections go through it
  int64_t k = 1;
  for (; k < 10'000; ++k) {
    vfs.arm(k, testing::DiskFault::DiskFull);
    auto copied = db::copyDatabase(*db, folder / "fernbook.db");
    vfs.disarm();
    if (!vfs.fired()) {
      ASSERT_TRUE(copied.ok()) << copied.error().text();
      break;
    }
    ASSERT_FALSE(copied.ok()) << "fault at " << k;
    ASSERT_TRUE(fs::is_empty(folder)) << "fault at " << k;
  }
  EXPECT_GT(k, 10);
  EXPECT_EQ(markerIn((folder / "fernbook.db").string()), std::string(64 * 1024, 'm'));
}

TEST(RefusedWrites, ReadsGoOnAndEveryWriteGetsTheMessageUntilAllowedAgain) {
  TestDb db;
  ASSERT_TRUE(db->refuseWrites("Fernbook is moving its data folder").ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings"), 9);
  for (const char* sql :
       {"INSERT INTO settings (key, value) VALUES ('k', 'v')", "UPDATE settings SET value = 'x'",
        "DELETE FROM settings", "CREATE TABLE t (x)", "DROP INDEX IF EXISTS nothing_there"}) {
    auto written = db->exec(sql);
    ASSERT_FALSE(written.ok()) << sql;
    EXPECT_EQ(written.error().publicMessage(), "Fernbook is moving its data folder") << sql;
  }
  {
    // Inside a transaction too; the transaction itself still begins and ends.
    auto tx = db->begin();
    ASSERT_TRUE(tx.ok());
    EXPECT_FALSE(tx->exec("DELETE FROM settings").ok());
    EXPECT_FALSE(tx->execScript("DELETE FROM settings").ok());
    EXPECT_TRUE(tx->commit().ok());
  }
  EXPECT_FALSE(db->execScript("DELETE FROM settings").ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings"), 9);
  ASSERT_TRUE(db->allowWrites().ok());
  EXPECT_TRUE(db->exec("INSERT INTO settings (key, value) VALUES ('k', 'v')").ok());
}

// Left as they are, "?" would start the query, "#" the fragment, and "%41" would decode to "A".
// Once escaped, "?mode=rw" is part of the path, and the only parameter left is the mode=ro at the
// end.
TEST(ReadOnlyUri, EscapesEveryCharacterThatCouldChangeTheUri) {
  EXPECT_EQ(db::readOnlyUri("/home/me/Data folder/it's?mode=rw#x%41"),
            "file:%2Fhome%2Fme%2FData%20folder%2Fit%27s%3Fmode%3Drw%23x%2541?mode=ro");
}

TEST(IntegrityCheck, PassesSoundFilesAndReportsDamagedOnes) {
  TestDb db;
  ASSERT_TRUE(db->exec("CREATE TABLE filler (x TEXT)").ok());
  ASSERT_TRUE(db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 2000) INSERT INTO filler SELECT printf('%.200c', 'a') FROM n")
                  .ok());
  const fs::path folder = db.dir().path() / "odd ?#% 'folder";
  fs::create_directories(folder);
  const std::string sound = (folder / "sound.db").string();
  const std::string damaged = (folder / "damaged.db").string();
  ASSERT_TRUE(db::copyDatabase(*db, sound).ok());
  ASSERT_TRUE(db::copyDatabase(*db, damaged).ok());
  {
    // The page after the filler table's root: one of its leaves.
    auto copy = db::Database::openRaw(damaged, true);
    ASSERT_TRUE(copy.ok());
    auto root = db::scalarInt(**copy, "SELECT rootpage FROM sqlite_master WHERE name = 'filler'");
    ASSERT_TRUE(root.ok());
    (*copy)->close();
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(*root * 4096);
    file.write(std::string(16, '\xff').data(), 16);
  }
  const std::string garbage = (folder / "garbage.db").string();
  std::ofstream(garbage) << "not a database at all, just text";

  struct Case {
    std::string file;
    std::string failure;  // empty: passes
  };
  for (const Case& c :
       {Case{sound, ""}, Case{damaged, "integrity check failed: *** in database main ***"},
        Case{garbage, "file is not a database"},
        Case{(folder / "missing.db").string(), "unable to open database file"}}) {
    auto checked = db::checkIntegrity(c.file);
    if (c.failure.empty()) {
      EXPECT_TRUE(checked.ok()) << c.file << ": " << checked.error().text();
    } else {
      ASSERT_FALSE(checked.ok()) << c.file;
      EXPECT_EQ(checked.error().text().rfind(c.failure, 0), 0u) << checked.error().text();
    }
  }
  // Read-only: the check neither creates a missing file nor leaves anything beside the others.
  EXPECT_FALSE(fs::exists(folder / "missing.db"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

}  // namespace
}  // namespace fernbook
