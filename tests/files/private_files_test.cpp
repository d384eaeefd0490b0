// The private file-creation mask and what stays the user's: folders made for the books, the
// mode of an exported file, and the mask programs started by Fernbook get.
#include "files/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "files/atomic_write.h"
#include "service/opener/child_start.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000;
}

class PrivateFileModes : public ::testing::Test {
 protected:
  void SetUp() override {
    ::umask(022);
    files::usePrivateFileModes();
  }
  void TearDown() override { files::restoreUserFileModes(); }
  testing::TempDir dir;
};

TEST_F(PrivateFileModes, NewFoldersAreTheUsersAloneAndExistingOnesKeepTheirMode) {
  fs::create_directories(dir.path() / "mine");
  ::chmod((dir.path() / "mine").c_str(), 0751);
  ASSERT_TRUE(files::createPrivateFolders(dir.path() / "mine" / "a" / "b").ok());
  EXPECT_EQ(modeOf(dir.path() / "mine"), 0751u);
  EXPECT_EQ(modeOf(dir.path() / "mine" / "a"), 0700u);
  EXPECT_EQ(modeOf(dir.path() / "mine" / "a" / "b"), 0700u);
  // Already there: nothing to do, nothing changed.
  ASSERT_TRUE(files::createPrivateFolders(dir.path() / "mine").ok());
  EXPECT_EQ(modeOf(dir.path() / "mine"), 0751u);
  // A file in the way is an error naming it.
  std::ofstream(dir.path() / "file") << "x";
  auto made = files::createPrivateFolders(dir.path() / "file" / "sub");
  ASSERT_FALSE(made.ok());
  EXPECT_NE(made.error().text().find(dir.file("file")), std::string::npos) << made.error().text();
}

TEST_F(PrivateFileModes, ExportsAndTheProgramsFileGetTheirOwnModes) {
  EXPECT_EQ(files::userFileModeMask(), 022u);
  const std::string exported = dir.file("report.csv");
  ASSERT_TRUE(files::writeFileAtomically(exported, "a,b\n", files::FileAccess::AsPlainWrite).ok());
  EXPECT_EQ(modeOf(exported), 0644u);
  // Written again, an export keeps the mode the user gave it.
  ::chmod(exported.c_str(), 0640);
  ASSERT_TRUE(files::writeFileAtomically(exported, "c,d\n", files::FileAccess::AsPlainWrite).ok());
  EXPECT_EQ(modeOf(exported), 0640u);
  const std::string own = dir.file("own.json");
  ASSERT_TRUE(files::writeFileAtomically(own, "{}").ok());
  EXPECT_EQ(modeOf(own), 0600u);
  std::ofstream(dir.file("plain")) << "x";
  EXPECT_EQ(modeOf(dir.file("plain")), 0600u);
}

TEST_F(PrivateFileModes, ProgramsStartWithTheUsersMask) {
  const std::string out = dir.file("mask");
  // A shell here only to read the mask it was given.
  auto started = service::startChild({"sh", {"sh", "-c", "umask > \"$0\"", out}, {}});
  ASSERT_TRUE(started.ok()) << started.error().text();
  int status = 0;
  ASSERT_EQ(::waitpid(*started, &status, 0), *started);
  std::ifstream in(out);
  std::string mask;
  in >> mask;
  EXPECT_EQ(mask, "0022");

  auto missing = service::startChild({"fernbook-no-such-program", {"x"}, {}});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().text(), "fernbook-no-such-program: No such file or directory");
}

}  // namespace
}  // namespace fernbook
