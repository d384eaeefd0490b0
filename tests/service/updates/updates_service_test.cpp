/*
 * Drives the Updates service through the bridge and checks both what the page gets and what the
 * log records. The status test points FERNBOOK_API at a local stub before the bridge is created,
 * then counts the requests that reach it. The download tests replace the command runner with one
 * that records or refuses the command, so no browser opens.
 */
#include <gtest/gtest.h>

#include <regex>

#include "bridge/format_for_frontend.h"
#include "logging/logger.h"
#include "service/opener/system_opener.h"
#include "service/updates/updates.h"
#include "support/bridge_fixture.h"
#include "support/vendor_stub.h"
#include "version/version.h"

namespace fernbook::service {
namespace {

using testing::Bridge;
using testing::StubReply;
using testing::VendorStub;
using Json = model::Json;
using Lines = std::vector<std::string>;

TEST(UpdatesService, StatusAsThePageReadsIt) {
  VendorStub stub;
  stub.reply("/api/releases/latest", StubReply{200, R"({"version":"99.0.0"})"});
  testing::ScopedEnv api("FERNBOOK_API", stub.baseUrl());
  Bridge bridge;

  Json status = bridge.ok("Updates", "GetUpdateStatus", Json::array({false}));
  // The time differs from run to run, so its form is checked and the field removed before the rest
  // is compared as a whole. A missing field gives empty text, which fails the pattern.
  const std::string stamp = status.value("lastSuccessAt", "");
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << status;
  status.erase("lastSuccessAt");
  EXPECT_EQ(status, Json({{"state", "available"},
                          {"available", true},
                          {"currentVersion", version::versionFrom(version::versionText())},
                          {"latestVersion", "99.0.0"}}));
  // Within the hour the cached answer comes back without a request.
  EXPECT_EQ(bridge.ok("Updates", "GetUpdateStatus", Json::array({false}))["state"], "available");
  EXPECT_EQ(stub.requests("/api/releases/latest"), 1);
}

TEST(UpdatesService, DownloadPageOpensTheBuiltInAddressEvenWithAnotherService) {
  testing::ScopedEnv api("FERNBOOK_API", "http://127.0.0.1:9");
  std::vector<std::string> seen;
  ScopedCommandRunner runner([&](const std::vector<std::string>& argv) -> Result<void> {
    seen = argv;
    return {};
  });
  Bridge bridge;
  logging::Capture log;
  EXPECT_EQ(bridge.ok("Updates", "OpenDownloadPage"), nullptr);
  // The address is built from vendorBaseUrl, so the override above must leave no trace in it.
  EXPECT_EQ(seen, (Lines{"xdg-open", version::vendorBaseUrl() + "/download/latest"}));
  // The whole list is compared, so an extra line or a changed order fails too.
  EXPECT_EQ(log.messages(),
            (Lines{"operation=update_download_open outcome=attempted",
                   "operation=update_download_open outcome=succeeded retry=false"}));
}

TEST(UpdatesService, DownloadPageFailuresAreLoggedWithTheirClass) {
  const struct Case {
    Error error;
    const char* klass;
  } cases[] = {
      {Error("exit status 4"), "class=error"},
      {Error("exec: \"xdg-open\": No such file or directory", apperror::Kind::Filesystem),
       "class=filesystem"},
  };
  Bridge bridge;
  for (const auto& c : cases) {
    ScopedCommandRunner runner(
        [&](const std::vector<std::string>&) -> Result<void> { return c.error; });
    // A new capture for each case, so the list holds the three lines of one failure. The error's
    // kind decides the class, and its text goes to the log while the page gets the generic
    // message.
    logging::Capture log;
    EXPECT_EQ(bridge.fails("Updates", "OpenDownloadPage"), bridge::kGenericMessage);
    EXPECT_EQ(
        log.messages(),
        (Lines{"operation=update_download_open outcome=attempted",
               std::string("operation=update_download_open outcome=failed retry=true ") + c.klass,
               "backend call failed: " + c.error.text()}));
  }
}

}  // namespace
}  // namespace fernbook::service
