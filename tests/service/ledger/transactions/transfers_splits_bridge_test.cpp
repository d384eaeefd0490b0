// Transfers, splits, category suggestion and the party list called through the bridge exactly
// as the page calls them, with every public message checked word for word.
#include <gtest/gtest.h>

#include "bridge/format_for_frontend.h"
#include "support/bridge_fixture.h"
#include "support/ledger_invariants.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using testing::Bridge;
using testing::dumpTransactions;
using testing::expectSoundLedger;
using Json = model::Json;

// Sets up one profile with a euro checking account and a dollar savings account, so the two legs
// of a transfer can have different sizes, such as -100 and 108.5. The tests send JSON arguments
// through `Bridge`: `ok` gives the result of a call expected to succeed, `fails` the public
// message of one expected to be refused. Where a result is not enough, they look into the same
// database through `bridge.db()`, either row by row, as a dump, or with the ledger invariants.
class LedgerLinksBridge : public ::testing::Test {
 protected:
  Bridge bridge;
  std::string profile;
  std::string checking;
  std::string savings;

  // `savings` has to come last, because `account` sends `profile`, which is empty until the
  // onboarding ids have been copied.
  void SetUp() override {
    const auto ids = testing::onboard(bridge, {.accountCurrency = "eur"});
    profile = ids.profile;
    checking = ids.account;
    savings = account("Savings");
  }

  // The type and the dollar currency are fixed whatever the name, so an account made here differs
  // in currency from `checking`.
  std::string account(const std::string& name) {
    return bridge.ok("Accounts", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"name", name},
                                   {"type", "savings"},
                                   {"currency", "usd"},
                                   {"starting_balance", 0}}}))["id"];
  }

  // Party and category default to JSON null, which is sent as an explicit null and not left out.
  // Rows that keep the default date share one day, so two of them with opposite amounts in
  // different accounts can be matched as a transfer.
  std::string create(const std::string& account, double amount, const Json& party = nullptr,
                     const std::string& description = "Row", const Json& category = nullptr,
                     const std::string& date = "2024-05-10") {
    return bridge.ok("Transactions", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"account_id", account},
                                   {"date", date},
                                   {"amount", amount},
                                   {"description", description},
                                   {"category_id", category},
                                   {"party", party}}}))["id"];
  }

  std::string category(const std::string& name) {
    for (const Json& c : bridge.ok("Categories", "ListByProfile", Json::array({profile}))) {
      if (c["name"] == name) {
        return c["id"];
      }
    }
    // The failure is recorded without stopping the test, so the caller goes on with an empty id
    // and its later checks may fail as well.
    ADD_FAILURE() << "no category " << name;
    return {};
  }

  // Both amounts are positive here: an update takes the size of the outgoing amount and stores it
  // negated. Tests that care about the amounts overwrite them in the returned object.
  Json transferPayload(const std::string& transferId) {
    return {{"transfer_id", transferId}, {"from_account_id", checking},
            {"to_account_id", savings},  {"date", "2024-05-11"},
            {"from_amount", 5},          {"to_amount", 5},
            {"description", "x"},        {"category_id", nullptr}};
  }

  // The amounts keep their sign, so the parts of an expense of -20 are given as, for example, -10
  // and -10.
  static Json parts(std::initializer_list<double> amounts) {
    Json out = Json::array();
    for (double a : amounts) {
      out.push_back({{"amount", a}, {"description", ""}});  // no category: left out
    }
    return out;
  }
};

// The setup builds one row for each state that a refusal depends on: a leg without its partner,
// two plain rows in the same account, and a split with a linked part. The cases then differ from
// an acceptable call in the one point named by their message.
TEST_F(LedgerLinksBridge, EveryPublicMessageWordForWordAndNothingWritten) {
  // A transfer whose other leg went with its account.
  const std::string third = account("Third");
  // Deleting "Third" further down removes its leg, while the -5 leg in `checking` keeps its
  // transfer id. That leaves a transfer with a single row.
  bridge.ok("Transactions", "CreateTransfer",
            Json::array({{{"profile_id", profile},
                          {"from_account_id", checking},
                          {"to_account_id", third},
                          {"date", "2024-05-10"},
                          {"from_amount", -5},
                          {"to_amount", 5},
                          {"description", "Lone"},
                          {"category_id", nullptr}}}));
  const std::string lone =
      bridge.ok("Transactions", "ListByAccount", Json::array({checking, "Lone", 0, 0}))[0]["id"];
  const std::string loneTransfer =
      bridge.ok("Transactions", "Get", Json::array({lone}))["transfer_id"];
  bridge.ok("Accounts", "Delete", Json::array({third}));

  const std::string a = create(checking, -20);
  const std::string b = create(checking, 20);
  // A split whose second part is linked to a row of the other account.
  const std::string split = create(checking, -30);
  bridge.ok("Transactions", "SplitTransaction",
            Json::array({{{"id", split}, {"parts", parts({-10, -20})}}}));
  // The new part's id is read from the table by its parent and its amount; -20 is unique among the
  // two parts of this split.
  const std::string part = bridge.db()
                               .queryRow(
                                   "SELECT id FROM transactions "
                                   "WHERE parent_transaction_id = ? AND amount = -20",
                                   {split})
                               ->text(0);
  // This link succeeds, so a split part may be joined to a row of another account although a
  // transfer leg may not.
  bridge.ok("Transactions", "LinkTransfer",
            Json::array({{{"id", part}, {"counterpart_id", create(savings, 20)}}}));

  // `argument` is the single element of the array sent to the method: an object in most cases, but
  // a bare id string for `Unsplit`.
  struct Case {
    const char* method;
    Json argument;
    std::string message;
  };
  // The payloads are valid apart from the tested point, so that no other check can answer first.
  // Parts of -2 and -3 add up to the lone leg's -5, and a single part of -20 matches its row,
  // which leaves the number of parts as the objection. Parts of -10 and -9.99 make -19.99, one
  // cent short of -20. Parts of -15 and -15 do make the split's -30, so the linked part is what
  // blocks that edit.
  const Case cases[] = {
      {"UpdateTransfer", transferPayload(loneTransfer),
       "transfer " + loneTransfer + " does not have exactly two transactions"},
      {"ConvertTransferToRegular",
       {{"id", a},
        {"account_id", checking},
        {"date", "2024-05-10"},
        {"amount", -20},
        {"description", ""},
        {"category_id", nullptr},
        {"party", nullptr},
        {"drop_counterpart", true}},
       "transaction " + a + " is not part of a transfer"},
      {"LinkTransfer",
       {{"id", a}, {"counterpart_id", lone}},
       "both transactions must be standalone to link them as a transfer"},
      {"LinkTransfer",
       {{"id", a}, {"counterpart_id", b}},
       "a transfer must connect two different accounts"},
      {"SplitTransaction",
       {{"id", lone}, {"parts", parts({-2, -3})}},
       "only a standalone transaction can be split"},
      {"SplitTransaction",
       {{"id", a}, {"parts", parts({-20})}},
       "a split needs at least two parts"},
      {"SplitTransaction",
       {{"id", a}, {"parts", parts({-10, -9.99})}},
       "split parts must add up to the transaction amount"},
      {"UpdateSplit",
       {{"id", a}, {"parts", parts({-10, -10})}},
       "transaction " + a + " is not a split"},
      {"Unsplit", a, "transaction " + a + " is not a split"},
      {"UpdateSplit",
       {{"id", split}, {"parts", parts({-15, -15})}},
       "unlink the transfer part before editing the split"},
      {"ConvertToTransfer",
       {{"id", part},
        {"profile_id", profile},
        {"from_account_id", checking},
        {"to_account_id", savings},
        {"date", "2024-05-10"},
        {"from_amount", 20},
        {"to_amount", 20},
        {"description", ""},
        {"category_id", nullptr}},
       "cannot delete a single split part; edit or unsplit the transaction instead"},
  };
  for (const auto& k : cases) {
    // Taking the dump anew for each case ties a stray write to the method that made it.
    const auto before = dumpTransactions(bridge.db());
    EXPECT_EQ(bridge.fails("Transactions", k.method, Json::array({k.argument})), k.message)
        << k.method;
    EXPECT_EQ(dumpTransactions(bridge.db()), before) << k.method;
  }
  // Single legs have to be allowed here, because the transfer to the deleted account still has its
  // one remaining leg.
  expectSoundLedger(bridge.db(), /*singleLegsAllowed=*/true);
}

// The steps build on each other: the first transfer's leg is used again in the candidate check,
// and the split row is later turned into a transfer.
TEST_F(LedgerLinksBridge, TransfersAndSplitsAsThePageUsesThem) {
  const std::string groceries = category("Groceries");
  // Creating a transfer answers with null and no id, so the leg has to be found through the
  // account's list.
  EXPECT_TRUE(bridge
                  .ok("Transactions", "CreateTransfer",
                      Json::array({{{"profile_id", profile},
                                    {"from_account_id", checking},
                                    {"to_account_id", savings},
                                    {"date", "2024-05-10"},
                                    {"from_amount", -100},
                                    {"to_amount", 108.5},
                                    {"description", "Top up"},
                                    {"category_id", groceries}}}))
                  .is_null());
  const Json leg = bridge.ok("Transactions", "ListByAccount", Json::array({checking, "", 0, 0}))[0];
  // `Get` on one leg also describes the other one: its account name, its amount and its category.
  // The last is null because the category given at creation is stored on the outgoing leg.
  const Json meta = bridge.ok("Transactions", "Get", Json::array({leg["id"]}));
  EXPECT_EQ(meta["amount"], -100.0);
  EXPECT_EQ(meta["category_id"], groceries);
  EXPECT_EQ(meta["transfer_account_name"], "Savings");
  EXPECT_EQ(meta["transfer_amount"], 108.5);
  EXPECT_TRUE(meta["transfer_category_id"].is_null());
  // The stored description is "Top up" and the query "top up", so the match has to ignore case.
  EXPECT_EQ(bridge.ok("Transactions", "SuggestTransferCategory",
                      Json::array({profile, checking, savings, "top up"})),
            groceries);

  // The editor sends the positive size of the outgoing amount.
  Json update = transferPayload(leg["transfer_id"]);
  update["from_amount"] = 40;
  update["to_amount"] = 44;
  bridge.ok("Transactions", "UpdateTransfer", Json::array({update}));
  EXPECT_EQ(bridge.ok("Transactions", "Get", Json::array({leg["id"]}))["amount"], -40.0);

  // A matching pair is offered and linked.
  const std::string out = create(checking, -12.5, "Café Nord", "Coffee");
  const std::string in = create(savings, 12.5);
  // The savings leg of the first transfer holds 44 by now and belongs to a transfer, so the 12.5
  // row is the one match for -12.5.
  const Json offered = bridge.ok("Transactions", "TransferCandidates", Json::array({out}));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]["id"], in);
  // An empty candidate list arrives as null and not as an empty array. It is empty for a row that
  // is already a transfer leg, as this one is.
  EXPECT_TRUE(bridge.ok("Transactions", "TransferCandidates", Json::array({leg["id"]})).is_null());
  bridge.ok("Transactions", "LinkTransfer", Json::array({{{"id", out}, {"counterpart_id", in}}}));
  EXPECT_TRUE(bridge.ok("Transactions", "TransferCandidates", Json::array({out})).is_null());
  // With `drop_counterpart` false the savings row survives and just loses its transfer id, which
  // the next check reads back.
  bridge.ok("Transactions", "ConvertTransferToRegular",
            Json::array({{{"id", out},
                          {"account_id", checking},
                          {"date", "2024-05-10"},
                          {"amount", -12.5},
                          {"description", "Coffee"},
                          {"category_id", nullptr},
                          {"party", "Café Nord"},
                          {"drop_counterpart", false}}}));
  EXPECT_TRUE(bridge.ok("Transactions", "Get", Json::array({in}))["transfer_id"].is_null());

  // Split, edit, unsplit.
  const std::string shop = create(checking, -50, "Market", "Market run");
  // The parts -30 and -20 add up to the row's -50. The second one has no `category_id` key, so a
  // missing key is accepted as well as a given category.
  bridge.ok(
      "Transactions", "SplitTransaction",
      Json::array(
          {{{"id", shop},
            {"parts",
             Json::array({{{"amount", -30}, {"category_id", groceries}, {"description", "Food"}},
                          {{"amount", -20}, {"description", ""}}})}}}));
  EXPECT_EQ(bridge.ok("Transactions", "Get", Json::array({shop}))["kind"], "split_parent");
  // The new parts replace the old ones and must again add up to -50. The ledger is checked before
  // `Unsplit`, while the parts still exist.
  bridge.ok("Transactions", "UpdateSplit",
            Json::array({{{"id", shop}, {"parts", parts({-25, -25})}}}));
  expectSoundLedger(bridge.db());
  bridge.ok("Transactions", "Unsplit", Json::array({shop}));
  EXPECT_EQ(bridge.ok("Transactions", "Get", Json::array({shop}))["kind"], "regular");

  // Converting a plain row into a transfer replaces it.
  bridge.ok("Transactions", "ConvertToTransfer",
            Json::array({{{"id", shop},
                          {"profile_id", profile},
                          {"from_account_id", checking},
                          {"to_account_id", savings},
                          {"date", "2024-05-12"},
                          {"from_amount", 50},
                          {"to_amount", 50},
                          {"description", "Moved"},
                          {"category_id", nullptr}}}));
  // The old id is gone, and asking for it yields the generic message, not a specific one that
  // names the row.
  EXPECT_EQ(bridge.fails("Transactions", "Get", Json::array({shop})), bridge::kGenericMessage);
  expectSoundLedger(bridge.db());
}

TEST_F(LedgerLinksBridge, SuggestionsAndPartiesAsThePageUsesThem) {
  // No transactions exist yet, so both answers are null: an empty party list is not sent as an
  // empty array.
  EXPECT_TRUE(bridge.ok("Transactions", "ListParties", Json::array({profile})).is_null());
  EXPECT_TRUE(
      bridge.ok("Transactions", "SuggestCategory", Json::array({profile, "   ", "x"})).is_null());
  const std::string groceries = category("Groceries");
  const std::string coffee = category("Coffee");
  // Two spellings of one party carry different categories, so the description has to decide
  // between them. The third row has a party of blanks.
  create(checking, -30, "CORNER MARKET", "Weekly shop 12", groceries, "2024-05-01");
  create(checking, -3, "corner market", "Coffee to go", coffee, "2024-05-02");
  create(checking, -1, "  ", "Blank party", nullptr, "2024-05-03");
  // Party and description are compared without regard to case, and the blanks around the party are
  // ignored. "weekly SHOP" picks the row "Weekly shop 12" although the coffee row is later, so the
  // description outweighs the date.
  EXPECT_EQ(bridge.ok("Transactions", "SuggestCategory",
                      Json::array({profile, " Corner Market ", "weekly SHOP"})),
            groceries);
  EXPECT_EQ(bridge.ok("Transactions", "SuggestCategory",
                      Json::array({profile, "corner market", "coffee"})),
            coffee);
  EXPECT_TRUE(bridge.ok("Transactions", "SuggestCategory", Json::array({profile, "Bakery", "x"}))
                  .is_null());
  // Both spellings become one entry, written as in the later row, and the blank party is left out.
  const Json parties = bridge.ok("Transactions", "ListParties", Json::array({profile}));
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_EQ(parties[0], "corner market");
}

}  // namespace
}  // namespace fernbook
