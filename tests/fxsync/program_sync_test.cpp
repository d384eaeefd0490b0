// The program itself against the stand-in service: one rate request at start, none in the demo
// profile, and quitting cancels a request still waiting for its answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <regex>

#include "support/process.h"
#include "support/temp_dir.h"
#include "support/vendor_stub.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::StubReply;
using testing::VendorStub;

constexpr const char* kToken = "fx-program-test-token";

// HOME points the program at the test's own folder. Entries with nullopt carry no value: the XDG
// folders, the database, the displays, and the profile when the caller gives none.
std::map<std::string, std::optional<std::string>> programEnv(const testing::TempDir& home,
                                                             const std::string& api,
                                                             std::optional<std::string> profile) {
  return {{"HOME", home.path().string()},   {"XDG_CONFIG_HOME", std::nullopt},
          {"XDG_STATE_HOME", std::nullopt}, {"FERNBOOK_DB", std::nullopt},
          {"FERNBOOK_PROFILE", profile},    {"FERNBOOK_API", api},
          {"FERNBOOK_TOKEN", kToken},       {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt}};
}

// Takes the digits between the loopback address and the next slash, so a port of 8123 in the line
// gives 8123. A line without a match gives 0.
int portOf(const std::string& line) {
  std::smatch m;
  return std::regex_search(line, m, std::regex(R"(127\.0\.0\.1:(\d+)/)")) ? std::stoi(m[1]) : 0;
}

TEST(ProgramRateSync, DemoProfileNeverAsksForRates) {
  VendorStub stub;
  // The stub offers a later date than the seed's 2026-09-29, so a program that did ask would give
  // itself away in the refresh answer below.
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01")});
  testing::TempDir home;
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, programEnv(home, stub.baseUrl(), "demo"),
                       home.path().string());
  // The port is known only from this line, so no call can be made before it appears.
  const auto line = program.waitForOutputLine("Fernbook is running at", 20s);
  ASSERT_TRUE(line.has_value()) << program.err();

  // A manual refresh answers with the seed's status and asks nobody either.
  httplib::Client client("127.0.0.1", portOf(*line));
  auto res =
      client.Post("/api/call/Fx/Refresh", {{"Authorization", std::string("Bearer ") + kToken}},
                  "[]", "application/json");
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("\"date\":\"2026-09-29\""), std::string::npos) << res->body;
  // Gives a request started in the background time to reach the stub before the count is read.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(stub.requests("/api/rates"), 0);

  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(20s), 0);
  // Read after the exit, so it covers the shutdown too. Even a refresh that failed would have
  // logged an attempted line with this text.
  EXPECT_EQ(program.err().find("operation=fx_sync"), std::string::npos) << program.err();
}

TEST(ProgramRateSync, AsksAtStartAndQuittingCancelsTheRequest) {
  VendorStub stub;
  // The answer is held back for 60 s, longer than the 20 s allowed for the exit, so a program that
  // waited for it would fail the test.
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01"), 60s});
  testing::TempDir home;
  ChildProcess program({FERNBOOK_BINARY, "--serve"}, programEnv(home, stub.baseUrl(), std::nullopt),
                       home.path().string());
  // The signal must find a request in flight, or there would be nothing to cancel.
  ASSERT_TRUE(stub.waitForRequests("/api/rates", 1, 20s)) << program.err();

  const auto asked = std::chrono::steady_clock::now();
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(20s), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
  EXPECT_NE(program.err().find("operation=fx_sync outcome=failed retry=true class=canceled"),
            std::string::npos)
      << program.err();
  // The log says retry=true, yet no second request goes out while the program quits.
  EXPECT_EQ(stub.requests("/api/rates"), 1);
}

}  // namespace
}  // namespace fernbook
