// The month totals and the search index against the rows: random sequences of every writing
// operation through the bridge on a generated ledger, after which every figure read through
// them equals the plain sum and every search the plain scan; and their rebuild at start when
// they are missing or out of step.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "db/database.h"
#include "ledger_generator.h"
#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/onboarding.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

using Json = model::Json;
using testing::Bridge;

// Texts the written rows take, so that the searches meet accents, wildcards and quotes.
const std::vector<std::string> kTexts = {"Café Nord",  "CAFÉ NORD", "100% juice", "a_c store",
                                         "Ölmühle",    "coffee",    "O'Brien",    "\"quoted\"",
                                         "rent 12.50", "Bonus",     "e"};

// A generated ledger of a few thousand rows in a file of its own.
std::string generatedLedger(const testing::TempDir& dir, uint64_t seed) {
  const std::string path = dir.file("ledger.db");
  auto db = db::Database::open(path);
  EXPECT_TRUE(db.ok());
  auto generated = bench::generateLedger(**db, {.seed = seed, .transactions = 1500});
  EXPECT_TRUE(generated.ok()) << generated.error().text();
  return path;
}

class RandomWrites {
 public:
  RandomWrites(Bridge& bridge, uint64_t seed) : bridge_(bridge), random_(seed) {}

  void step() {
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
        return create();
      case 3:
        return update();
      case 4:
        bridge_.call("Transactions", "Delete", Json::array({anyRow("1")}));
        return;
      case 5:
        return transfer();
      case 6:
        return convertToTransfer();
      case 7:
        return convertToRegular();
      case 8:
        return split("SplitTransaction", "kind = 'regular' AND transfer_id IS NULL");
      case 9:
        return split("UpdateSplit", "kind = 'split_parent'");
      case 10:
        bridge_.call("Transactions", "Unsplit", Json::array({anyRow("kind = 'split_parent'")}));
        return;
      case 11:
        return adjust();
      case 12:
        return moveCategory();
      case 13:
        return addChildCategory();
      case 14:
        return deleteSomething();
      default:
        return import();
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  double amount() { return (pick(40000) - 30000) / 100.0; }
  std::string text() { return kTexts[static_cast<size_t>(pick(static_cast<int>(kTexts.size())))]; }
  std::string date() {
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(2016 + pick(10)) + "-" + twoDigits(1 + pick(12)) + "-" +
           twoDigits(1 + pick(28));
  }

  // A random value of the first column of `sql`, or "" when there is none. The rows are read
  // to the end first: an open cursor would hold the connection the bridge's calls need.
  std::string any(const std::string& sql, const db::Args& args = {}) {
    auto rows = bridge_.db().query(sql + " ORDER BY 1", args);
    std::vector<std::string> values;
    while (rows && rows->next()) {
      values.push_back(rows->isNull(0) ? "" : rows->text(0));
    }
    return values.empty() ? "" : values[static_cast<size_t>(pick(static_cast<int>(values.size())))];
  }
  std::string anyRow(const std::string& where) {
    return any("SELECT id FROM transactions WHERE parent_transaction_id IS NULL AND " + where);
  }
  std::string profileOf(const std::string& account) {
    return any("SELECT workspace_id FROM accounts WHERE id = ?", {account});
  }
  std::string anyAccount() { return any("SELECT id FROM accounts"); }
  std::string otherAccount(const std::string& account) {
    return any("SELECT id FROM accounts WHERE workspace_id = ? AND id != ?",
               {profileOf(account), account});
  }
  Json anyCategory(const std::string& profile) {
    const std::string id = any("SELECT id FROM categories WHERE workspace_id = ?", {profile});
    return id.empty() || pick(4) == 0 ? Json(nullptr) : Json(id);
  }

  void create() {
    const std::string account = anyAccount();
    const std::string profile = profileOf(account);
    bridge_.call("Transactions", "Create",
                 Json::array({{{"profile_id", profile},
                               {"account_id", account},
                               {"date", date()},
                               {"amount", amount()},
                               {"description", text()},
                               {"category_id", anyCategory(profile)},
                               {"party", pick(3) == 0 ? Json(nullptr) : Json(text())}}}));
  }

  void update() {
    const std::string id = anyRow("1");
    const std::string account =
        pick(2) == 0 ? anyAccount() : any("SELECT account_id FROM transactions WHERE id = ?", {id});
    bridge_.call("Transactions", "Update",
                 Json::array({{{"id", id},
                               {"account_id", account},
                               {"date", date()},
                               {"amount", amount()},
                               {"description", text()},
                               {"category_id", anyCategory(profileOf(account))},
                               {"party", text()}}}));
  }

  void transfer() {
    const std::string from = anyAccount();
    const double size = std::abs(amount()) + 1;
    bridge_.call("Transactions", "CreateTransfer",
                 Json::array({{{"profile_id", profileOf(from)},
                               {"from_account_id", from},
                               {"to_account_id", otherAccount(from)},
                               {"date", date()},
                               {"from_amount", -size},
                               {"to_amount", size * (pick(2) == 0 ? 1 : 0.9)},
                               {"description", text()},
                               {"category_id", anyCategory(profileOf(from))}}}));
  }

  void convertToTransfer() {
    const std::string id = anyRow("transfer_id IS NULL AND kind = 'regular'");
    const std::string from = any("SELECT account_id FROM transactions WHERE id = ?", {id});
    const double size = std::abs(amount()) + 1;
    bridge_.call("Transactions", "ConvertToTransfer",
                 Json::array({{{"id", id},
                               {"profile_id", profileOf(from)},
                               {"from_account_id", from},
                               {"to_account_id", otherAccount(from)},
                               {"date", date()},
                               {"from_amount", size},
                               {"to_amount", size},
                               {"description", text()},
                               {"category_id", nullptr}}}));
  }

  void convertToRegular() {
    const std::string id = any("SELECT id FROM transactions WHERE transfer_id IS NOT NULL");
    bridge_.call("Transactions", "ConvertTransferToRegular",
                 Json::array({{{"id", id},
                               {"account_id", any("SELECT account_id FROM transactions "
                                                  "WHERE id = ?",
                                                  {id})},
                               {"date", date()},
                               {"amount", amount()},
                               {"description", text()},
                               {"category_id", nullptr},
                               {"party", text()},
                               {"drop_counterpart", pick(2) == 0}}}));
  }

  void split(const char* method, const std::string& where) {
    const std::string id = anyRow(where);
    const std::string amount = any("SELECT amount FROM transactions WHERE id = ?", {id});
    if (amount.empty()) {
      return;
    }
    const std::string profile = any("SELECT workspace_id FROM transactions WHERE id = ?", {id});
    const double total = std::stod(amount);
    const double first = std::round(total * 0.3 * 100) / 100;
    bridge_.call("Transactions", method,
                 Json::array({{{"id", id},
                               {"parts", Json::array({{{"amount", first},
                                                       {"category_id", anyCategory(profile)},
                                                       {"description", text()}},
                                                      {{"amount", total - first},
                                                       {"category_id", nullptr},
                                                       {"description", text()}}})}}}));
  }

  void adjust() {
    const std::string account = anyAccount();
    bridge_.call("Transactions", "CreateBalanceAdjustment",
                 Json::array({{{"profile_id", profileOf(account)},
                               {"account_id", account},
                               {"date", date()},
                               {"new_balance", amount() * 10},
                               {"description", text()}}}));
  }

  void moveCategory() {
    const std::string id = any("SELECT id FROM categories");
    if (id.empty()) {
      return;
    }
    const Json parent = anyCategory(any("SELECT workspace_id FROM categories WHERE id = ?", {id}));
    bridge_.call(
        "Categories", "Update",
        Json::array({{{"id", id},
                      {"parent_id", parent},
                      {"name", any("SELECT name FROM categories WHERE id = ?", {id})},
                      {"color", any("SELECT color FROM categories WHERE id = ?", {id})}}}));
  }

  void addChildCategory() {
    const std::string parent =
        any("SELECT category_id FROM transactions WHERE category_id IS "
            "NOT NULL");
    bridge_.call("Categories", "Create",
                 Json::array({{{"profile_id", any("SELECT workspace_id FROM categories "
                                                  "WHERE id = ?",
                                                  {parent})},
                               {"parent_id", parent},
                               {"name", "New " + std::to_string(pick(1000))},
                               {"color", "#336699"}}}));
  }

  void deleteSomething() {
    switch (pick(8)) {
      case 0:
        bridge_.call("Accounts", "Delete", Json::array({anyAccount()}));
        return;
      case 1:
        if (std::stoll(any("SELECT COUNT(*) FROM workspaces")) > 2) {
          bridge_.call("Profiles", "Delete", Json::array({any("SELECT id FROM workspaces")}));
        }
        return;
      default:
        bridge_.call("Categories", "Delete", Json::array({any("SELECT id FROM categories")}));
    }
  }

  // A statement of a few rows, committed twice: the second time its rows are duplicates.
  void import() {
    const std::string account = anyAccount();
    bridge_.call("CsvImport", "SaveConfig",
                 Json::array({{{"account_id", account},
                               {"file_format", "csv"},
                               {"delimiter", ","},
                               {"date_format", "yyyy-mm-dd"},
                               {"number_format", "COMMA_DOT"},
                               {"header_row", 1},
                               {"start_at_row", 2},
                               {"col_date", 1},
                               {"col_description", 2},
                               {"col_amount", 3},
                               {"col_party", 4},
                               {"sign_convention", "negative_is_expense"}}}));
    const std::string path = bridge_.dir().file("statement.csv");
    {
      std::ofstream csv(path, std::ios::binary);
      csv << "date,description,amount,party\n";
      for (int i = 0, rows = 1 + pick(20); i < rows; ++i) {
        std::string description = text();
        for (char& c : description) {
          c = c == '"' || c == ',' ? ' ' : c;
        }
        csv << date() << "," << description << "," << amount() << ",Shop " << pick(5) << "\n";
      }
    }
    for (int i = 0; i < 2; ++i) {
      bridge_.call("CsvImport", "Commit", Json::array({account, path}));
    }
  }

  Bridge& bridge_;
  std::mt19937_64 random_;
};

TEST(DerivedData, FiguresAndSearchesEqualThePlainOnesAfterRandomWrites) {
  for (const uint64_t seed : {11U, 12U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::TempDir dir;
    Bridge bridge(generatedLedger(dir, seed));
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    RandomWrites writes(bridge, seed);
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 60; ++i) {
        writes.step();
      }
      EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>())
          << "after round " << round;
    }
  }
}

// A long statement's rows are searched before the index has them, and indexed soon after.
TEST(DerivedData, LongImportIsSearchableAtOnceAndIndexedSoonAfter) {
  Bridge bridge;
  const auto onboarded = testing::onboard(bridge);
  bridge.ok("CsvImport", "SaveConfig",
            Json::array({{{"account_id", onboarded.account},
                          {"file_format", "csv"},
                          {"delimiter", ","},
                          {"date_format", "yyyy-mm-dd"},
                          {"number_format", "COMMA_DOT"},
                          {"header_row", 1},
                          {"start_at_row", 2},
                          {"col_date", 1},
                          {"col_description", 2},
                          {"col_amount", 3},
                          {"col_party", 4},
                          {"sign_convention", "negative_is_expense"}}}));
  const std::string path = bridge.dir().file("long.csv");
  {
    std::ofstream csv(path, std::ios::binary);
    csv << "date,description,amount,party\n";
    for (int i = 0; i < 3000; ++i) {  // the first seven texts need no quoting
      csv << "2024-0" << 1 + i % 9 << "-1" << i % 10 << ",Row " << i << " " << kTexts[i % 7] << ","
          << -(i % 500) - 0.25 << ",Shop " << i % 7 << "\n";
    }
  }
  EXPECT_EQ(bridge.ok("CsvImport", "Commit", Json::array({onboarded.account, path}))["inserted"],
            3000);
  const std::vector<std::string> searches = {"row 12", "café", "shop 3", "-4", "zzqx"};
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending") > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search"),
            *db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transactions"));
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
}

// A file written by a build without the structures, or one whose structures went out of step,
// gets them rebuilt when it is opened.
TEST(DerivedData, RebuiltAtOpenWhenMissingOrOutOfStep) {
  const std::vector<std::pair<const char*, const char*>> damages = {
      {"missing",
       "DROP TABLE account_month_totals; DROP TABLE category_month_totals; "
       "DROP TABLE transaction_search"},
      {"a total changed",
       "UPDATE account_month_totals SET balance_change = balance_change + 5 "
       "WHERE account_id = (SELECT account_id FROM account_month_totals LIMIT 1)"},
      {"rows written without the triggers",
       "DROP TRIGGER month_totals_insert; DROP TRIGGER transaction_search_insert; "
       "INSERT INTO transactions (id, workspace_id, account_id, date, amount, description) "
       "SELECT 'extra', workspace_id, id, '2020-02-02', 7.5, 'written elsewhere' FROM accounts "
       "LIMIT 1"},
      {"an index entry lost",
       "DELETE FROM transaction_search WHERE rowid = (SELECT MAX(rowid) FROM transactions)"},
      {"rows left pending",
       "DELETE FROM transaction_search WHERE rowid = (SELECT MAX(rowid) FROM transactions); "
       "INSERT INTO transaction_search_pending (row) SELECT MAX(rowid) FROM transactions"},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    testing::TempDir dir;
    const std::string path = generatedLedger(dir, 3);
    {
      auto db = db::Database::open(path);
      ASSERT_TRUE(db.ok());
      ASSERT_TRUE((*db)->execScript(damage).ok());
    }
    auto reopened = db::Database::open(path);
    ASSERT_TRUE(reopened.ok()) << reopened.error().text();
    EXPECT_EQ(testing::checkDerivedStructures(**reopened), std::vector<std::string>());
    EXPECT_EQ(*db::scalarInt(**reopened, "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  }
}

}  // namespace
}  // namespace fernbook
