// The month totals and the search index against the rows: random sequences of every writing
// operation through the bridge on a generated ledger, after which every figure read through
// them equals the plain sum and every search the plain scan; and their rebuild at start when
// they are missing or out of step.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "db/database.h"
#include "ledger_generator.h"
#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/import_form_defaults.h"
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
  // The local owner of the connection goes away when the function returns, so the file is closed
  // by the time a test opens it again through a bridge or directly.
  const std::string path = dir.file("ledger.db");
  auto db = db::Database::open(path);
  EXPECT_TRUE(db.ok());
  auto generated = bench::generateLedger(**db, {.seed = seed, .transactions = 1500});
  EXPECT_TRUE(generated.ok()) << generated.error().text();
  return path;
}

// The mapping of the "date,description,amount,party" statements these tests write.
Json statementMapping(const std::string& account) {
  // Column numbers in a mapping count from 1: party is the fourth field of the header, hence 4.
  model::ImportConfig mapping = testing::signedAmountMapping(account);
  mapping.ColParty = 4;
  return model::encode(mapping);
}

// Feeds a bridge with randomly chosen operations and randomly chosen arguments. It keeps no list
// of what it wrote: ids are read from the database just before use, so they follow whatever the
// earlier steps deleted or created. Calls go through `call` and their answers are ignored, because
// a random combination may well be refused. What matters is that the derived structures still
// agree afterwards, whether the operation went through or not.
class RandomWrites {
 public:
  RandomWrites(Bridge& bridge, uint64_t seed) : bridge_(bridge), random_(seed) {}

  // Runs one operation. `pick(16)` gives 0 to 15, so creating has three chances in sixteen and
  // each other operation one. The import is reached by 15 alone, through the default branch. An
  // operation that finds no suitable row either returns early or sends an empty id.
  void step() {
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
        return create();
      case 3:
        return update();
      case 4:
        // The condition "1" is true for any row, so this may hit a regular row, one side of a
        // transfer or a split parent.
        bridge_.call("Transactions", "Delete", Json::array({anyRow("1")}));
        return;
      case 5:
        return transfer();
      case 6:
        return convertToTransfer();
      case 7:
        return convertToRegular();
      case 8:
        // Splitting and changing a split take the same request and differ in the method name and
        // in the rows they may start from.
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
  // The bounds of the distribution are inclusive, hence n - 1. `n` must be at least 1: with 0 the
  // range would end before it starts, which is why `any` tests for an empty list before picking.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // Gives -300.00 to 99.99 in whole cents, with three quarters of the values negative. A pick of
  // 12345 becomes -17655 / 100 = -176.55, and a pick of 30000 becomes 0.
  double amount() { return (pick(40000) - 30000) / 100.0; }
  std::string text() { return kTexts[static_cast<size_t>(pick(static_cast<int>(kTexts.size())))]; }
  // Dates fall in 2016 to 2025. The day stops at 28, so that it exists in February too, and the
  // padding keeps the yyyy-mm-dd form, in which text order is date order.
  std::string date() {
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(2016 + pick(10)) + "-" + twoDigits(1 + pick(12)) + "-" +
           twoDigits(1 + pick(28));
  }

  // A random value of the first column of `sql`, or "" when there is none. The rows are read
  // to the end first: an open cursor would hold the connection the bridge's calls need.
  std::string any(const std::string& sql, const db::Args& args = {}) {
    // The order clause is appended, so `sql` must not bring an ORDER BY or LIMIT of its own.
    // Sorting makes the pick depend on the values and the generator, not on the order in which a
    // query plan happens to deliver the rows.
    auto rows = bridge_.db().query(sql + " ORDER BY 1", args);
    std::vector<std::string> values;
    while (rows && rows->next()) {
      // A NULL is kept as "", the same result as for no row at all, so one test for emptiness
      // covers both in the callers. Repeated values stay in the list and are picked more often.
      values.push_back(rows->isNull(0) ? "" : rows->text(0));
    }
    return values.empty() ? "" : values[static_cast<size_t>(pick(static_cast<int>(values.size())))];
  }
  // Parts of a split are left out, so the operations start from whole rows. `where` is joined by
  // AND without brackets: a condition with a bare OR in it would let parts back in.
  std::string anyRow(const std::string& where) {
    return any("SELECT id FROM transactions WHERE parent_transaction_id IS NULL AND " + where);
  }
  // The requests call it `profile_id` while the column is `workspace_id`; both hold the same id.
  // An unknown or empty account gives "".
  std::string profileOf(const std::string& account) {
    return any("SELECT workspace_id FROM accounts WHERE id = ?", {account});
  }
  std::string anyAccount() { return any("SELECT id FROM accounts"); }
  // Looks within the same profile. When the account is the only one there, the result is "" and
  // the transfer is requested with an empty target.
  std::string otherAccount(const std::string& account) {
    return any("SELECT id FROM accounts WHERE workspace_id = ? AND id != ?",
               {profileOf(account), account});
  }
  // Null, meaning no category, comes back when the profile has none and otherwise in one case of
  // four, so that uncategorised rows keep arising beside categorised ones.
  Json anyCategory(const std::string& profile) {
    const std::string id = any("SELECT id FROM categories WHERE workspace_id = ?", {profile});
    return id.empty() || pick(4) == 0 ? Json(nullptr) : Json(id);
  }

  // The profile is derived from the account and the category from the profile, so the three belong
  // together and the request is not turned down for mixing owners. A third of the rows have no
  // party.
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
    // Half of the updates pick from all accounts, which can move the row to another account or
    // even another profile; the others keep its own. Either way the new date usually changes the
    // month, so a row has to leave one total and enter another.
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
    // The added 1 keeps the size above zero, since `amount()` can be 0. Sizes run from 1 to 301.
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
    // Rows already in a transfer and split parents are excluded. The row's own account becomes the
    // sending side, so the existing row can stay where it is while a counterpart is needed
    // elsewhere.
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
    // Either side of a transfer can be picked. Half of the requests ask to drop the other side, so
    // both a vanishing counterpart and the other choice are exercised.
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

  // Sends two parts that add up to the row's amount. The first may have a category and the second
  // has none, so the parts of one row land in different category totals.
  void split(const char* method, const std::string& where) {
    const std::string id = anyRow(where);
    const std::string amount = any("SELECT amount FROM transactions WHERE id = ?", {id});
    // Without a matching row the amount is "", and `std::stod` would throw on it and end the test.
    if (amount.empty()) {
      return;
    }
    const std::string profile = any("SELECT workspace_id FROM transactions WHERE id = ?", {id});
    const double total = std::stod(amount);
    // The first part is rounded to cents and the second takes the remainder, so no cent is lost to
    // rounding. For -12.34, 30 % is -3.702, rounded to -3.70, which leaves -8.64.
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

  // The request names the balance to reach, between -3000 and 999.90, and not the amount of the
  // row that gets there.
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
    // The parent is drawn from the same profile and may be null, which moves the category to the
    // top level. It may also be the category itself or one below it. Name and colour are sent back
    // as they were, so the parent is the one thing that changes.
    const Json parent = anyCategory(any("SELECT workspace_id FROM categories WHERE id = ?", {id}));
    bridge_.call(
        "Categories", "Update",
        Json::array({{{"id", id},
                      {"parent_id", parent},
                      {"name", any("SELECT name FROM categories WHERE id = ?", {id})},
                      {"color", any("SELECT color FROM categories WHERE id = ?", {id})}}}));
  }

  void addChildCategory() {
    // Drawing from the rows' categories, not from the category table, gives the child a parent
    // that already has rows and therefore totals. A category with many rows is drawn more often.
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
    // Six of eight cases delete a category. Accounts and profiles take their rows along, so they
    // get one case each, to keep the ledger from emptying early.
    switch (pick(8)) {
      case 0:
        bridge_.call("Accounts", "Delete", Json::array({anyAccount()}));
        return;
      case 1:
        // The last two profiles are kept, so the later steps still find accounts and categories to
        // work with.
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
    // The mapping belongs to an account, and the account differs from one import to the next, so
    // it is saved before each commit.
    bridge_.call("CsvImport", "SaveConfig", Json::array({statementMapping(account)}));
    const std::string path = bridge_.dir().file("statement.csv");
    {
      // The surrounding block ends the stream's life, which flushes and closes the file before the
      // commit reads it.
      std::ofstream csv(path, std::ios::binary);
      csv << "date,description,amount,party\n";
      for (int i = 0, rows = 1 + pick(20); i < rows; ++i) {
        std::string description = text();
        // Fields are written without quoting, so a quote or comma inside a text would break the
        // columns. Both become spaces: "\"quoted\"" turns into " quoted ". They are single bytes
        // in UTF-8, so accented letters are not touched.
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

  // Held by reference: the bridge must outlive this object.
  Bridge& bridge_;
  // One generator serves all choices, so adding or removing a single `pick` changes everything
  // that follows it for a given seed.
  std::mt19937_64 random_;
};

TEST(DerivedData, FiguresAndSearchesEqualThePlainOnesAfterRandomWrites) {
  // Each seed gets its own ledger and its own 180 steps, checked after every 60. The trace and the
  // round number in the message tell which sequence to replay.
  for (const uint64_t seed : {11U, 12U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::TempDir dir;
    Bridge bridge(generatedLedger(dir, seed));
    // Checked before any write, so that a mismatch in the generated ledger is not blamed on the
    // random steps.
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
  // Starts from an onboarded but otherwise small database, so that the import makes up nearly all
  // of the rows to be searched.
  Bridge bridge;
  const auto onboarded = testing::onboard(bridge);
  bridge.ok("CsvImport", "SaveConfig", Json::array({statementMapping(onboarded.account)}));
  const std::string path = bridge.dir().file("long.csv");
  {
    std::ofstream csv(path, std::ios::binary);
    csv << "date,description,amount,party\n";
    // Row 12, for example, is dated 2024-04-12 with the text "Row 12 coffee", the amount -12.25
    // and the party "Shop 5". The running number makes each description different, so no row is
    // taken for a duplicate and all 3000 count as inserted.
    for (int i = 0; i < 3000; ++i) {  // the first seven texts need no quoting
      csv << "2024-0" << 1 + i % 9 << "-1" << i % 10 << ",Row " << i << " " << kTexts[i % 7] << ","
          << -(i % 500) - 0.25 << ",Shop " << i % 7 << "\n";
    }
  }
  EXPECT_EQ(bridge.ok("CsvImport", "Commit", Json::array({onboarded.account, path}))["inserted"],
            3000);
  // One search each for a description prefix, an accented word in lower case, a party and a piece
  // of an amount, plus one that occurs in none of the written rows.
  const std::vector<std::string> searches = {"row 12", "café", "shop 3", "-4", "zzqx"};
  // Run right after the commit, when rows may still be waiting for the index. The results must be
  // complete whether or not the indexing has caught up by now.
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
  // The indexing goes on while the test waits. The limit keeps a stalled one from hanging the run:
  // the loop then ends and the count of pending rows below fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending") > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  // An empty pending list alone could also mean that rows were dropped from it unindexed, so the
  // index must also hold as many entries as there are transactions.
  EXPECT_EQ(*db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transaction_search"),
            *db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transactions"));
  EXPECT_EQ(testing::checkDerivedStructures(bridge.db(), searches), std::vector<std::string>());
}

// The values of the first row of `sql`, read to the end so that no cursor holds the connection
// the bridge's calls need.
std::vector<std::string> firstRow(db::Database& db, const std::string& sql, int columns) {
  // Stays empty when the query fails or finds nothing, so callers assert the size before they use
  // an element.
  std::vector<std::string> values;
  auto rows = db.query(sql);
  if (rows && rows->next()) {
    for (int i = 0; i < columns; ++i) {
      values.push_back(rows->text(i));
    }
  }
  return values;
}

// The row count of each total of `table`, by its key columns joined.
std::map<std::string, int64_t> rowCounts(db::Database& db, const std::string& table,
                                         const std::string& key) {
  std::map<std::string, int64_t> counts;
  auto rows = db.query("SELECT " + key + ", row_count FROM " + table);
  while (rows && rows->next()) {
    // A later row with the same key would replace an earlier one, so `key` has to name all the
    // columns that tell two totals apart.
    counts[rows->text(0)] = rows->integer(1);
  }
  return counts;
}

// How many totals an import added to (keys already there) and how many it started.
std::pair<int, int> grownAndNew(const std::map<std::string, int64_t>& before,
                                const std::map<std::string, int64_t>& after) {
  // The first number counts the totals that grew, the second the new ones. With {a: 2, b: 1}
  // before and {a: 3, b: 1, c: 1} after, the result is {1, 1}: `a` grew, `c` is new and the
  // unchanged `b` counts for neither.
  std::pair<int, int> out;
  for (const auto& [key, count] : after) {
    const auto was = before.find(key);
    if (was == before.end()) {
      ++out.second;
    } else if (count > was->second) {
      ++out.first;
    }
  }
  return out;
}

// Joining with || gives NULL as soon as one column is NULL. The keys stay usable for uncategorised
// rows because their totals carry an empty category id and not NULL.
constexpr const char* kAccountKey = "account_id || month || workspace_id";
constexpr const char* kCategoryKey =
    "workspace_id || transfer || category_id || account_id || month";

// A statement's rows are added to the totals in one grouped statement and listed for the index
// in one insert after the rows: those above the largest rowid before the commit, and only
// those, whether their totals exist already or not, when a failing insert stops the commit,
// and when the newest row was deleted first (its rowid is taken again by the first new row).
// The insert triggers are back afterwards.
TEST(DerivedData, ImportAddsItsRowsToTheStructuresTogether) {
  struct Case {
    const char* name;
    bool deleteNewestFirst = false;
    bool refuseRow = false;  // the row "boom" fails to insert
  };
  const std::vector<Case> cases = {{"totals there and new"},
                                   {"newest row deleted first", true},
                                   {"stopped by a failing insert", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Bridge bridge(generatedLedger(dir, 5));
    db::Database& db = bridge.db();
    // A party filed under one category only, so its imported rows get that category.
    const auto known = firstRow(
        db,
        "SELECT t.account_id, t.party, substr(t.date, 1, 7), t.workspace_id FROM transactions t "
        "WHERE t.kind = 'regular' AND t.transfer_id IS NULL AND t.category_id IS NOT NULL AND "
        "t.party IS NOT NULL AND (SELECT COUNT(DISTINCT u.category_id) FROM transactions u "
        "WHERE u.workspace_id = t.workspace_id AND u.party = t.party) = 1 ORDER BY t.rowid "
        "LIMIT 1",
        4);
    ASSERT_EQ(known.size(), 4U);
    const std::string& account = known[0];
    const std::string& party = known[1];
    const std::string& month = known[2];
    const std::string& profile = known[3];
    bridge.ok("CsvImport", "SaveConfig", Json::array({statementMapping(account)}));
    int64_t reusedRowid = 0;
    if (c.deleteNewestFirst) {
      const Json created = bridge.ok("Transactions", "Create",
                                     Json::array({{{"profile_id", profile},
                                                   {"account_id", account},
                                                   {"date", month + "-02"},
                                                   {"amount", -3},
                                                   {"description", "Soon gone"}}}));
      // Read while the new row is still there, so it is that row's rowid. Once the row is deleted
      // the largest rowid drops, and SQLite gives the next insert the largest plus one, which is
      // the same number again.
      reusedRowid = *db::scalarInt(db, "SELECT MAX(rowid) FROM transactions");
      bridge.ok("Transactions", "Delete", Json::array({created["id"]}));
    }
    if (c.refuseRow) {
      // Fires for one description only, so the rows before "boom" go in normally and the failure
      // comes in the middle of the statement.
      ASSERT_TRUE(db.execScript("CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN "
                                "new.description = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); "
                                "END")
                      .ok());
    }
    // Taken after the extra row has come and gone, so the comparison below sees nothing but the
    // import.
    const auto accountsBefore = rowCounts(db, "account_month_totals", kAccountKey);
    const auto categoriesBefore = rowCounts(db, "category_month_totals", kCategoryKey);
    const int64_t rowsBefore = *db::scalarInt(db, "SELECT COUNT(*) FROM transactions");

    const std::string path = bridge.dir().file("statement.csv");
    // The stream is a temporary that closes at the end of this statement, before the commit opens
    // the file. Two rows with the known party and one without fall around the known month and June
    // 2035, and the last one opens July 2035 after the row that may be refused.
    std::ofstream(path, std::ios::binary) << "date,description,amount,party\n"
                                          << month << "-27,Again," << -12.34 << "," << party << "\n"
                                          << "2035-06-03,Later,-5.5," << party << "\n"
                                          << month << "-28,Someone new,20,Nobody in particular\n"
                                          << "2035-06-04,café 12.5 %_ x,-0.5,\n"
                                          << month << "-27,boom,-1,\n"
                                          << "2035-07-01,After boom,-2," << party << "\n";
    const auto committed = bridge.call("CsvImport", "Commit", Json::array({account, path}));
    ASSERT_EQ(committed.status, 200);
    // A stopped commit still answers with status 200; the failure shows in the body.
    EXPECT_EQ(committed.body["ok"], !c.refuseRow);
    // The four rows ahead of "boom" stay in the ledger when it fails, so their share of the totals
    // and of the index must be there too.
    const int64_t added = c.refuseRow ? 4 : 6;
    EXPECT_EQ(*db::scalarInt(db, "SELECT COUNT(*) FROM transactions"), rowsBefore + added);
    if (c.deleteNewestFirst) {
      // Confirms that the rowid really was taken again; otherwise this case would test nothing
      // beyond the first one.
      EXPECT_EQ(*db::scalarInt(db,
                               "SELECT description = 'Again' FROM transactions "
                               "WHERE rowid = ?",
                               {reusedRowid}),
                1);
    }
    // Both ways of adding to a total are taken: totals that were there grow, new ones start.
    const auto [accountsGrown, accountsNew] =
        grownAndNew(accountsBefore, rowCounts(db, "account_month_totals", kAccountKey));
    // The rows in the known month share one account total, so several rows make one total grow.
    // June 2035 is new in all cases, July 2035 only if the row after "boom" gets in.
    EXPECT_EQ(accountsGrown, 1);
    EXPECT_EQ(accountsNew, c.refuseRow ? 1 : 2);
    const auto [categoriesGrown, categoriesNew] =
        grownAndNew(categoriesBefore, rowCounts(db, "category_month_totals", kCategoryKey));
    // This is "Again": its party brings the known category, in the known month.
    EXPECT_EQ(categoriesGrown, 1);
    // Two of them sum the rows without a category ("Someone new", "café ...") under the empty id.
    EXPECT_EQ(categoriesNew, c.refuseRow ? 3 : 4);
    EXPECT_EQ(testing::checkDerivedStructures(db), std::vector<std::string>());

    // A single insert afterwards goes through the triggers again.
    bridge.ok("Transactions", "Create",
              Json::array({{{"profile_id", profile},
                            {"account_id", account},
                            {"date", "2035-06-05"},
                            {"amount", -7.25},
                            {"description", "café single"}}}));
    // If the insert triggers were still missing, June 2035 would lack this row's -7.25 and the
    // search would not find it.
    EXPECT_EQ(testing::checkDerivedStructures(db), std::vector<std::string>());
  }
}

// A file whose triggers were written by an earlier build gets this build's at open, and the
// totals they kept are rebuilt; a file that has them already is left as it is.
TEST(DerivedData, OutdatedTriggersAreReplacedAtOpen) {
  testing::TempDir dir;
  const std::string path = generatedLedger(dir, 4);
  {
    auto db = db::Database::open(path);
    ASSERT_TRUE(db.ok());
    // The replacement trigger does nothing useful, so a file left as it is would miss later
    // inserts in its totals. The extra table and trigger stand for leftovers under names that this
    // build does not use.
    ASSERT_TRUE(
        (*db)
            ->execScript("DROP TRIGGER month_totals_insert; CREATE TRIGGER month_totals_insert "
                         "AFTER INSERT ON transactions BEGIN SELECT 1; END;"
                         // Totals as an earlier rule kept them: none for uncategorised rows.
                         // Another rule's totals are rebuilt with its triggers.
                         "DELETE FROM category_month_totals WHERE category_id = '';"
                         "CREATE TABLE transaction_search_deferred (since TEXT);"
                         "CREATE TRIGGER transaction_search_insert_deferred AFTER INSERT ON "
                         "transactions BEGIN INSERT INTO transaction_search_pending (row) "
                         "VALUES (new.rowid); END;")
            .ok());
  }
  // Declared outside the block, because the bridge has to close the file before it is opened once
  // more for the comparison.
  int64_t schemaVersion = 0;
  {
    Bridge bridge(path);
    // The leftovers have to be removed, not merely ignored: a forgotten trigger would go on
    // listing inserted rows as pending.
    EXPECT_EQ(*db::scalarInt(bridge.db(),
                             "SELECT COUNT(*) FROM sqlite_schema WHERE name IN "
                             "('transaction_search_deferred', "
                             "'transaction_search_insert_deferred')"),
              0);
    const auto owner =
        firstRow(bridge.db(), "SELECT id, workspace_id FROM accounts ORDER BY id LIMIT 1", 2);
    ASSERT_EQ(owner.size(), 2U);
    const std::string& account = owner[0];
    // Written after the open, so its share of the totals depends on the replaced insert trigger,
    // while the older rows depend on the rebuild.
    bridge.ok("Transactions", "Create",
              Json::array({{{"profile_id", owner[1]},
                            {"account_id", account},
                            {"date", "2021-04-04"},
                            {"amount", -9.5},
                            {"description", "After the replacement"}}}));
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    // SQLite raises this number with each change of the schema. Read after the last write, it
    // shows below whether the next open dropped or created anything.
    schemaVersion = *db::scalarInt(bridge.db(), "PRAGMA schema_version");
  }
  auto reopened = db::Database::open(path);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(*db::scalarInt(**reopened, "PRAGMA schema_version"), schemaVersion);
}

// A file written by a build without the structures, or one whose structures went out of step,
// gets them rebuilt when it is opened.
TEST(DerivedData, RebuiltAtOpenWhenMissingOrOutOfStep) {
  // Each entry breaks the structures in another way. The changed total leaves all row counts
  // right, so comparing counts would not reveal it. The lost index entry and the pending row
  // remove the same entry, but just the second one says so in the pending list.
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
      // The block closes the connection after the damage, so that the next open meets the file as
      // a fresh start would.
      auto db = db::Database::open(path);
      ASSERT_TRUE(db.ok());
      ASSERT_TRUE((*db)->execScript(damage).ok());
    }
    auto reopened = db::Database::open(path);
    ASSERT_TRUE(reopened.ok()) << reopened.error().text();
    EXPECT_EQ(testing::checkDerivedStructures(**reopened), std::vector<std::string>());
    // Checked without waiting, unlike after a long import: by the time the open returns, the
    // pending rows have been dealt with.
    EXPECT_EQ(*db::scalarInt(**reopened, "SELECT COUNT(*) FROM transaction_search_pending"), 0);
  }
}

}  // namespace
}  // namespace fernbook
