// The ledger's operations called through the bridge exactly as the page calls them.
#include <gtest/gtest.h>

#include "bridge/format_for_frontend.h"
#include "support/bridge_fixture.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using testing::Bridge;
using Json = model::Json;

// Calls services by name with JSON arguments, the way the page does, and checks the replies
// together with what is left in the database. The tests start from onboard(), which supplies the
// profile and account ids that later requests need. From there bridge.ok yields the result for
// further checks, bridge.fails yields the message shown to the page, and bridge.call gives the raw
// reply. Steps within a test build on each other, since they work on the same database, and direct
// SQL serves to count rows or to set up a state.
constexpr const char* kGeneric = bridge::kGenericMessage;

class LedgerBridge : public ::testing::Test {
 protected:
  Bridge bridge;

  // Onboards a profile with one account; returns {profile id, account id}.
  testing::Onboarded onboard() {
    // The tests lean on both values: the currency is sent in capitals to see it come back as
    // "usd", and the balance of 100 is the base for the later adjustment.
    return testing::onboard(bridge, {.baseCurrency = "USD", .startingBalance = 100});
  }

  // The result is dereferenced directly, so sql has to be a valid query that yields a number.
  int64_t count(const std::string& sql) { return *db::scalarInt(bridge.db(), sql); }

  // Reads the list anew on every call, so categories created or changed earlier in the test are
  // seen. The first match wins. Without a match the failure is recorded but does not stop the
  // test, and the caller receives a null Json.
  Json categoryNamed(const std::string& profile, const std::string& name) {
    for (const Json& c : bridge.ok("Categories", "ListByProfile", Json::array({profile}))) {
      if (c["name"] == name) {
        return c;
      }
    }
    ADD_FAILURE() << "no category " << name;
    return nullptr;
  }
};

TEST_F(LedgerBridge, OnboardingThenBootstrapShowsTheNewProfile) {
  const auto [profile, account] = onboard();
  const Json boot = bridge.ok("App", "Bootstrap");
  EXPECT_EQ(boot["onboarded"], true);
  EXPECT_EQ(boot["active_profile_id"], profile);
  ASSERT_EQ(boot["profiles"].size(), 1u);
  EXPECT_EQ(boot["profiles"][0]["initials"], "JD");
  EXPECT_EQ(boot["profiles"][0]["base_currency"], "usd");
  EXPECT_EQ(bridge.ok("Categories", "ListByProfile", Json::array({profile})).size(), 16u);
  const Json accounts = bridge.ok("Accounts", "ListByProfile", Json::array({profile}));
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]["id"], account);
  // No transaction exists yet, so the balance is the starting balance alone.
  EXPECT_EQ(accounts[0]["balance"], 100.0);
}

TEST_F(LedgerBridge, AccountsAndAssetsRoundTrip) {
  const auto [profile, account] = onboard();
  const Json card = bridge.ok("Accounts", "Create",
                              Json::array({{{"profile_id", profile},
                                            {"name", "Visa"},
                                            {"type", "credit_card"},
                                            {"currency", "usd"},
                                            {"starting_balance", -250.75}}}));
  // A card may start below zero. The value has an exact binary form, so comparing with plain
  // equality is sound here.
  EXPECT_EQ(card["balance"], -250.75);
  EXPECT_EQ(card["archived"], false);
  EXPECT_EQ(card["sort_order"], 0);
  const Json archived = bridge.ok("Accounts", "SetArchived", Json::array({card["id"], true}));
  EXPECT_EQ(archived["archived"], true);
  // The request leaves out the archived flag on purpose: the card was archived just before, and an
  // update must not quietly bring it back.
  const Json updated = bridge.ok("Accounts", "Update",
                                 Json::array({{{"id", card["id"]},
                                               {"name", "Visa Gold"},
                                               {"type", "credit_card"},
                                               {"currency", "eur"},
                                               {"starting_balance", 0}}}));
  EXPECT_EQ(updated["name"], "Visa Gold");
  EXPECT_EQ(updated["archived"], true);

  const Json asset = bridge.ok(
      "Assets", "Create",
      Json::array(
          {{{"profile_id", profile}, {"name", "Flat"}, {"value", 250000}, {"currency", "eur"}}}));
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the id begins with "as_".
  EXPECT_EQ(asset["id"].get<std::string>().rfind("as_", 0), 0u);
  const Json changed = bridge.ok("Assets", "Update",
                                 Json::array({{{"id", asset["id"]},
                                               {"name", "Flat in town"},
                                               {"value", 260000},
                                               {"currency", "eur"}}}));
  // The update request names no profile, so this value has to come from the stored asset.
  EXPECT_EQ(changed["profile_id"], profile);
  EXPECT_EQ(changed["value"], 260000.0);
  bridge.ok("Assets", "Delete", Json::array({asset["id"]}));
  // The deleted asset was the only one, and an empty list reaches the page as null, not as an
  // empty array.
  EXPECT_TRUE(bridge.ok("Assets", "ListByProfile", Json::array({profile})).is_null());
}

TEST_F(LedgerBridge, UnknownIdsGiveTheGenericMessageAndWriteNothing) {
  const auto [profile, account] = onboard();
  // Taken after onboarding, so that the profile, account and categories it created are part of the
  // base. The same sum is compared after the failing calls.
  const int64_t rowsBefore = count(
      "SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM assets) + "
      "(SELECT COUNT(*) FROM categories) + (SELECT COUNT(*) FROM transactions) + "
      "(SELECT COUNT(*) FROM workspaces)");
  struct Case {
    const char* service;
    const char* method;
    Json args;
  };
  // Transaction requests carry the real account, which leaves the unknown transaction or profile
  // id as the reason to fail.
  const Case cases[] = {
      {"Accounts", "Get", Json::array({"a_missing"})},
      {"Accounts", "Update",
       Json::array({{{"id", "a_missing"},
                     {"name", "X"},
                     {"type", "cash"},
                     {"currency", "usd"},
                     {"starting_balance", 1}}})},
      {"Accounts", "SetArchived", Json::array({"a_missing", true})},
      {"Assets", "Update",
       Json::array({{{"id", "as_missing"}, {"name", "X"}, {"value", 1}, {"currency", "usd"}}})},
      {"Profiles", "Get", Json::array({"ws_missing"})},
      {"Profiles", "Update",
       Json::array(
           {{{"id", "ws_missing"}, {"name", "X"}, {"color", "#000"}, {"base_currency", "usd"}}})},
      {"Categories", "Update",
       Json::array(
           {{{"id", "c_missing"}, {"parent_id", nullptr}, {"name", "X"}, {"color", "#000"}}})},
      {"Categories", "Delete", Json::array({"c_missing"})},
      {"Categories", "PreviewAddChild", Json::array({"c_missing"})},
      {"Transactions", "Get", Json::array({"t_missing"})},
      {"Transactions", "Delete", Json::array({"t_missing"})},
      {"Transactions", "Update",
       Json::array({{{"id", "t_missing"},
                     {"account_id", account},
                     {"date", "2024-01-01"},
                     {"amount", 1},
                     {"description", "x"}}})},
      // A profile that does not exist fails on its foreign key.
      {"Accounts", "Create",
       Json::array({{{"profile_id", "ws_missing"},
                     {"name", "X"},
                     {"type", "cash"},
                     {"currency", "usd"},
                     {"starting_balance", 0}}})},
      {"Assets", "Create",
       Json::array(
           {{{"profile_id", "ws_missing"}, {"name", "X"}, {"value", 1}, {"currency", "usd"}}})},
      {"Categories", "Create",
       Json::array({{{"profile_id", "ws_missing"}, {"name", "X"}, {"color", "#000"}}})},
      {"Transactions", "Create",
       Json::array({{{"profile_id", "ws_missing"},
                     {"account_id", account},
                     {"date", "2024-01-01"},
                     {"amount", -1},
                     {"description", "x"}}})},
  };
  for (const auto& c : cases) {
    // Comparing with the one generic text also shows that no database message, such as that of a
    // failed foreign key, gets through to the page. The streamed names tell which case broke.
    EXPECT_EQ(bridge.fails(c.service, c.method, c.args), kGeneric) << c.service << "." << c.method;
  }
  EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM assets) + "
                  "(SELECT COUNT(*) FROM categories) + (SELECT COUNT(*) FROM transactions) + "
                  "(SELECT COUNT(*) FROM workspaces)"),
            rowsBefore);
  // Deleting what does not exist is no failure.
  bridge.ok("Accounts", "Delete", Json::array({"a_missing"}));
  bridge.ok("Profiles", "Delete", Json::array({"ws_missing"}));
}

// The order matters: the transaction must be on Groceries before the child is added, and Organic
// must still exist when it serves as the forbidden target of the move.
TEST_F(LedgerBridge, CategoryTreeThroughThePage) {
  const auto [profile, account] = onboard();
  const Json groceries = categoryNamed(profile, "Groceries");
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2024-05-01"},
                          {"amount", -42},
                          {"description", "Market"},
                          {"category_id", groceries["id"]},
                          {"party", nullptr}}}));
  const Json preview = bridge.ok("Categories", "PreviewAddChild", Json::array({groceries["id"]}));
  // The whole object is compared, so a missing, extra or renamed key fails as well. The single
  // transaction created above is what gives a count of 1 and the need to confirm.
  EXPECT_EQ(preview, Json({{"needs_confirm", true},
                           {"parent_name", "Groceries"},
                           {"transaction_count", 1},
                           {"has_budget", false},
                           {"future_expense_count", 0}}));
  const Json organic = bridge.ok("Categories", "Create",
                                 Json::array({{{"profile_id", profile},
                                               {"parent_id", groceries["id"]},
                                               {"name", "Organic"},
                                               {"color", "#7aa89a"}}}));
  EXPECT_EQ(organic["parent_id"], groceries["id"]);
  EXPECT_EQ(organic["system_other"], false);
  // The test never creates this category: adding Organic under Groceries, which already had a
  // transaction, brought it about. It is marked as the system's own, while Organic is not.
  const Json other = categoryNamed(profile, "Other");
  EXPECT_EQ(other["system_other"], true);
  EXPECT_EQ(other["parent_id"], groceries["id"]);

  // A top-level category has a null parent, never an empty text.
  EXPECT_TRUE(categoryNamed(profile, "Housing")["parent_id"].is_null());

  const Json food = categoryNamed(profile, "Food & Drink");
  // Organic lies under Groceries, which lies under Food & Drink, so this move would close a loop.
  // The page gets the specific reason here, not the generic message.
  EXPECT_EQ(bridge.fails("Categories", "Update",
                         Json::array({{{"id", food["id"]},
                                       {"parent_id", organic["id"]},
                                       {"name", "Food & Drink"},
                                       {"color", "#7aa89a"}}})),
            "cannot move a category under itself or one of its descendants");

  bridge.ok("Categories", "Delete", Json::array({organic["id"]}));
  const Json folded = bridge.ok("Categories", "PreviewAddChild", Json::array({groceries["id"]}));
  // With Organic gone, the Market transaction must count for Groceries as it did before the child
  // was added, so adding and deleting a child loses nothing.
  EXPECT_EQ(folded["transaction_count"], 1);
}

TEST_F(LedgerBridge, TransactionsThroughThePage) {
  const auto [profile, account] = onboard();
  const Json created = bridge.ok("Transactions", "Create",
                                 Json::array({{{"profile_id", profile},
                                               {"account_id", account},
                                               {"date", "2024-05-01"},
                                               {"amount", -12.5},
                                               {"description", "Lunch"}}}));
  // Category and party were left out of the request, and come back as null rather than as empty
  // texts.
  EXPECT_TRUE(created["category_id"].is_null());
  EXPECT_TRUE(created["party"].is_null());
  EXPECT_EQ(created["reviewed"], true);

  const Json meta = bridge.ok("Transactions", "Get", Json::array({created["id"]}));
  EXPECT_EQ(meta["id"], created["id"]);  // the transaction's own keys at the top level
  EXPECT_EQ(meta["amount"], -12.5);
  EXPECT_EQ(meta["account_name"], "Checking");
  // The missing category shows up in two ways: its id is null, but its name is an empty text.
  EXPECT_EQ(meta["category_name"], "");
  EXPECT_EQ(meta["transfer_amount"], 0.0);
  EXPECT_TRUE(meta["transfer_category_id"].is_null());
  EXPECT_TRUE(meta["splits"].is_null());

  // The description is "Lunch", so this hit comes from the amount: "12.5" finds the stored -12.5
  // without its sign. The 0 in third place does not mean zero rows, as one row is returned.
  const Json found =
      bridge.ok("Transactions", "ListByAccount", Json::array({account, "12.5", 0, 0}));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(bridge.ok("Transactions", "ListByAccount", Json::array({account, "dinner", 50, 0}))
                  .is_null());
  // A NUL byte the page sends in the search box is searched, not a failure of the index.
  for (const std::string& text : {std::string("12.5\0", 5), std::string("din\0ner", 7)}) {
    // The explicit lengths in the list above keep the NUL inside the string, once at the end and
    // once in the middle; without them the text would stop before it. The raw call is used because
    // only success matters here, not what is found.
    const auto reply =
        bridge.call("Transactions", "ListByAccount", Json::array({account, text, 0, 0}));
    EXPECT_EQ(reply.status, 200);
    // A reply without an "ok" field counts as a failure, because false is the default.
    EXPECT_EQ(reply.body.value("ok", false), true) << reply.text;
  }

  const Json adjustment = bridge.ok("Transactions", "CreateBalanceAdjustment",
                                    Json::array({{{"profile_id", profile},
                                                  {"account_id", account},
                                                  {"date", "2024-06-01"},
                                                  {"new_balance", 100},
                                                  {"description", ""}}}));
  EXPECT_EQ(adjustment["kind"], "adjustment");
  // The lunch brought the balance from 100 down to 87.5, so reaching the requested 100 takes an
  // adjustment of 12.5.
  EXPECT_EQ(adjustment["amount"], 12.5);

  // A split part cannot be deleted on its own.
  ASSERT_TRUE(bridge.db()
                  .exec("UPDATE transactions SET kind = 'split_parent' WHERE id = ?",
                        {created["id"].get<std::string>()})
                  .ok());
  // The split is built directly in the database: the lunch has just been turned into the parent,
  // and this row becomes its one part by pointing to it.
  ASSERT_TRUE(bridge.db()
                  .exec("INSERT INTO transactions (id, workspace_id, account_id, date, amount, "
                        "parent_transaction_id) VALUES ('t_part', ?, ?, '2024-05-01', -12.5, ?)",
                        {profile, account, created["id"].get<std::string>()})
                  .ok());
  EXPECT_EQ(bridge.fails("Transactions", "Delete", Json::array({"t_part"})),
            "cannot delete a single split part; edit or unsplit the transaction instead");
  // Deleting the parent has to take the part along. The adjustment made earlier stays, which is
  // why the count below leaves that kind out.
  bridge.ok("Transactions", "Delete", Json::array({created["id"]}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE kind != 'adjustment'"), 0);
}

}  // namespace
}  // namespace fernbook
