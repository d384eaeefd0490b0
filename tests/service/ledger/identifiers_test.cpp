// Operations take new identifiers from the source in their Env, so a test can fix them.
#include <gtest/gtest.h>

#include "service/ledger/accounts.h"
#include "service/ledger/categories.h"
#include "service/ledger/profiles.h"
#include "service/ledger/transactions/transactions.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

TEST(Identifiers, ComeFromTheServicesSource) {
  testing::TestDb db;
  // One counter serves every prefix, so the numbers show how many identifiers were drawn and in
  // which order; one extra draw anywhere shifts all later ones.
  int next = 0;
  service::Env env;
  env.newId = [&](std::string_view prefix) {
    return std::string(prefix) + "_fixed" + std::to_string(++next);
  };

  auto profile = service::Profiles(*db, env).create({"Household", "#7a8aa8", "usd"});
  ASSERT_TRUE(profile.ok()) << profile.error().text();
  EXPECT_EQ(profile->ID, "ws_fixed1");
  service::Accounts accounts(*db, env);
  auto checking = accounts.create({profile->ID, "Checking", "checking", "usd", 0});
  auto savings = accounts.create({profile->ID, "Savings", "savings", "usd", 0});
  ASSERT_TRUE(checking.ok() && savings.ok());
  // The profile takes 1, its default categories 2 to 17, this account 18 and the savings account
  // 19.
  EXPECT_EQ(checking->ID, "a_fixed18");  // after the 16 default categories
  auto leaf = service::Categories(*db, env).create({profile->ID, std::nullopt, "Gifts", "#123"});
  ASSERT_TRUE(leaf.ok());
  EXPECT_EQ(leaf->ID, "c_fixed20");
  // A transfer draws three identifiers: 21 for the link shared by both sides, then 22 and 23 for
  // the two transactions.
  ASSERT_TRUE(service::Transactions(*db, env)
                  .createTransfer({profile->ID, checking->ID, savings->ID, "2024-05-01", -5, 5,
                                   "Move", std::nullopt})
                  .ok());

  // An underscore matches any character in LIKE, hence the escape. The 17 are the 16 defaults and
  // "Gifts".
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories WHERE id LIKE 'c\\_fixed%' ESCAPE '\\'"), 17);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE id IN ('t_fixed22', 't_fixed23') "
                     "AND transfer_id = 'xfer_fixed21'"),
            2);
}

}  // namespace
}  // namespace fernbook
