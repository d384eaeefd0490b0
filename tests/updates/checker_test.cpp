/*
 * Runs the update checker over real loopback HTTP against a scripted stub, with a clock the tests
 * set by hand. Each test scripts the reply for the latest-version path, calls check(), and
 * compares the returned status, the log lines and the number of requests that arrived. Moving the
 * clock between calls shows when a kept answer is used and when the service is asked again.
 */
#include "updates/checker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "logging/logger.h"
#include "support/vendor_stub.h"
#include "version/version.h"

namespace fernbook::updates {
namespace {

using namespace std::chrono_literals;
using testing::StubReply;
using testing::VendorStub;
using Lines = std::vector<std::string>;

const timefmt::TimePoint kNoon = *timefmt::parse("2026-09-30T12:00:00Z");

class CheckerTest : public ::testing::Test {
 protected:
  // The checker reads the fixture's clock through this, so it must not outlive the fixture; the
  // tests hold it in a local.
  std::unique_ptr<Checker> checker(const std::string& version = "0.10.0",
                                   std::chrono::milliseconds timeout = 2s) {
    return std::make_unique<Checker>(stub.baseUrl(), version, httpclient::Client(timeout),
                                     [this] { return now.load(); });
  }
  void answer(const std::string& body, int status = 200) {
    stub.reply(kLatestPath, StubReply{status, body});
  }
  int requests() { return stub.requests(kLatestPath); }

  VendorStub stub;
  logging::Capture log;
  // Atomic because a check may read it on another thread than the test's.
  std::atomic<timefmt::TimePoint> now{kNoon};
};

TEST_F(CheckerTest, DevelopmentBuildNeverAsks) {
  answer(R"({"version":"9.9.9"})");
  // The version text with its prefix alone gives the same empty version.
  auto c = checker(version::versionFrom(version::kVersionPrefix));
  // Forcing does not get round the rule, and the unforced check after it shows that the forced one
  // left nothing behind.
  for (bool force : {false, true, false}) {
    const UpdateStatus s = c->check(force);
    EXPECT_EQ(s.State, "development");
    EXPECT_EQ(s.CurrentVersion, "");
    EXPECT_EQ(s.LatestVersion, "");
    EXPECT_FALSE(s.Available);
  }
  EXPECT_EQ(requests(), 0);
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(CheckerTest, ComparesTheReportedVersionWithTheBuild) {
  // Parts compare as numbers and a version may have fewer of them: 0.11 is newer than 0.10.9
  // because 11 is greater than 10. An older reported version counts as current, not as a failure.
  const struct Case {
    const char* build;
    std::string body;
    const char* state;
    bool available;
  } cases[] = {
      {"0.10.0", R"({"version":"0.10.0"})", "current", false},
      {"0.10.9", R"({"version":"0.11"})", "available", true},
      {"0.10.0", R"({"version":" 2 ","notes":"big"})", "available", true},
      {"1.0.0", R"({"version":"0.99.99"})", "current", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer(c.body);
    logging::Capture caseLog;
    // A new checker for each case, so no answer kept from an earlier case can stand in for a
    // request.
    const UpdateStatus s = checker(c.build)->check(false);
    EXPECT_EQ(s.State, c.state);
    EXPECT_EQ(s.Available, c.available);
    EXPECT_EQ(s.CurrentVersion, c.build);
    // The version is reported as it was sent: " 2 " compares as 2 but keeps its blanks.
    EXPECT_EQ(s.LatestVersion, model::Json::parse(c.body)["version"].get<std::string>());
    EXPECT_EQ(s.LastSuccessAt, "2026-09-30T12:00:00Z");
    EXPECT_EQ(caseLog.messages(),
              (Lines{"operation=update_check outcome=attempted forced=false",
                     std::string("operation=update_check outcome=succeeded result=") + c.state +
                         " retry=false status=200"}));
  }
}

TEST_F(CheckerTest, FailuresBeforeAnySuccessLeaveNothingButTheState) {
  const std::string valid = R"({"version":"0.11.0"})";
  // Several rows carry a valid version, so what fails them is the status, the delay or what
  // surrounds the value. The endless body goes on with blanks, which JSON allows after a value, so
  // its syntax is not the reason it fails.
  const struct Case {
    const char* name;
    StubReply reply;
    bool refused;
    const char* diagnostic;
  } cases[] = {
      {"refused", {}, true, "class=network"},
      {"too slow", {200, valid, 5s}, false, "class=timeout"},
      {"not found", {404, valid}, false, "class=http status=404"},
      {"a second JSON value",
       {200, valid + R"( {"version":"0.12.0"})"},
       false,
       "class=response status=200"},
      {"a pre-release", {200, R"({"version":"1.0.0-beta"})"}, false, "class=response status=200"},
      {"a v prefix", {200, R"({"version":"v0.11"})"}, false, "class=response status=200"},
      {"a number", {200, R"({"version":0.11})"}, false, "class=response status=200"},
      {"no version", {200, R"({"name":"0.11"})"}, false, "class=response status=200"},
      {"an array", {200, "[" + valid + "]"}, false, "class=response status=200"},
      {"garbage", {200, "<html>"}, false, "class=response status=200"},
      {"an endless body", {200, valid, 0ms, true}, false, "class=response status=200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed at the end of each case, which cuts short the 5 s reply that the 300 ms client has
    // already given up on.
    VendorStub caseStub;
    caseStub.reply(kLatestPath, c.reply);
    logging::Capture caseLog;
    Checker checker(c.refused ? testing::refusedBaseUrl() : caseStub.baseUrl(), "0.10.0",
                    httpclient::Client(300ms));
    const UpdateStatus s = checker.check(false);
    EXPECT_EQ(s.State, "failed");
    EXPECT_EQ(s.CurrentVersion, "0.10.0");
    EXPECT_EQ(s.LatestVersion, "");
    EXPECT_EQ(s.LastSuccessAt, "");
    EXPECT_FALSE(s.Available);
    EXPECT_EQ(
        caseLog.messages(),
        (Lines{"operation=update_check outcome=attempted forced=false",
               std::string("operation=update_check outcome=failed retry=true ") + c.diagnostic}));
  }
}

TEST_F(CheckerTest, AFailureAfterASuccessKeepsTheLastGoodAnswer) {
  auto c = checker();
  answer(R"({"version":"0.11.0"})");
  ASSERT_EQ(c->check(false).State, "available");
  // Past the hour for which a success is kept, so the unforced check below does ask and meets the
  // 500.
  now = kNoon + 2h;
  answer("oops", 500);
  const UpdateStatus s = c->check(false);
  EXPECT_EQ(s.State, "failed");
  // State tells of the last attempt, while the other fields still describe the success at noon.
  EXPECT_TRUE(s.Available);
  EXPECT_EQ(s.LatestVersion, "0.11.0");
  EXPECT_EQ(s.LastSuccessAt, "2026-09-30T12:00:00Z");
}

TEST_F(CheckerTest, ASuccessIsCachedForAnHourUnlessForced) {
  auto c = checker();
  answer(R"({"version":"0.10.0"})");
  EXPECT_EQ(c->check(false).State, "current");
  // A different version from here on, so the state alone tells a kept answer (current) from a new
  // one (available).
  answer(R"({"version":"0.12.0"})");

  now = kNoon + 59min + 59s;
  EXPECT_EQ(c->check(false).State, "current");
  EXPECT_EQ(requests(), 1);

  EXPECT_EQ(c->check(true).State, "available");
  EXPECT_EQ(requests(), 2);

  // The forced success at 12:59:59 restarted the hour. This is exactly one hour later, and the
  // service is asked again: an answer is kept for less than an hour, not up to and including it.
  now = kNoon + 59min + 59s + 1h;
  const UpdateStatus s = c->check(false);
  EXPECT_EQ(requests(), 3);
  EXPECT_EQ(s.LastSuccessAt, "2026-09-30T13:59:59Z");
  EXPECT_EQ(log.messages().at(2), "operation=update_check outcome=attempted forced=true");
}

TEST_F(CheckerTest, CallersDuringARequestGetACheckingCopy) {
  auto c = checker("0.10.0", 10s);
  stub.reply(kLatestPath, StubReply{200, R"({"version":"0.11.0"})", 10s});
  UpdateStatus first;
  std::thread running([&] { first = c->check(false); });
  // Without this wait the loop below could run before the thread's request and make the request
  // itself.
  ASSERT_TRUE(stub.waitForRequests(kLatestPath, 1));

  // Even a forced call does not start a second request while one is running.
  for (bool force : {false, true}) {
    const UpdateStatus copy = c->check(force);
    EXPECT_EQ(copy.State, "checking");
    EXPECT_EQ(copy.CurrentVersion, "0.10.0");
  }
  EXPECT_EQ(requests(), 1);

  stub.release();
  // Joined before first is read, since the other thread writes it.
  running.join();
  EXPECT_EQ(first.State, "available");
  EXPECT_EQ(c->check(false).State, "available") << "the cache never keeps \"checking\"";
  EXPECT_EQ(requests(), 1);
}

}  // namespace
}  // namespace fernbook::updates
