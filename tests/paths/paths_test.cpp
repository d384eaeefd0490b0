/*
 * Checks how the locations of the database, the data folder and the log are worked out from
 * environment variables and a pointer file. A fixed database comes first, then the folder named by
 * the pointer, then the default configuration folder, and the result says which of them was used.
 * A profile name changes the folder name, and an invalid one makes every lookup that depends on it
 * fail. The fixture points the environment at a temporary home, so the tests never depend on the
 * user's own files.
 */
#include "paths/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace fernbook::paths {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

// A home and configuration folder of our own, with no profile and no fixed database.
class PathsTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialized in order of declaration, and the variables
  // below take their values from this folder.
  TempDir home_;
  ScopedEnv homeEnv_{"HOME", home_.path().string()};
  ScopedEnv config_{"XDG_CONFIG_HOME", home_.file("config")};
  ScopedEnv state_{"XDG_STATE_HOME", std::nullopt};
  ScopedEnv profile_{"FERNBOOK_PROFILE", std::nullopt};
  ScopedEnv fixedDb_{"FERNBOOK_DB", std::nullopt};

  std::string configDir() const { return home_.file("config/fernbook"); }
  void writePointerFile(const std::string& content) const {
    // An output stream does not create folders. The unnamed stream below closes at the end of its
    // statement, so the content is written out before resolve() reads it.
    fs::create_directories(configDir());
    std::ofstream(configDir() + "/datadir.json") << content;
  }
};

TEST_F(PathsTest, DefaultLocationUnderTheConfigurationFolder) {
  auto r = resolve();
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(r->DbPath, configDir() + "/fernbook.db");
  EXPECT_EQ(r->DataDir, configDir());
  EXPECT_EQ(r->Source, "default");
  EXPECT_EQ(r->Warning, "");
}

TEST_F(PathsTest, FixedDatabaseWinsOverThePointer) {
  TempDir data;
  // The pointer names a folder that exists, so it would be used if the fixed database did not come
  // first.
  writePointerFile("{\"dataDir\":\"" + data.path().string() + "\"}");
  ScopedEnv fixed("FERNBOOK_DB", "/tmp/x/ledger.db");
  auto r = resolve();
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->DbPath, "/tmp/x/ledger.db");
  EXPECT_EQ(r->DataDir, "/tmp/x");
  EXPECT_EQ(r->Source, "env");
}

TEST_F(PathsTest, RelativeFixedDatabaseIsMadeAbsolute) {
  const fs::path here = fs::current_path();
  for (const char* given : {"data/../ledger.db", "-ledger.db"}) {
    ScopedEnv fixed("FERNBOOK_DB", given);
    auto r = resolve();
    ASSERT_TRUE(r.ok()) << given;
    // The path is joined to the current folder and tidied as text only: data/../ledger.db becomes
    // ledger.db although no data folder has to exist. The leading dash of the second name is kept
    // as part of the name.
    EXPECT_EQ(r->DbPath, (here / fs::path(given).lexically_normal()).string()) << given;
    EXPECT_EQ(r->DataDir, here.string()) << given;
  }
}

TEST_F(PathsTest, PointerCases) {
  TempDir data;
  // This path exists but is not a folder, and it has to be treated like one that is missing.
  const std::string plainFile = data.file("not-a-folder");
  std::ofstream(plainFile) << "x";
  struct Case {
    const char* name;
    std::string content;
    std::string dbPath;
    std::string source;
    std::string warning;
  };
  const std::string unavailable =
      " is unavailable. Using the default location until it is "
      "reachable again.";
  // An empty or malformed pointer falls back to the default without a word, while a folder that is
  // named but cannot be used gives a warning naming it. Unknown keys such as x are ignored, and
  // the folder needs no database in it yet.
  const Case cases[] = {
      {"folder without database", "{\"dataDir\":\"" + data.path().string() + "\",\"x\":1}",
       data.file("fernbook.db"), "pointer", ""},
      {"empty dataDir", "{\"dataDir\":\"\"}", configDir() + "/fernbook.db", "default", ""},
      {"not JSON", "garbage", configDir() + "/fernbook.db", "default", ""},
      {"missing folder", "{\"dataDir\":\"/nonexistent/drive\"}", configDir() + "/fernbook.db",
       "default", "Your data folder /nonexistent/drive" + unavailable},
      {"plain file", "{\"dataDir\":\"" + plainFile + "\"}", configDir() + "/fernbook.db", "default",
       "Your data folder " + plainFile + unavailable},
  };
  for (const auto& c : cases) {
    writePointerFile(c.content);
    auto r = resolve();
    ASSERT_TRUE(r.ok()) << c.name;
    EXPECT_EQ(r->DbPath, c.dbPath) << c.name;
    EXPECT_EQ(r->Source, c.source) << c.name;
    EXPECT_EQ(r->Warning, c.warning) << c.name;
  }
  // The pointer stays in place for when the folder is back.
  EXPECT_TRUE(fs::exists(configDir() + "/datadir.json"));
}

// Unlike a pointer with bad content, one that cannot be read at all is an error: resolution does
// not fall back to the default.
TEST_F(PathsTest, UnreadablePointerFailsResolution) {
  fs::create_directories(configDir() + "/datadir.json");  // a folder cannot be read as a file
  EXPECT_FALSE(resolve().ok());
}

TEST_F(PathsTest, ProfileNames) {
  struct Case {
    const char* value;
    std::string folder;  // empty: invalid
  };
  // An empty value means no profile and gives the plain folder name. Capitals, underscores and
  // slashes are rejected, not converted.
  const Case cases[] = {
      {"", "fernbook"}, {"demo", "fernbook-demo"}, {"work-2", "fernbook-work-2"},
      {"Demo", ""},     {"my_books", ""},          {"a/b", ""},
  };
  for (const auto& c : cases) {
    ScopedEnv profile("FERNBOOK_PROFILE", c.value);
    auto dir = defaultConfigDir();
    if (c.folder.empty()) {
      ASSERT_FALSE(dir.ok()) << c.value;
      EXPECT_EQ(dir.error().text(),
                std::string("invalid FERNBOOK_PROFILE \"") + c.value + "\": must match [a-z0-9-]+");
      EXPECT_FALSE(resolve().ok());
      EXPECT_FALSE(logPath().ok());
    } else {
      ASSERT_TRUE(dir.ok()) << c.value;
      EXPECT_EQ(*dir, home_.file("config/" + c.folder));
    }
  }
  // The same rule applied to a name passed in directly, so the message does not mention the
  // variable.
  auto bad = folderName("Bad");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().text(), "invalid profile \"Bad\": must match [a-z0-9-]+");
}

TEST_F(PathsTest, LogPathDependsOnlyOnTheProfile) {
  ScopedEnv profile("FERNBOOK_PROFILE", "demo");
  // The fixed database lies elsewhere, yet the log path expected below does not follow it.
  ScopedEnv fixed("FERNBOOK_DB", "/elsewhere/ledger.db");
  auto log = logPath();
  ASSERT_TRUE(log.ok());
  EXPECT_EQ(*log, home_.file(".local/state/fernbook-demo/fernbook.log"));
  // Set halfway through the test: the next call already uses it, so the environment is read on
  // each call and not remembered.
  ScopedEnv state("XDG_STATE_HOME", home_.file("state"));
  EXPECT_EQ(*logPath(), home_.file("state/fernbook-demo/fernbook.log"));
}

TEST_F(PathsTest, NoConfigurationFolderKnown) {
  ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv noHome("HOME", std::nullopt);
  auto r = resolve();
  ASSERT_FALSE(r.ok());
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(r.error().text().rfind("user config dir: ", 0), 0u) << r.error().text();
}

TEST_F(PathsTest, PointerIsReplacedAtomicallyAndRemovable) {
  TempDir a;
  TempDir b;
  ASSERT_TRUE(writePointer(a.path().string()).ok());
  ASSERT_TRUE(writePointer(b.path().string()).ok());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(configDir())) {
    names.push_back(e.path().filename().string());
  }
  // Exactly one name after two writes: the second replaced the first, and no temporary file was
  // left beside it.
  EXPECT_EQ(names, std::vector<std::string>{"datadir.json"});
  std::ifstream in(configDir() + "/datadir.json");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "{\"dataDir\":\"" + b.path().string() + "\"}");
  // Only the owner may read or write the pointer; the mask leaves just the permission bits to
  // compare.
  EXPECT_EQ(fs::status(configDir() + "/datadir.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The second folder still exists at this point, so the pointer just written is accepted.
  EXPECT_EQ(resolve()->Source, "pointer");

  ASSERT_TRUE(removePointer().ok());
  EXPECT_FALSE(fs::exists(configDir() + "/datadir.json"));
  EXPECT_TRUE(removePointer().ok());  // none left: still success
}

}  // namespace
}  // namespace fernbook::paths
