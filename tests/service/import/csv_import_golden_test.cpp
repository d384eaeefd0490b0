// The six real-shaped bank exports through the bridge: detection's mapping saved as the
// account's, then each file committed twice. The counts are those of <file>.expected.json; the
// second commit inserts nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/bridge_fixture.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::Bridge;
using Json = model::Json;

TEST(CsvImportGolden, EachStatementCommitsOnceAndThenOnlySkips) {
  Bridge bridge;
  const std::string profile = testing::onboard(bridge).profile;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(FERNBOOK_TEST_DATA) / "statements")) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.ends_with(".expected.json")) {
      continue;
    }
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const Json expected = Json::parse(std::ifstream(path + ".expected.json"));
    const std::string account = bridge.ok("Accounts", "Create",
                                          Json::array({{{"profile_id", profile},
                                                        {"name", entry.path().filename()},
                                                        {"type", "checking"},
                                                        {"currency", "eur"}}}))["id"];
    const Json defaults =
        model::Codec<model::ImportConfig>::encode(testing::importFormDefaults(account));
    const Json mapping = bridge.ok("CsvImport", "Autodetect", Json::array({path, defaults}));
    Json expectedMapping = expected["mapping"];
    expectedMapping["account_id"] = account;
    EXPECT_EQ(mapping, expectedMapping);
    bridge.ok("CsvImport", "SaveConfig", Json::array({mapping}));
    // Each commit is a batch of its own; its id is made anew each time.
    for (const char* commit : {"commit", "recommit"}) {
      Json result = bridge.ok("CsvImport", "Commit", Json::array({account, path}));
      EXPECT_TRUE(result["import_id"].is_string()) << result;
      result.erase("import_id");
      EXPECT_EQ(result, expected[commit]);
    }
    const Json sum = *db::scalarInt(
        bridge.db(), "SELECT COUNT(*) FROM transactions WHERE account_id = ? AND reviewed = 0",
        {account});
    EXPECT_EQ(sum, expected["parsed"]);
    const Json balance = bridge.ok("Accounts", "Get", Json::array({account}))["balance"];
    EXPECT_NEAR(balance.get<double>(), expected["amount_total"].get<double>(), 0.005);
  }
  EXPECT_EQ(files, 6);
}

}  // namespace
}  // namespace fernbook
