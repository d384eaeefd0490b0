/*
 * Checks the stored exchange-rate snapshot and the list of currencies in use, each test on its own
 * database. Snapshots go in through the repository and are read back both through it and with
 * plain SQL, which pins the stored text as well as the decoded values.
 */
#include "repo/fx.h"

#include <gtest/gtest.h>

#include "support/test_db.h"

namespace fernbook::repo {
namespace {

using testing::TestDb;

// Only the euro rate varies between snapshots, so the tests can tell which save won by that one
// number.
model::FxSnapshot snapshot(const std::string& date, double eur, const std::string& fetchedAt) {
  return {date, {{"usd", 1}, {"eur", eur}, {"btc", 1.3029434e-05}}, fetchedAt};
}

TEST(FxRepo, NewDatabaseHasNoSnapshot) {
  TestDb db;
  auto got = Fx(*db).snapshot();
  ASSERT_TRUE(got.ok()) << got.error().text();
  // A missing snapshot is a successful result holding no value, not an error.
  EXPECT_FALSE(got->has_value());
}

TEST(FxRepo, SavingTwiceKeepsOneRowWithTheSecondSnapshot) {
  TestDb db;
  Fx fx(*db);
  ASSERT_TRUE(fx.saveSnapshot(snapshot("2026-09-29", 0.9, "2026-09-29T08:00:00Z")).ok());
  ASSERT_TRUE(fx.saveSnapshot(snapshot("2026-09-30", 0.8, "2026-09-30T08:00:00Z")).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM fx_snapshot"), 1);
  auto got = fx.snapshot();
  ASSERT_TRUE(got.ok() && got->has_value());
  EXPECT_EQ((*got)->Date, "2026-09-30");
  EXPECT_EQ((*got)->FetchedAt, "2026-09-30T08:00:00Z");
  // Only the rates are compared here, so the helper's date and fetch time can stay empty.
  EXPECT_EQ((*got)->Rates, snapshot("", 0.8, "").Rates);

  auto row = db->queryRow("SELECT id, rates FROM fx_snapshot");
  ASSERT_TRUE(row.ok());
  EXPECT_EQ(row->integer(0), 1);
  EXPECT_EQ(row->text(1), R"({"btc":1.3029434e-05,"eur":0.8,"usd":1})");
}

TEST(FxRepo, UndecodableStoredRatesAreAnError) {
  TestDb db;
  // Written with plain SQL because saveSnapshot takes a rate map and offers no way to store
  // malformed text.
  ASSERT_TRUE(db->exec("INSERT INTO fx_snapshot (id, date, rates, fetched_at) "
                       "VALUES (1, '2026-09-29', 'not json', '')")
                  .ok());
  EXPECT_FALSE(Fx(*db).snapshot().ok());
}

TEST(FxRepo, CurrenciesInUseAcrossEveryProfileSortedOnce) {
  TestDb db;
  const char* statements[] = {
      "INSERT INTO workspaces (id, name, initials, color, base_currency) VALUES "
      "('w1', 'Home', 'H', '#fff', 'usd'), ('w2', 'Firm', 'F', '#000', 'chf')",
      "INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
      "('a1', 'w1', 'Cash', 'cash', 'eur'), ('a2', 'w2', 'Bank', 'checking', 'usd')",
      "INSERT INTO assets (id, workspace_id, name, currency) VALUES ('s1', 'w1', 'Coins', 'btc')",
      "INSERT INTO categories (id, workspace_id, name, color) VALUES ('c1', 'w1', 'Rent', '#f00')",
      "INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, amount, currency, "
      "starts_on) VALUES ('f1', 'w1', 'one_time', 'Trip', 'c1', 100, 'eur', '2026-10-01')",
  };
  // The order matters for rows that name others by id: workspaces go in first, and the category
  // precedes the expense that uses it.
  for (const char* sql : statements) {
    ASSERT_TRUE(db->exec(sql).ok()) << sql;
  }
  auto codes = Fx(*db).currenciesInUse();
  ASSERT_TRUE(codes.ok()) << codes.error().text();
  // Each source adds a code or a repeat: chf comes only from a base currency and btc only from an
  // asset, while usd and eur each occur twice and must be listed once.
  EXPECT_EQ(*codes, (std::vector<std::string>{"btc", "chf", "eur", "usd"}));
}

}  // namespace
}  // namespace fernbook::repo
