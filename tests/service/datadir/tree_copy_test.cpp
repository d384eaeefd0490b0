// Copying the snapshots tree: file kinds and permissions, nothing overwritten, and a failed copy
// that takes back only what it made.
#include "service/datadir/tree_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/temp_dir.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A file that cannot be opened gives an empty string rather than an error, so comparing with a
// non-empty text also fails when the file is missing.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The permissions are set last and replace the whole mode, so the umask has no say in them and a
// file meant to be read-only (0400) can still be filled first.
void write(const fs::path& file, const std::string& content, fs::perms perms = fs::perms(0644)) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << content;
  fs::permissions(file, perms);
}

// Every path under `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
  // Directory iteration has no fixed order; the sorted set lets two trees be compared directly.
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    out.insert(fs::relative(entry.path(), root).string());
  }
  return out;
}

TEST(TreeCopy, FoldersFilesAndLinksWithTheirPermissions) {
  TempDir dir;
  const fs::path from = dir.path() / "old/snapshots";
  const fs::path to = dir.path() / "new/snapshots";
  write(from / "fernbook-2025-03-07-091502.db", "first", fs::perms(0600));
  write(from / "by hand/notes.txt", "second", fs::perms(0640));
  write(from / "wide.db", "third", fs::perms(0666));
  write(from / "read-only.db", "fourth", fs::perms(0400));
  // A copy a crash cut short: never carried along.
  write(from / ".fernbook-2025-03-08-091502.db.partial-a1B2c3", "half");
  // One link is relative and leads to a file of the tree, the other is absolute and leads nowhere,
  // so neither copying the linked file nor requiring it to exist would pass.
  fs::create_symlink("fernbook-2025-03-07-091502.db", from / "latest.db");
  fs::create_symlink("/nowhere/at/all", from / "dangling");
  // Only the parent is made: the last folder of the target is left for the copy to create.
  fs::create_directories(to.parent_path());

  ASSERT_TRUE(service::copyTree(from, to).ok());

  // Taken out of the source only after the copy, so the trees match only if the copy left it out.
  fs::remove(from / ".fernbook-2025-03-08-091502.db.partial-a1B2c3");
  EXPECT_EQ(tree(to), tree(from));
  EXPECT_EQ(contentOf(to / "fernbook-2025-03-07-091502.db"), "first");
  EXPECT_EQ(contentOf(to / "by hand/notes.txt"), "second");
  // The owner's own bits of the source, never more: the copies stay private.
  const auto mode = [](const fs::path& p) {
    return static_cast<mode_t>(fs::status(p).permissions());
  };
  EXPECT_EQ(mode(to / "fernbook-2025-03-07-091502.db"), 0600u);
  EXPECT_EQ(mode(to / "by hand/notes.txt"), 0600u);
  // The source mode masked with 0700: 0666 gives 0600, 0640 gives 0600, and 0400 stays 0400
  // without gaining a write bit.
  EXPECT_EQ(mode(to / "wide.db"), 0600u);
  EXPECT_EQ(mode(to / "read-only.db"), 0400u);
  EXPECT_EQ(mode(to / "by hand"), 0700u);
  EXPECT_EQ(fs::read_symlink(to / "latest.db"), "fernbook-2025-03-07-091502.db");
  EXPECT_EQ(fs::read_symlink(to / "dangling"), "/nowhere/at/all");
}

TEST(TreeCopy, WhatTheTargetHoldsAlreadyIsKept) {
  TempDir dir;
  const fs::path from = dir.path() / "old";
  const fs::path to = dir.path() / "new";
  write(from / "fernbook-2025-03-07-091502.db", "ours");
  // The folder `sub` is on both sides, so the copy has to go into the existing one and add its
  // file beside `older.db`.
  write(from / "sub/fernbook-2025-03-08-091502.db", "ours too");
  write(to / "fernbook-2025-03-07-091502.db", "theirs");
  write(to / "sub/older.db", "theirs too");

  ASSERT_TRUE(service::copyTree(from, to).ok());
  EXPECT_EQ(contentOf(to / "fernbook-2025-03-07-091502.db"), "theirs");
  EXPECT_EQ(contentOf(to / "sub/fernbook-2025-03-08-091502.db"), "ours too");
  EXPECT_EQ(contentOf(to / "sub/older.db"), "theirs too");
}

TEST(TreeCopy, AFailureRemovesWhatTheCopyMadeAndNothingElse) {
  struct Case {
    std::string name;
    bool targetExisted;
  };
  for (const Case& c : {Case{"into a new folder", false}, Case{"into a folder in use", true}}) {
    TempDir dir;
    const fs::path from = dir.path() / "old";
    const fs::path to = dir.path() / "new";
    write(from / "a.db", "a");
    write(from / "sub/b.db", "b");
    write(from / "sub/deeper/c.db", "c");
    // Copied last (names in order): a named pipe is no file, folder or link.
    ASSERT_EQ(::mkfifo((from / "zz-pipe").c_str(), 0644), 0);
    std::set<std::string> before;
    if (c.targetExisted) {
      // The target shares `sub` with the source, so taking the copy back must remove `sub/b.db`
      // and `sub/deeper` yet leave `sub` itself with `keep.txt`.
      write(to / "mine.txt", "mine");
      write(to / "sub/keep.txt", "keep");
      before = tree(to);
    }

    auto copied = service::copyTree(from, to);
    ASSERT_FALSE(copied.ok()) << c.name;
    EXPECT_EQ(copied.error().text(),
              "copy " + (from / "zz-pipe").string() + ": not a file, folder or symbolic link");
    if (c.targetExisted) {
      // The tree holds names only, hence the separate look at the content of a kept file.
      EXPECT_EQ(tree(to), before) << c.name;
      EXPECT_EQ(contentOf(to / "sub/keep.txt"), "keep");
    } else {
      EXPECT_FALSE(fs::exists(to)) << c.name;
    }
  }
}

TEST(TreeCopy, ALinkInPlaceOfAFolderIsNotFollowed) {
  TempDir dir;
  const fs::path from = dir.path() / "old";
  const fs::path to = dir.path() / "new";
  const fs::path elsewhere = dir.path() / "elsewhere";
  write(from / "sub/b.db", "b");
  fs::create_directories(elsewhere);
  fs::create_directories(to);
  // Followed, this link would pass for an existing folder and `b.db` would land in `elsewhere`,
  // outside the target.
  fs::create_directory_symlink(elsewhere, to / "sub");

  EXPECT_FALSE(service::copyTree(from, to).ok());
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
}  // namespace fernbook
