/*
 * Checks how planned expenses are saved, listed and deleted, first on the service itself over a
 * test database and then through the bridge with JSON arguments. An empty id makes a save insert a
 * row under a new "fe_" id, and a given id makes it update that row; what the save returns is the
 * stored record, after its schedule has been normalised. Service errors carry the failed step and
 * the record's ids, while the bridge replaces them with one generic message.
 */
#include "service/budget/future_expenses.h"

#include <gtest/gtest.h>

#include "bridge/format_for_frontend.h"
#include "support/bridge_fixture.h"
#include "support/ledger_rows.h"
#include "support/planned_expenses.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using service::SaveFutureExpenseInput;
using testing::Bridge;
using Json = model::Json;

// Declaration order matters here: `db` comes first because `rows` and `expenses` are built on it,
// and `category` needs `profile`.
class FutureExpensesTest : public ::testing::Test {
 protected:
  testing::TestDb db;
  testing::LedgerRows rows{*db};
  service::FutureExpenses expenses{*db, {}};
  std::string profile = rows.profile();
  std::string category = rows.category(profile, "Rent");

  // Builds an insert, as the id is empty, in which only the three schedule fields vary. The values
  // are positional and several neighbours are strings, so two swapped ones would still compile;
  // keep them in the order of the struct's fields.
  SaveFutureExpenseInput input(const char* kind, std::optional<std::string> cadence,
                               int64_t interval) {
    return {"",       profile,      kind, "Rent", category, 950.5, "eur", std::move(cadence),
            interval, "2025-01-31", true};
  }
};

// Kind decides first: a one-time expense loses its cadence and gets interval 1, whatever was sent.
// For a recurring one, an interval below 1 becomes 1 and the cadence is kept unchecked, so
// "fortnightly" is stored even though recurrence later treats it as monthly.
TEST_F(FutureExpensesTest, SaveNormalisesTheScheduleAndStoresTheRestAsSent) {
  struct Case {
    const char* name;
    SaveFutureExpenseInput in;
    std::optional<std::string> cadence;
    int64_t interval;
  };
  const Case cases[] = {
      {"one-time drops its cadence and interval", input("one_time", "weekly", 4), std::nullopt, 1},
      {"a recurring schedule is kept", input("recurring", "weekly", 2), "weekly", 2},
      {"interval 0 becomes 1", input("recurring", "monthly", 0), "monthly", 1},
      {"interval -2 becomes 1", input("recurring", "daily", -2), "daily", 1},
      {"an unknown cadence is stored as sent", input("recurring", "fortnightly", 3), "fortnightly",
       3},
  };
  for (const auto& c : cases) {
    auto saved = expenses.save(c.in);
    ASSERT_TRUE(saved.ok()) << c.name << ": " << saved.error().text();
    // `rfind` with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(saved->ID.rfind("fe_", 0), 0u) << c.name;
    EXPECT_EQ(saved->Cadence, c.cadence) << c.name;
    EXPECT_EQ(saved->Interval, c.interval) << c.name;
    EXPECT_EQ(saved->Kind, c.in.Kind) << c.name;
    EXPECT_EQ(saved->ProfileId, profile) << c.name;
    EXPECT_EQ(saved->Amount, 950.5) << c.name;
    EXPECT_EQ(saved->Currency, "eur") << c.name;
    EXPECT_EQ(saved->StartsOn, "2025-01-31") << c.name;
    EXPECT_TRUE(saved->Estimated) << c.name;
  }
}

// The change asks for another profile along with new values, and the expense must stay in the
// profile it was created in. Turning it into a one-time expense also drops the "monthly" and 3
// sent with it.
TEST_F(FutureExpensesTest, SaveWithAnIdUpdatesEverythingButTheProfile) {
  auto first = expenses.save(input("recurring", "monthly", 1));
  ASSERT_TRUE(first.ok());
  const auto other = rows.profile("Other books");
  const auto fun = rows.category(profile, "Fun");
  SaveFutureExpenseInput change{first->ID, other,     "one_time", "Concert",    fun,  80,
                                "usd",     "monthly", 3,          "2025-06-01", false};
  auto updated = expenses.save(change);
  ASSERT_TRUE(updated.ok()) << updated.error().text();
  EXPECT_EQ(updated->ProfileId, profile);
  EXPECT_EQ(updated->Name, "Concert");
  EXPECT_EQ(updated->CategoryId, fun);
  EXPECT_EQ(updated->Cadence, std::nullopt);
  EXPECT_EQ(updated->Interval, 1);
  EXPECT_FALSE(updated->Estimated);
  // Still one row, so the second save changed the first record and did not add another.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM future_expenses"), 1);
}

TEST_F(FutureExpensesTest, SaveFailuresNameTheStepAndTheRecord) {
  auto missingCategory = input("recurring", "monthly", 1);
  // Breaks the foreign key on the category, so the insert itself fails.
  missingCategory.CategoryId = "c_missing";
  auto inserted = expenses.save(missingCategory);
  ASSERT_FALSE(inserted.ok());
  const std::string text = inserted.error().text();
  // The new id is not known in advance. The text is therefore checked in two pieces, up to "fe_"
  // and then from the quote that closes the id.
  EXPECT_EQ(text.rfind("insert planned expense: expense_id=\"fe_", 0), 0u) << text;
  EXPECT_NE(
      text.find("\" profile_id=\"" + profile + "\" category_id=\"c_missing\" kind=\"recurring\": "),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("FOREIGN KEY"), std::string::npos) << text;

  auto unknown = input("one_time", std::nullopt, 1);
  // Updating an id that matches no row is no error in itself; the save fails at the next step,
  // when it reads the record back and finds none.
  unknown.ID = "fe_missing";
  auto readBack = expenses.save(unknown);
  ASSERT_FALSE(readBack.ok());
  EXPECT_EQ(readBack.error().text(),
            "read back planned expense: expense_id=\"fe_missing\" profile_id=\"" + profile +
                "\" category_id=\"" + category +
                "\" kind=\"one_time\": sql: no rows in result set");
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM future_expenses"), 0);
}

TEST(FutureExpensesBridge, ListSaveAndDeleteAsThePageCallsThem) {
  Bridge bridge;
  testing::LedgerRows rows{bridge.db()};
  const auto profile = rows.profile();
  const auto category = rows.category(profile, "Rent");
  // Interval 0 is sent to show that the normalising also applies to calls through the bridge.
  auto save = [&](const char* name, const char* startsOn) {
    return testing::savePlan(bridge, {.profile = profile,
                                      .category = category,
                                      .name = name,
                                      .cadence = nullptr,
                                      .amount = 12.5,
                                      .interval = 0,
                                      .startsOn = startsOn});
  };
  // The later expense is saved first, so the list has to be sorted to pass.
  const Json later = save("Later", "2025-09-01");
  const Json sooner = save("Sooner", "2025-02-01");
  EXPECT_EQ(later["interval"], 1);
  EXPECT_EQ(later["cadence"], nullptr);
  EXPECT_EQ(later["estimated"], false);

  const Json listed = bridge.ok("FutureExpenses", "ListByProfile", Json::array({profile}));
  ASSERT_EQ(listed.size(), 2u);
  // Compares whole objects: a listed expense must equal what its save returned in every field.
  EXPECT_EQ(listed[0], sooner);  // by start date
  EXPECT_EQ(listed[1], later);

  EXPECT_EQ(bridge.ok("FutureExpenses", "Delete", Json::array({sooner["id"]})), nullptr);
  // Deleting an id that does not exist succeeds with null just like a real delete, so repeating a
  // delete does no harm. The count below shows that the other expense is untouched.
  EXPECT_EQ(bridge.ok("FutureExpenses", "Delete", Json::array({"fe_missing"})), nullptr);
  EXPECT_EQ(bridge.ok("FutureExpenses", "ListByProfile", Json::array({profile})).size(), 1u);
  // A profile without expenses, even one that does not exist, lists as null and not as an empty
  // array or an error.
  EXPECT_EQ(bridge.ok("FutureExpenses", "ListByProfile", Json::array({"ws_none"})), nullptr);

  // A copy of a saved expense, so the id is the one thing wrong with it.
  Json unknown = later;
  unknown["id"] = "fe_missing";
  EXPECT_EQ(bridge.fails("FutureExpenses", "Save", Json::array({unknown})),
            bridge::kGenericMessage);
}

}  // namespace
}  // namespace fernbook
