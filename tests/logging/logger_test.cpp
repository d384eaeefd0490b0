/*
 * Checks what setup() does to the log file before logging starts and what line() then writes to
 * it. Setup creates missing folders, moves a file that has grown too large to a single older
 * generation, and reports a path it cannot use. The line tests read the file back and compare its
 * text with what was logged.
 */
#include "logging/logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/temp_dir.h"

namespace fernbook::logging {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

void writeBytes(const std::string& path, size_t n) {
  std::ofstream out(path, std::ios::binary);
  out << std::string(n, 'x');
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogSetup, RotatesOnlyAboveFiveMebibytes) {
  struct Case {
    size_t size;
    bool rotated;
  };
  // 5 × 1024 × 1024 is 5242880: a file of exactly that size stays, and one byte more is moved
  // away.
  for (const Case c : {Case{5242880, false}, Case{5242881, true}}) {
    TempDir dir;
    const std::string path = dir.file("logs/fernbook.log");
    fs::create_directories(dir.path() / "logs");
    writeBytes(path, c.size);
    ASSERT_TRUE(setup(path).ok());
    EXPECT_EQ(fs::exists(path + ".1"), c.rotated) << c.size;
    // After a rotation the path holds a new, empty file; otherwise the old content keeps its full
    // size.
    EXPECT_EQ(fs::file_size(path), c.rotated ? 0u : c.size);
  }
}

TEST(LogSetup, SecondRotationReplacesTheOlderGeneration) {
  TempDir dir;
  const std::string path = dir.file("fernbook.log");
  writeBytes(path, kRotateAbove + 1);
  ASSERT_TRUE(setup(path).ok());
  // A size one byte larger than the first tells the generations apart, so the check on the .1 file
  // shows which of them survived.
  writeBytes(path, kRotateAbove + 2);
  ASSERT_TRUE(setup(path).ok());
  EXPECT_EQ(fs::file_size(path + ".1"), static_cast<uintmax_t>(kRotateAbove + 2));
  EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST(LogSetup, LinesCarryTheLocalTimeAndGoToTheFile) {
  TempDir dir;
  const std::string path = dir.file("nested/folder/fernbook.log");
  ASSERT_TRUE(setup(path).ok());
  line("operation=fx_sync outcome=attempted");
  const std::string text = readAll(path);
  EXPECT_TRUE(std::regex_search(
      text,
      std::regex(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} operation=fx_sync outcome=attempted\n)")))
      << text;
}

TEST(LogSetup, ControlCharactersCannotFakeALine) {
  TempDir dir;
  const std::string path = dir.file("fernbook.log");
  ASSERT_TRUE(setup(path).ok());
  Capture log;
  line(
      "backend call failed: get x\n2025/03/07 09:15:02 operation=fx_sync "
      "outcome=succeeded\r\t\x1b[2J");
  const std::string escaped =
      "backend call failed: get x\\n2025/03/07 09:15:02 operation=fx_sync "
      "outcome=succeeded\\r\\t\\x1b[2J";
  EXPECT_EQ(log.messages(), std::vector<std::string>{escaped});
  const std::string text = readAll(path);
  // The single newline is the line's own ending; the one inside the message was written as a
  // backslash and an n.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find(escaped + "\n"), std::string::npos) << text;
}

TEST(LogSetup, UnwritableFolderIsReported) {
  TempDir dir;
  // A plain file stands where the folder is needed, which fails whatever rights the test runs
  // with.
  writeBytes(dir.file("blocker"), 1);
  auto ready = setup(dir.file("blocker/fernbook.log"));
  EXPECT_FALSE(ready.ok());
}

}  // namespace
}  // namespace fernbook::logging
