// Everyone.View through the bridge: every profile's dashboard combined in the application
// base currency.
#include <gtest/gtest.h>

#include "service/views/views_fixture.h"

namespace fernbook {
namespace {

using testing::Json;

// Checks the combined dashboard, which adds up the profiles' figures for a month after converting
// them to the application's base currency. Tests write rates, profiles, accounts and rows through
// the inherited helpers, read the result once with view and compare it with sums worked out by
// hand. Converted figures are mostly compared with a small tolerance because they are
// floating-point products. A call to setting has to come before view, which reads the stored
// value.
class EveryoneView : public testing::ViewsTest {
 protected:
  Json view(int year, int month) {
    return bridge.ok("Everyone", "View", Json::array({year, month}));
  }
  // Changes a setting that is already stored; an UPDATE that matches no row succeeds too, so a
  // mistyped key would go unnoticed. The ASSERT leaves only this helper, not the calling test.
  void setting(const std::string& key, const std::string& value) {
    ASSERT_TRUE(bridge.db().exec("UPDATE settings SET value = ? WHERE key = ?", {value, key}).ok());
  }
};

// eur is worth 1.1 usd; "xyz" has no rate. Household (usd) ends March at 1000 and February
// at 1100; Studio (eur) ends both at 500 eur; Far Away (xyz) has 700 xyz.
TEST_F(EveryoneView, CombinesTheProfilesInTheDisplayCurrency) {
  rates({{"usd", 1}, {"eur", 1 / 1.1}});
  const std::string household = profile("Household", "usd", 0);
  const std::string studio = profile("Studio", "eur", 1);
  const std::string far = profile("Far Away", "xyz", 2);
  const std::string checking = account(household, {.startingBalance = 1100});
  const std::string business = account(studio, {.currency = "eur", .startingBalance = 500});
  account(far, {.currency = "xyz", .startingBalance = 700});
  const std::string homeHousing = rows.category(household, "Housing", std::nullopt, "#111");
  const std::string studioHousing = rows.category(studio, "Housing", std::nullopt, "#222");
  const std::string lowerHousing = rows.category(studio, "housing", std::nullopt, "#333");
  rows.tx({.account = checking, .amount = -100, .date = "2025-03-03", .category = homeHousing});
  rows.tx({.account = business, .amount = -20, .date = "2025-03-04", .category = studioHousing});
  // The two uncategorised incomes cancel the two purchases (-20 + 20 - 10 + 10 = 0), so Studio's
  // net worth stays at 500 eur while its spending and income are 30 eur each.
  rows.tx({.account = business, .amount = 20, .date = "2025-03-05"});
  rows.tx({.account = business, .amount = -10, .date = "2025-03-06", .category = lowerHousing});
  rows.tx({.account = business, .amount = 10, .date = "2025-03-07"});

  const Json e = view(2025, 3);
  EXPECT_EQ(e["base_currency"], "usd");
  EXPECT_NEAR(e["net_worth"].get<double>(), 1000 + 500 * 1.1, 1e-9);
  // March is 1000 + 550 = 1550 and February 1100 + 550 = 1650, so only Household's purchase shows
  // in the change.
  EXPECT_NEAR(e["net_worth_delta"].get<double>(), -100, 1e-9);
  EXPECT_NEAR(e["month_spend"].get<double>(), 100 + 30 * 1.1, 1e-9);
  EXPECT_NEAR(e["month_income"].get<double>(), 30 * 1.1, 1e-9);

  const Json& perProfile = e["per_profile"];
  ASSERT_EQ(perProfile.size(), 3u);
  EXPECT_EQ(perProfile[0]["profile"]["id"], household);
  EXPECT_EQ(perProfile[0]["net_worth"], 1000.0);
  EXPECT_NEAR(perProfile[1]["net_worth"].get<double>(), 550, 1e-9);
  EXPECT_EQ(perProfile[2]["profile"]["name"], "Far Away");
  // A profile whose currency has no rate stays in the list but adds 0 to the total.
  EXPECT_EQ(perProfile[2]["net_worth"], 0.0);  // its own dashboard says 700

  std::map<std::string, Json> byName;
  for (const Json& c : e["spend_by_category"]) {
    byName[c["name"]] = c;
  }
  ASSERT_EQ(byName.size(), 2u);
  // Entries merge across profiles by exact name: 100 usd and 20 eur make 122 under "Housing",
  // while "housing" differs in case and keeps its own 10 eur, or 11 usd.
  EXPECT_NEAR(byName["Housing"]["amount"].get<double>(), 100 + 20 * 1.1, 1e-9);
  EXPECT_EQ(byName["Housing"]["category_id"], studioHousing);  // the last profile's wins
  EXPECT_EQ(byName["Housing"]["color"], "#222");
  EXPECT_EQ(byName["Housing"]["budget"], 0.0);
  EXPECT_TRUE(byName["Housing"]["transactions"].is_null());
  EXPECT_NEAR(byName["housing"]["amount"].get<double>(), 11, 1e-9);

  const Json& history = e["history"];
  ASSERT_EQ(history.size(), 12u);
  EXPECT_EQ(history[0]["month"], "Apr '24");
  // Index 11 is the month asked for, so 10 is February.
  EXPECT_NEAR(history[10]["net"].get<double>(), 1100 + 550, 1e-9);
  EXPECT_NEAR(history[11]["net"].get<double>(), e["net_worth"].get<double>(), 1e-9);
}

// Spending without a category counts in the combined spending, and in an entry keyed by its id
// that never merges by name with a user's own category called "Uncategorized": that stays an
// entry of its own amount.
TEST_F(EveryoneView, UncategorisedSpendingStaysApartFromACategoryOfThatName) {
  rates({{"usd", 1}, {"eur", 0.5}});
  const std::string household = profile("Household", "usd", 0);
  const std::string studio = profile("Studio", "eur", 1);
  const std::string checking = account(household, {.startingBalance = 1000});
  const std::string business = account(studio, {.currency = "eur", .startingBalance = 500});
  const std::string named = rows.category(household, "Uncategorized", std::nullopt, "#444");
  rows.tx({.account = checking, .amount = -15, .date = "2025-03-03", .category = named});
  rows.tx({.account = checking, .amount = -40, .date = "2025-03-04"});
  rows.tx({.account = business, .amount = -10, .date = "2025-03-05"});

  const Json e = view(2025, 3);
  EXPECT_NEAR(e["month_spend"].get<double>(), 15 + 40 + 20, 1e-9);
  const Json& byCategory = e["spend_by_category"];
  ASSERT_EQ(byCategory.size(), 2u);
  // The user's category comes first although 15 is less than 60: the uncategorised entry stands
  // last whatever its amount.
  EXPECT_EQ(byCategory[0]["category_id"], named);
  EXPECT_EQ(byCategory[0]["amount"], 15.0);
  // The two entries share a name, so only the id tells them apart. Both profiles' uncategorised
  // rows meet under this one id: 40 usd plus 10 eur at 2 usd each.
  EXPECT_EQ(byCategory[1]["category_id"], "uncategorized");
  EXPECT_EQ(byCategory[1]["name"], "Uncategorized");
  EXPECT_EQ(byCategory[1]["amount"], 40.0 + 20);
}

TEST_F(EveryoneView, WithoutProfilesEverythingIsEmpty) {
  const Json e = view(2025, 3);
  EXPECT_EQ(e["net_worth"], 0.0);
  EXPECT_EQ(e["net_worth_delta"], 0.0);
  // With no profiles the categories are an empty array, while the profile list and the history are
  // null.
  EXPECT_EQ(e["spend_by_category"], Json::array());
  EXPECT_TRUE(e["per_profile"].is_null());
  EXPECT_TRUE(e["history"].is_null());
}

TEST_F(EveryoneView, AnEmptyBaseCurrencySettingShowsUsDollars) {
  rates({{"usd", 1}, {"eur", 0.5}});
  // The only profile is in eur, so a result in usd cannot have come from the profile's own
  // currency; 10 eur at 2 usd each make 20.
  account(profile("Studio", "eur"), {.currency = "eur", .startingBalance = 10});
  setting("base_currency", "");
  const Json e = view(2025, 3);
  EXPECT_EQ(e["base_currency"], "usd");
  EXPECT_EQ(e["net_worth"], 20.0);
}

}  // namespace
}  // namespace fernbook
