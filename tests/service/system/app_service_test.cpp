// The App and AppSettings services through the bridge, as the page calls them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "service/system/system_opener.h"
#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

using testing::Bridge;
using testing::Json;

// Plain SQL lets a test choose the id and the creation time freely. The initials are the first
// byte of the name, so names should begin with an ASCII letter. A failed ASSERT here leaves just
// this helper; the calling test goes on.
void addProfile(Bridge& bridge, const std::string& id, const std::string& name,
                const std::string& createdAt) {
  ASSERT_TRUE(bridge.db()
                  .exec("INSERT INTO workspaces (id, name, initials, color, base_currency, "
                        "created_at) VALUES (?, ?, ?, '#7a8aa8', 'usd', ?)",
                        {id, name, name.substr(0, 1), createdAt})
                  .ok());
}

TEST(Bootstrap, NewDatabase) {
  Bridge bridge;
  const Json dto = bridge.ok("App", "Bootstrap");
  EXPECT_EQ(dto["onboarded"], false);
  // With no rows the list arrives as null, not as an empty array.
  EXPECT_TRUE(dto["profiles"].is_null());
  EXPECT_EQ(dto["active_profile_id"], "");
  EXPECT_EQ(dto["data_dir_warning"], "");
  // Nine settings come with a new database; AnyKeyStoredExactly counts on the same number.
  EXPECT_EQ(dto["settings"].size(), 9u);
  EXPECT_EQ(dto["settings"]["number_format"], "COMMA_DOT");
}

TEST(Bootstrap, ActiveProfileRule) {
  Bridge bridge;
  // Inserted newest first, so insertion order would put ws_b on top.
  addProfile(bridge, "ws_b", "Second", "2026-01-02 00:00:00");
  addProfile(bridge, "ws_a", "First", "2026-01-01 00:00:00");
  Json dto = bridge.ok("App", "Bootstrap");
  EXPECT_EQ(dto["active_profile_id"], "ws_a");  // nothing remembered: first in listing order
  EXPECT_EQ(dto["profiles"][0]["name"], "First");

  // No profile has this id. The call accepts it anyway, and Bootstrap does not fall back to ws_a.
  bridge.ok("App", "SetActiveProfile", Json::array({"ws_gone"}));
  EXPECT_EQ(bridge.ok("App", "Bootstrap")["active_profile_id"], "ws_gone");  // returned unchanged
}

TEST(Bootstrap, OnboardedOnlyForTheExactText) {
  Bridge bridge;
  struct Case {
    const char* stored;
    bool onboarded;
  };
  // Each pass overwrites the same key. The comparison is case-sensitive, and empty text counts as
  // not onboarded.
  for (const Case c :
       {Case{"true", true}, Case{"TRUE", false}, Case{"yes", false}, Case{"", false}}) {
    bridge.ok("AppSettings", "Set", Json::array({"onboarded", c.stored}));
    EXPECT_EQ(bridge.ok("App", "Bootstrap")["onboarded"], c.onboarded) << c.stored;
  }
  // A missing row must read as false too, not as an error.
  ASSERT_TRUE(bridge.db().exec("DELETE FROM settings WHERE key = 'onboarded'").ok());
  EXPECT_EQ(bridge.ok("App", "Bootstrap")["onboarded"], false);
}

TEST(AppSettings, AnyKeyStoredExactly) {
  Bridge bridge;
  bridge.ok("AppSettings", "Set", Json::array({"Unknown Key", "  Mixed Case  "}));
  bridge.ok("AppSettings", "Set", Json::array({"theme", "dark"}));
  bridge.ok("AppSettings", "Set", Json::array({"theme", "light"}));
  const Json all = bridge.ok("AppSettings", "GetAll");
  EXPECT_EQ(all["Unknown Key"], "  Mixed Case  ");
  EXPECT_EQ(all["theme"], "light");
  // The nine keys of a new database plus Unknown Key. The key theme was already one of the nine
  // and its second write replaced the first, so it adds no entry.
  EXPECT_EQ(all.size(), 10u);
}

TEST(AppPrograms, RevealAndMailStartTheDesktopsProgramsWithArgumentVectors) {
  Bridge bridge;
  std::vector<std::vector<std::string>> calls;
  bool fileManagerAnswers = true;
  // Records each command instead of running it. The lambda reads fileManagerAnswers at call time,
  // so changing the flag later changes the answer. Both locals it refers to are declared earlier
  // and so outlive the runner.
  service::ScopedCommandRunner runner([&](const std::vector<std::string>& argv) -> Result<void> {
    calls.push_back(argv);
    if (argv[0] == "gdbus" && !fileManagerAnswers) {
      return Error("exit status 1");
    }
    return {};
  });

  bridge.ok("App", "RevealDb");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], "gdbus");
  // gdbus takes the files as text in its own notation, here a list holding one quoted URI.
  EXPECT_EQ(calls[0][9], "['" + service::fileUri(bridge.db().path()) + "']");

  fileManagerAnswers = false;
  bridge.ok("App", "RevealDb");
  // One call from the first reveal, then the refused gdbus and the xdg-open tried after it: 1 + 2
  // = 3. The fallback opens the folder, not the database file.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], (std::vector<std::string>{"xdg-open", bridge.dir().path().string()}));

  bridge.ok("App", "OpenSupportEmail");
  EXPECT_EQ(calls.back(),
            (std::vector<std::string>{"xdg-open", "mailto:support@fernbook.invalid"}));
}

TEST(AppPrograms, FailingProgramGivesTheGenericMessage) {
  Bridge bridge;
  service::ScopedCommandRunner runner(
      [](const std::vector<std::string>&) -> Result<void> { return Error("exit status 4"); });
  // The exit status stays out of what the page gets.
  EXPECT_EQ(bridge.fails("App", "OpenSupportEmail"), "Something went wrong. Please try again.");
}

// Without a desktop neither the file manager nor the opener answers (xdg-open ends with status
// 3): the user is told where the books are instead.
TEST(AppPrograms, ShowInFilesWithoutAFileManagerNamesTheDataFolder) {
  Bridge bridge;
  service::ScopedCommandRunner runner(
      [](const std::vector<std::string>&) -> Result<void> { return Error("exit status 3"); });
  EXPECT_EQ(bridge.fails("App", "RevealDb"),
            "No file manager could be opened. Your data is in " + bridge.dir().path().string());
}

TEST(SystemOpener, FileUriCannotBreakOutOfItsQuotes) {
  // The URI goes between single quotes in the gdbus argument, where a raw apostrophe would end the
  // text early. The space, the apostrophe and the double quote become %20, %27 and %22, while the
  // slashes stay.
  EXPECT_EQ(service::fileUri("/home/a b/it's \"x\".db"), "file:///home/a%20b/it%27s%20%22x%22.db");
}

TEST(SystemOpener, CallsFromManyThreadsWhileTheRunnerIsReplaced) {
  std::atomic<int> first{0};
  std::atomic<int> second{0};
  // Installed for the whole test, so a call made between two inner runners lands here and starts
  // no real program.
  service::ScopedCommandRunner outer([&](const std::vector<std::string>&) -> Result<void> {
    ++first;
    return {};
  });
  constexpr int kThreads = 4;
  constexpr int kCalls = 300;
  std::atomic<bool> failed{false};
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) {
        failed = failed || !service::openWithSystem("https://example.invalid/").ok();
      }
    });
  }
  // Each pass installs a runner and takes it away again while the callers may be busy.
  for (int i = 0; i < 300; ++i) {
    service::ScopedCommandRunner inner([&](const std::vector<std::string>&) -> Result<void> {
      ++second;
      return {};
    });
  }
  // The threads must end before the counters are read and before the locals they refer to go away.
  for (auto& caller : callers) {
    caller.join();
  }
  EXPECT_FALSE(failed);
  // Each call must reach exactly one runner, however the two share them: 4 * 300 = 1200.
  EXPECT_EQ(first + second, kThreads * kCalls);
}

TEST(SystemOpener, RealRunnerReportsMissingProgramsAndExitStatus) {
  // With no ScopedCommandRunner in place this starts real processes. A program that cannot be
  // found is a Filesystem error; one that ran and failed carries its exit status as text.
  auto missing = service::runCommand({"fernbook-no-such-program"});
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().holds(apperror::Kind::Filesystem));
  auto failed = service::runCommand({"false"});
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().text(), "exit status 1");
  EXPECT_TRUE(service::runCommand({"true"}).ok());
}

}  // namespace
}  // namespace fernbook
