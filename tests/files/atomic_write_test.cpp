/*
 * Checks that a file written in one step either holds the whole new content or leaves the folder
 * as it was. Each test works in its own temporary folder, reads files back as raw bytes and counts
 * the folder's entries, so a leftover temporary file shows up as one entry too many.
 */
#include "files/atomic_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace fernbook::files {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t entriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(WriteFileAtomically, CreatesAndReplacesLeavingNothingBeside) {
  TempDir dir;
  const std::string path = dir.file("datadir.json");
  ASSERT_TRUE(writeFileAtomically(path, "first").ok());
  EXPECT_EQ(contentOf(path), "first");
  const std::string large(200'000, 'x');
  ASSERT_TRUE(writeFileAtomically(path, large).ok());
  EXPECT_EQ(contentOf(path), large);
  ASSERT_TRUE(writeFileAtomically(path, "").ok());
  EXPECT_EQ(contentOf(path), "");
  // Three writes to one path leave one entry, so no temporary file outlived its write.
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(WriteFileAtomically, AFailureLeavesTheFileAsItWasAndNoTemporaryFile) {
  TempDir dir;
  // No such folder: nothing can be created.
  auto missing = writeFileAtomically(dir.file("gone/ui-storage.json"), "{}");
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().holds(apperror::Kind::Filesystem)) << missing.error().text();

  // A folder in the file's place: the rename fails after the temporary file was written.
  fs::create_directory(dir.file("taken"));
  std::ofstream(dir.file("taken/keep")) << "kept";
  auto taken = writeFileAtomically(dir.file("taken"), "new");
  ASSERT_FALSE(taken.ok());
  EXPECT_TRUE(taken.error().holds(apperror::Kind::Filesystem)) << taken.error().text();
  EXPECT_EQ(contentOf(dir.file("taken/keep")), "kept");
  // The one entry is the folder taken: the temporary file of the failed write was removed, and the
  // missing folder gone was not created along the way.
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace fernbook::files
