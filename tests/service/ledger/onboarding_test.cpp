/*
 * Checks that Onboarding::complete creates a profile, its default categories and a first account
 * as one unit, and records in the settings that onboarding is done and which profile was last
 * active. One test follows a successful run through the returned value and the tables; the other
 * blocks the account insert and then retries.
 */
#include "service/ledger/onboarding.h"

#include <gtest/gtest.h>

#include "repo/settings.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::TestDb;

// The spaces around the name and the upper-case currency are deliberate: they must come back as
// "Jane Doe" and "eur".
const service::OnboardingInput kInput{{" Jane Doe ", "#7a8aa8", "EUR"},
                                      {"Main account", "checking", "eur", 1250.5}};

TEST(OnboardingService, CompleteCreatesProfileTreeAndAccountAndRecordsTheChoice) {
  TestDb db;
  service::Onboarding onboarding(*db, {});
  auto done = onboarding.complete(kInput);
  ASSERT_TRUE(done.ok()) << done.error().text();
  EXPECT_EQ(done->Profile.Name, "Jane Doe");
  EXPECT_EQ(done->Profile.BaseCurrency, "eur");
  EXPECT_EQ(done->Account.ProfileId, done->Profile.ID);
  EXPECT_DOUBLE_EQ(done->Account.Balance, 1250.5);

  EXPECT_EQ(db.count("SELECT COUNT(*) FROM workspaces"), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE workspace_id = ?", {done->Profile.ID}),
            16);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM accounts WHERE workspace_id = ?", {done->Profile.ID}),
            1);
  repo::Settings settings(*db);
  EXPECT_EQ(*settings.get("onboarded"), "true");
  EXPECT_EQ(*settings.get("last_active_workspace"), done->Profile.ID);
}

TEST(OnboardingService, AFailureLeavesNothingAndARetryMakesOneProfile) {
  TestDb db;
  service::Onboarding onboarding(*db, {});
  // RAISE(ABORT) undoes only the insert that fired it, so the empty tables below depend on
  // complete() rolling back its earlier writes.
  ASSERT_TRUE(db->exec("CREATE TRIGGER no_accounts BEFORE INSERT ON accounts "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .ok());
  EXPECT_FALSE(onboarding.complete(kInput).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM workspaces"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories"), 0);
  // Both settings must still read as they do before onboarding.
  EXPECT_EQ(*repo::Settings(*db).get("onboarded"), "false");
  EXPECT_EQ(*repo::Settings(*db).get("last_active_workspace"), "");

  ASSERT_TRUE(db->exec("DROP TRIGGER no_accounts").ok());
  ASSERT_TRUE(onboarding.complete(kInput).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM workspaces"), 1);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM accounts"), 1);
}

}  // namespace
}  // namespace fernbook
