// The pieces of a relaunch: the new command line, the token handed over, the old files set
// aside, and a started program that inherits none of our open files or blocked signals.
#include "service/datadir/relaunch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "logging/logger.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

// Every --port is dropped together with its value, wherever it stands, and the new pair goes at
// the end; other arguments keep their order. An empty command line gets a program name.
TEST(RelaunchArguments, SameCommandLineOnTheGivenPort) {
  using Args = std::vector<std::string>;
  struct Case {
    Args before;
    Args after;
  };
  for (const Case& c : {
           Case{{"/usr/bin/fernbook"}, {"/usr/bin/fernbook", "--port", "8123"}},
           Case{{"fernbook", "--serve"}, {"fernbook", "--serve", "--port", "8123"}},
           Case{{"fernbook", "--port", "0", "--serve"}, {"fernbook", "--serve", "--port", "8123"}},
           Case{{"fb", "--port", "1", "--serve", "--port", "2"},
                {"fb", "--serve", "--port", "8123"}},
           Case{{}, {"fernbook", "--port", "8123"}},
       }) {
    EXPECT_EQ(service::relaunchArguments(c.before, 8123), c.after);
  }
}

TEST(RelaunchEnvironment, TheTokenIsSetOnce) {
  // The environment already holds a token, so the new one has to replace it. Two entries for one
  // name could let the started program read the old value.
  ScopedEnv old("FERNBOOK_TOKEN", "previous");
  ScopedEnv kept("FERNBOOK_TEST_KEPT", "yes");
  const auto env = service::environmentWith("FERNBOOK_TOKEN", "abc123");
  EXPECT_EQ(std::count(env.begin(), env.end(), "FERNBOOK_TOKEN=abc123"), 1);
  // Counting by prefix also catches an entry left with the previous value.
  EXPECT_EQ(std::count_if(env.begin(), env.end(),
                          [](const std::string& e) { return e.rfind("FERNBOOK_TOKEN=", 0) == 0; }),
            1);
  EXPECT_EQ(std::count(env.begin(), env.end(), "FERNBOOK_TEST_KEPT=yes"), 1);
}

TEST(SetAside, RenamesTheFilesThatExistAndLogsTheOnesThatCannotBeMoved) {
  TempDir dir;
  const std::string db = dir.file("fernbook.db");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the move.
  std::ofstream(db) << "db";
  std::ofstream(db + "-wal") << "wal";
  std::ofstream(db + "-shm") << "shm";
  // A folder that is not empty in the way of the -shm file's new name.
  fs::create_directories(db + "-shm.backup-2025-03-07-091502/inside");

  logging::Capture log;
  service::setAsideDatabaseFiles(db, "2025-03-07-091502");
  EXPECT_TRUE(fs::exists(db + ".backup-2025-03-07-091502"));
  EXPECT_TRUE(fs::exists(db + "-wal.backup-2025-03-07-091502"));
  EXPECT_FALSE(fs::exists(db));
  EXPECT_FALSE(fs::exists(db + "-wal"));
  // A failed move leaves its file in place and does not undo the others.
  EXPECT_TRUE(fs::exists(db + "-shm"));
  ASSERT_EQ(log.messages().size(), 1u);
  // Only the start is compared, because the reason for the failure follows it.
  EXPECT_EQ(log.messages()[0].rfind("relaunch: backup " + db + "-shm: ", 0), 0u)
      << log.messages()[0];

  // Only what exists is moved: a database without companions leaves no other name.
  TempDir plain;
  std::ofstream(plain.file("fernbook.db")) << "db";
  service::setAsideDatabaseFiles(plain.file("fernbook.db"), "2025-03-07-091503");
  EXPECT_EQ(std::distance(fs::directory_iterator(plain.path()), fs::directory_iterator()), 1);
}

TEST(StartProgram, InheritsNoOpenFileAndNoBlockedSignal) {
  TempDir dir;
  const int leaked = ::open(dir.file("open-here").c_str(), O_CREAT | O_WRONLY, 0644);  // no CLOEXEC
  // Numbers 0 to 2 are the standard streams, so only a number from 3 up can show a leak.
  ASSERT_GE(leaked, 3);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigset_t previous;
  // A new process inherits the signal mask of the thread that starts it, and exec keeps it, so
  // SIGTERM must be blocked during the start.
  pthread_sigmask(SIG_BLOCK, &term, &previous);

  const std::string report = dir.file("report.txt");
  // Reports three lines: whether the leaked descriptor exists, the token, and the mask of blocked
  // signals that grep inherits from the shell. It relies on Linux's /proc.
  const std::string script = "{ test -e /proc/self/fd/" + std::to_string(leaked) +
                             " && echo inherited || echo closed; echo \"$FERNBOOK_TOKEN\"; "
                             "grep SigBlk /proc/self/status; } > '" +
                             report + "'";
  auto started = service::startProgram({"/bin/sh", {"sh", "-c", script}, {"FERNBOOK_TOKEN=tok"}});
  // Restored before the next assertion, since a failed ASSERT returns at once and would leave
  // SIGTERM blocked for later tests.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ::close(leaked);
  ASSERT_TRUE(started.ok()) << started.error().text();
  int status = 0;
  // Waiting reaps the child and ensures that the report is complete before it is read.
  ASSERT_EQ(::waitpid(*started, &status, 0), *started);

  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "closed\ntok\nSigBlk:\t0000000000000000\n");

  // A program that cannot be executed is an error of the call itself, not a child's exit status.
  auto missing = service::startProgram({"/no/such/program", {"x"}, {}});
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().holds(apperror::Kind::Filesystem));
}

// A file that cannot be opened gives an empty string, so a missing report fails the caller's
// comparison.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StartProgram, TheListenerTakenIsHandedOverAsDescriptorThreeAndNothingElse) {
  TempDir dir;
  const int leaked = ::open(dir.file("open-here").c_str(), O_CREAT | O_WRONLY, 0644);  // no CLOEXEC
  ASSERT_GE(leaked, 3);
  // The leaked file was opened first and took the lower number, so the listener is above 3 and has
  // to be moved to reach descriptor 3.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);  // no CLOEXEC either
  ASSERT_GE(listener, 3);
  const std::string reports = "FERNBOOK_TEST_REPORTS=" + dir.path().string();
  struct Case {
    const char* name;
    std::function<Result<int>()> listener;
    const char* fds;
  };
  // A listener that cannot be had does not stop the start: the program runs without descriptor 3
  // and the reason is logged.
  const Case cases[] = {
      {"handed", [listener] { return Result<int>(listener); }, "0\n1\n2\n3\n"},
      {"refused", [] { return Result<int>(Error("the bridge is not listening")); }, "0\n1\n2\n"},
      {"none", {}, "0\n1\n2\n"},
  };
  logging::Capture log;
  for (const auto& c : cases) {
    auto started = service::startProgram(
        {FERNBOOK_STARTED_PROGRAM_REPORT, {dir.file(c.name)}, {reports}, c.listener});
    ASSERT_TRUE(started.ok()) << started.error().text();
    int status = 0;
    ASSERT_EQ(::waitpid(*started, &status, 0), *started);
    EXPECT_EQ(readText(dir.file(std::string(c.name) + ".fds")), c.fds) << c.name;
  }
  // One capture spans all three starts, so this also shows that the other two logged nothing.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"relaunch: the bridge is not listening"});
  ::close(leaked);
  ::close(listener);
}

}  // namespace
}  // namespace fernbook
