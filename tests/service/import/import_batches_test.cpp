// After an import, through the bridge as the page calls it: the transfers proposed between the
// new rows and the profile's other accounts, linking them, and taking the import back.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/import_form_defaults.h"
#include "support/ledger_invariants.h"
#include "support/onboarding.h"
#include "support/store_invariants.h"
#include "support/table_dump.h"

namespace fernbook {
namespace {

using testing::Bridge;
using Json = model::Json;

// Imports small statements into a checking account through the bridge and checks what the later
// calls make of the new rows. SetUp must run first: it creates the accounts whose ids the helpers
// use and saves the column mapping that a commit relies on. Tests then write a statement file,
// commit it, and pass the returned import id to transfer matching or to the import history.
// Results are read back through the bridge, and by direct SQL where a test needs columns such as
// import_id or edited_at.
class ImportBatches : public ::testing::Test {
 protected:
  Bridge bridge;
  // Ids as the bridge returned them, not names, so they can go straight into call arguments and
  // SQL parameters.
  std::string profile, checking, savings, euros, food;
  // Raised before each use, so the first statement is statement-1.csv, the name the undo test
  // expects in the history, and a second import gets a path of its own.
  int files = 0;

  // Onboarding comes first because the accounts and the category are created under its profile id.
  void SetUp() override {
    const auto onboarded = testing::onboard(bridge);
    profile = onboarded.profile;
    checking = onboarded.account;
    savings = account("Savings", "usd");
    euros = account("Euro savings", "eur");
    food = bridge.ok("Categories", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"parent_id", nullptr},
                                   {"name", "Food"},
                                   {"color", "#336699"}}}))["id"];
    // Commit is given just an account and a path, so the mapping has to be stored for checking
    // before the first import. With signed amounts, "-250" in a statement becomes a row of -250.
    bridge.ok("CsvImport", "SaveConfig",
              Json::array({model::encode(testing::signedAmountMapping(checking))}));
  }

  // Creates an account in the test's profile and returns its id; the type and the starting balance
  // of 1000 are the same whatever the name.
  std::string account(const std::string& name, const std::string& currency) {
    return bridge.ok("Accounts", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"name", name},
                                   {"type", "savings"},
                                   {"currency", currency},
                                   {"starting_balance", 1000}}}))["id"];
  }

  // Enters a row by hand, outside any import, and returns its id. The amount is signed: positive
  // is money in, negative money out.
  std::string tx(const std::string& accountId, const std::string& date, double amount,
                 const std::string& description, const Json& category = nullptr) {
    return bridge.ok("Transactions", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"account_id", accountId},
                                   {"date", date},
                                   {"amount", amount},
                                   {"description", description},
                                   {"category_id", category},
                                   {"party", nullptr}}}))["id"];
  }

  // A statement of "date,description,amount" lines into checking; the commit's result.
  Json import(const std::vector<std::string>& lines) {
    const std::string path = bridge.dir().file("statement-" + std::to_string(++files) + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "date,description,amount\n";
    for (const auto& line : lines) {
      out << line << "\n";
    }
    // Commit opens the file by its path while this stream is still in scope, so the buffered lines
    // must reach the file first.
    out.close();
    return bridge.ok("CsvImport", "Commit", Json::array({checking, path}));
  }

  // The id of the one row of the account with this description.
  std::string idOf(const std::string& accountId, const std::string& description) {
    // The description serves as search text, so a test must pick descriptions that match one row
    // in the account. With no match the expectation fails and an empty id is returned, rather than
    // at(0) being called on an empty list.
    const Json rows =
        bridge.ok("Transactions", "ListByAccount", Json::array({accountId, description, 5, 0}));
    EXPECT_EQ(rows.size(), 1U) << description;
    return rows.empty() ? "" : rows.at(0)["id"].get<std::string>();
  }

  // Fetches the row anew on each call, so a test sees the state after its last change and not the
  // Json it held before.
  Json row(const std::string& id) { return bridge.ok("Transactions", "Get", Json::array({id})); }

  // Keyed by account id, so two snapshots compare with one == whatever order the accounts are
  // listed in.
  std::map<std::string, double> balances() {
    std::map<std::string, double> out;
    for (const auto& a : bridge.ok("Accounts", "ListByProfile", Json::array({profile}))) {
      out[a["id"]] = a["balance"];
    }
    return out;
  }

  // The result is dereferenced unchecked, so the query must yield a value; SELECT COUNT(*) gives
  // one row even when nothing matches.
  int64_t count(const std::string& sql, const db::Args& args = {}) {
    return *db::scalarInt(bridge.db(), sql, args);
  }

  // Each checker returns a list of violations. Comparing it with an empty list, rather than
  // testing its size, prints the violations themselves on failure, and EXPECT lets all three run.
  void expectSoundLedger() {
    EXPECT_EQ(testing::ledgerViolations(bridge.db()), std::vector<std::string>{});
    EXPECT_EQ(testing::storeViolations(bridge.db(), {}), std::vector<std::string>{});
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>{});
  }
};

// "description > counterpart's description, checked or not, days apart".
std::vector<std::string> proposalsOf(const Json& proposals) {
  // Keeps the order of the reply, so comparing the strings also tests the order of proposals. An
  // unchecked proposal has no word for it: "Out 99 > Saved 99, 5 days".
  std::vector<std::string> out;
  for (const auto& p : proposals) {
    out.push_back(p["row"]["description"].get<std::string>() + " > " +
                  p["counterpart"]["description"].get<std::string>() +
                  (p["checked"].get<bool>() ? ", checked" : "") + ", " +
                  std::to_string(p["days_apart"].get<int>()) + " days");
  }
  return out;
}

// All statement rows are dated March 5, so the counterpart's date alone sets the distance: 1 day
// for 250, 3 for 60, 5 for 99. The first two come back checked, the last does not.
TEST_F(ImportBatches, ProposesEachNewRowsBestPartnerAndLinksThemIntoWholeTransfers) {
  // The category sits on the incoming row on purpose: linking has to move it to the outgoing leg,
  // which is checked below.
  tx(savings, "2024-03-06", 250, "Saved 250", food);
  // Two candidates fit -99, at 5 and 6 days. Just the nearer one may be proposed.
  tx(savings, "2024-03-10", 99, "Saved 99");
  tx(savings, "2024-03-11", 99, "Too late for 99");
  tx(savings, "2024-03-02", 60, "Saved 60");
  tx(euros, "2024-03-05", 12, "Twelve euros");
  // Already a transfer: left alone, as is the row of checking it could be the half of.
  bridge.ok("Transactions", "CreateTransfer",
            Json::array({{{"profile_id", profile},
                          {"from_account_id", checking},
                          {"to_account_id", savings},
                          {"date", "2024-03-05"},
                          {"from_amount", -40},
                          {"to_amount", 40},
                          {"description", "Earlier transfer"},
                          {"category_id", nullptr}}}));
  // Five rows give three proposals: Out 40 fits only a leg that already has its transfer, and
  // Coffee has no row of 3.5 opposite it.
  const Json result =
      import({"2024-03-05,Out 250,-250", "2024-03-05,Out 99,-99", "2024-03-05,Out 60,-60",
              "2024-03-05,Out 40,-40", "2024-03-05,Coffee,-3.5"});
  ASSERT_TRUE(result["import_id"].is_string());
  const Json proposals =
      bridge.ok("TransferMatching", "ForImport", Json::array({result["import_id"]}));
  EXPECT_EQ(
      proposalsOf(proposals),
      (std::vector<std::string>{"Out 250 > Saved 250, checked, 1 days", "Out 99 > Saved 99, 5 days",
                                "Out 60 > Saved 60, checked, 3 days"}));
  EXPECT_EQ(proposals.at(0)["counterpart"]["account_name"], "Savings");
  EXPECT_EQ(proposals.at(0)["row"]["amount"], -250);
  EXPECT_EQ(proposals.at(0)["exact"], true);

  // Taken after the import and before the linking, so the comparison further down isolates what
  // linking does to balances.
  const auto before = balances();
  Json links = Json::array();
  for (const auto& p : proposals) {
    links.push_back({{"id", p["row"]["id"]}, {"counterpart_id", p["counterpart"]["id"]}});
  }
  // The outer array is the argument list and its one element is the list of pairs, hence the extra
  // wrapping.
  bridge.ok("Transactions", "LinkTransfers", Json::array({links}));
  // Two legs each, the category on the outgoing leg only, every balance as it was.
  for (const auto& p : proposals) {
    const Json out = row(p["row"]["id"]);
    const Json in = row(p["counterpart"]["id"]);
    ASSERT_TRUE(out["transfer_id"].is_string());
    EXPECT_EQ(out["transfer_id"], in["transfer_id"]);
    // Exactly two rows share the id: linking joins the existing rows and adds no third.
    EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE transfer_id = ?",
                    {out["transfer_id"].get<std::string>()}),
              2);
    EXPECT_EQ(in["category_id"], nullptr);
    EXPECT_EQ(out["transfer_account_id"], savings);
  }
  // Food was entered on Saved 250 and is now found on Out 250.
  EXPECT_EQ(row(proposals.at(0)["row"]["id"])["category_id"], food);
  EXPECT_EQ(balances(), before);
  expectSoundLedger();
  // Asking again for the same import gives nothing, since each proposed row now belongs to a
  // transfer.
  EXPECT_TRUE(
      bridge.ok("TransferMatching", "ForImport", Json::array({result["import_id"]})).empty());
}

// The pair is named by id, without asking for proposals, so -13 and 12 may differ; both amounts
// must survive the link.
TEST_F(ImportBatches, LinkingAcrossCurrenciesKeepsBothAmountsAndIsAllOrNothing) {
  const Json result = import({"2024-03-05,To euros,-13"});
  const std::string out = idOf(checking, "To euros");
  const std::string in = tx(euros, "2024-03-06", 12, "From dollars");
  // Its partner below has the same date and the opposite amount, 5 against -5, so the shared
  // account is what makes the pair unacceptable.
  const std::string lone = tx(savings, "2024-03-06", 5, "Lone");
  const Json both = Json::array({{{"id", out}, {"counterpart_id", in}}});
  // A second pair that cannot be linked (one account) takes the first back with it.
  Json withBad = both;
  withBad.push_back({{"id", lone}, {"counterpart_id", tx(savings, "2024-03-06", -5, "Same")}});
  // The good pair stands first in the list, so a null transfer_id on it afterwards shows that the
  // whole call was rolled back.
  EXPECT_EQ(bridge.fails("Transactions", "LinkTransfers", Json::array({withBad})),
            "a transfer must connect two different accounts");
  EXPECT_EQ(row(out)["transfer_id"], nullptr);
  bridge.ok("Transactions", "LinkTransfers", Json::array({both}));
  EXPECT_EQ(row(out)["amount"], -13);
  EXPECT_EQ(row(in)["amount"], 12);
  EXPECT_EQ(row(out)["transfer_id"], row(in)["transfer_id"]);
  expectSoundLedger();
}

// Both imported rows have an equal and opposite row on the same day; reviewing one is the sole
// difference, and it drops out of the account's proposals.
TEST_F(ImportBatches, FindTransfersLooksAtTheRowsAwaitingReview) {
  import({"2024-03-05,Awaiting,-70", "2024-03-05,Reviewed,-80"});
  tx(savings, "2024-03-05", 70, "In 70");
  tx(savings, "2024-03-05", 80, "In 80");
  bridge.ok("Transactions", "MarkReviewed", Json::array({idOf(checking, "Reviewed")}));
  EXPECT_EQ(proposalsOf(bridge.ok("TransferMatching", "ForAccount", Json::array({checking}))),
            (std::vector<std::string>{"Awaiting > In 70, checked, 0 days"}));
}

TEST_F(ImportBatches, UndoingAnImportLeavesEveryTableAsBeforeIt) {
  // A row that belongs to no import, which the undo must leave in place.
  tx(checking, "2024-03-01", -20, "By hand", food);
  // Every table but the imports, and but the search index's own storage, whose pages are laid
  // out by the order of its writes (its rows and their contents are compared).
  const auto dumpWithoutImports = [&] {
    std::string dump = testing::dumpAllTables(bridge.db());
    for (const char* table :
         {"statement_imports", "transaction_search_data", "transaction_search_idx"}) {
      // Each table in the dump starts with "== name". The name has to be present: erase throws
      // when from is npos.
      const size_t from = dump.find("== " + std::string(table) + "\n");
      // Searching from from + 3 steps over this table's own "== ", which would otherwise be found
      // again and leave nothing to erase. For the last table the search gives npos, and erase then
      // runs to the end of the dump.
      const size_t to = dump.find("== ", from + 3);
      dump.erase(from, to - from);
    }
    return dump;
  };
  const std::string before = dumpWithoutImports();
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    // Days run from 10 to 24, so they need no zero padding. Row 0 is "2024-03-10,Row 0,-1.25"; row
    // 15 falls on the same day but differs in description and amount.
    lines.push_back("2024-03-" + std::to_string(10 + i % 15) + ",Row " + std::to_string(i) + ",-" +
                    std::to_string(i + 1) + ".25");
  }
  const Json result = import(lines);
  EXPECT_EQ(result["inserted"], 40);
  const Json batches = bridge.ok("ImportHistory", "List", Json::array({checking}));
  ASSERT_EQ(batches.size(), 1U);
  EXPECT_EQ(batches.at(0)["file_name"], "statement-1.csv");
  EXPECT_EQ(batches.at(0)["file_format"], "csv");
  EXPECT_EQ(batches.at(0)["inserted"], 40);
  EXPECT_EQ(batches.at(0)["remaining"], 40);
  EXPECT_EQ(batches.at(0)["undone_at"], nullptr);
  EXPECT_TRUE(bridge.ok("ImportHistory", "EditedRows", Json::array({result["import_id"]})).empty());

  // A null also_remove names no edited rows; leaving the key out is accepted too, as the split
  // test does.
  const Json undone =
      bridge.ok("ImportHistory", "Undo",
                Json::array({{{"import_id", result["import_id"]}, {"also_remove", nullptr}}}));
  EXPECT_EQ(undone, (Json{{"removed", 40}, {"kept", 0}, {"unlinked", 0}}));
  EXPECT_EQ(dumpWithoutImports(), before);
  expectSoundLedger();
  // The batch stays listed after the undo, with a time in undone_at and no rows remaining. That is
  // why statement_imports is cut from the dumps.
  const Json after = bridge.ok("ImportHistory", "List", Json::array({checking}));
  EXPECT_TRUE(after.at(0)["undone_at"].is_string());
  EXPECT_EQ(after.at(0)["remaining"], 0);
  EXPECT_EQ(
      bridge.fails("ImportHistory", "Undo", Json::array({{{"import_id", result["import_id"]}}})),
      "this import has already been undone");
  // Taken back, the statement imports again in full.
  EXPECT_EQ(import(lines)["inserted"], 40);
}

// Every way a user changes a row marks it; reviewing it does not. An undo keeps the marked rows
// unless they are named, and unlinks a removed row's transfer so that the other leg stays.
TEST_F(ImportBatches, UndoKeepsWhatTheUserEditedUnlessNamedAndNeverTakesAnotherAccountsRow) {
  // Seven rows, each treated differently before the undo. The descriptions differ so that idOf can
  // find each row.
  const Json result =
      import({"2024-03-05,Reviewed only,-1", "2024-03-05,Recategorised,-2", "2024-03-05,Split,-30",
              "2024-03-05,Joined,-4", "2024-03-05,Converted,-5", "2024-03-05,Linked and named,-6",
              "2024-03-05,Untouched,-7"});
  const std::string importId = result["import_id"];
  const auto id = [&](const std::string& description) { return idOf(checking, description); };
  bridge.ok("Transactions", "MarkReviewed", Json::array({id("Reviewed only")}));
  // Update takes the whole row, so the current date and amount are sent back unchanged and the
  // category is the one real change.
  const Json recategorised = row(id("Recategorised"));
  bridge.ok("Transactions", "Update",
            Json::array({{{"id", recategorised["id"]},
                          {"account_id", checking},
                          {"date", recategorised["date"]},
                          {"amount", recategorised["amount"]},
                          {"description", "Recategorised"},
                          {"category_id", food},
                          {"party", nullptr}}}));
  // The parts add up to the row's own amount: -10 and -20 make -30.
  bridge.ok("Transactions", "SplitTransaction",
            Json::array({{{"id", id("Split")},
                          {"parts", Json::array({{{"amount", -10}, {"category_id", food}},
                                                 {{"amount", -20}, {"category_id", nullptr}}})}}}));
  // Joined is linked with the single call and the next row with the batch call, so both ways of
  // linking are shown to mark a row.
  const std::string linkedHalf = tx(savings, "2024-03-05", 4, "Half of 4");
  bridge.ok("Transactions", "LinkTransfer",
            Json::array({{{"id", id("Joined")}, {"counterpart_id", linkedHalf}}}));
  const std::string namedHalf = tx(savings, "2024-03-06", 6, "Half of 6");
  bridge.ok("Transactions", "LinkTransfers",
            Json::array(
                {Json::array({{{"id", id("Linked and named")}, {"counterpart_id", namedHalf}}})}));
  // No counterpart is entered in savings beforehand: the conversion itself makes that leg, and the
  // undo must later leave it standing.
  bridge.ok("Transactions", "ConvertToTransfer",
            Json::array({{{"id", id("Converted")},
                          {"profile_id", profile},
                          {"from_account_id", checking},
                          {"to_account_id", savings},
                          {"date", "2024-03-05"},
                          {"from_amount", 5},
                          {"to_amount", 5},
                          {"description", "Converted"},
                          {"category_id", nullptr}}}));
  // A set, so the order of EditedRows does not matter. The suffixes show that the split row is
  // reported once, without entries for its parts.
  std::set<std::string> edited;
  std::string convertedLeg;
  for (const auto& r : bridge.ok("ImportHistory", "EditedRows", Json::array({importId}))) {
    edited.insert(r["description"].get<std::string>() + (r["transfer"] ? " (transfer)" : "") +
                  (r["split"] ? " (split)" : ""));
    if (r["description"] == "Converted") {
      convertedLeg = r["id"];
    }
  }
  EXPECT_EQ(edited, (std::set<std::string>{"Recategorised", "Split (split)", "Joined (transfer)",
                                           "Converted (transfer)", "Linked and named (transfer)"}));
  // The leg is looked up before the undo, while the link still shows that the other side is
  // savings. Otherwise the id stays empty and the assertion after the undo stops the test.
  const std::string savingsLegOfConverted =
      row(convertedLeg)["transfer_account_id"] == savings
          ? bridge.ok("Transactions", "ListByAccount", Json::array({savings, "Converted", 5, 0}))
                .at(0)["id"]
                .get<std::string>()
          : "";

  const Json undone = bridge.ok(
      "ImportHistory", "Undo",
      Json::array({{{"import_id", importId},
                    {"also_remove", Json::array({id("Linked and named"), convertedLeg})}}}));
  // Removed are Reviewed only, Untouched and the two named rows; kept are Recategorised, Split and
  // Joined, making 4 + 3 = 7. The two unlinked are the savings legs of the named rows.
  EXPECT_EQ(undone, (Json{{"removed", 4}, {"kept", 3}, {"unlinked", 2}}));
  std::set<std::string> left;
  // An empty search text lists the account's rows without filtering by description.
  for (const auto& r :
       bridge.ok("Transactions", "ListByAccount", Json::array({checking, "", 50, 0}))) {
    left.insert(r["description"]);
  }
  EXPECT_EQ(left, (std::set<std::string>{"Recategorised", "Split", "Joined"}));
  // The other halves stay in savings: the kept link whole, the named ones as ordinary rows.
  EXPECT_TRUE(row(linkedHalf)["transfer_id"].is_string());
  EXPECT_EQ(row(namedHalf)["transfer_id"], nullptr);
  EXPECT_EQ(row(namedHalf)["amount"], 6);
  ASSERT_FALSE(savingsLegOfConverted.empty());
  EXPECT_EQ(row(savingsLegOfConverted)["transfer_id"], nullptr);
  // The kept split still has both parts, -10 and -20.
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE parent_transaction_id IS NOT NULL"), 2);
  expectSoundLedger();
}

// Rows here are entered by hand, so marking does not depend on an import. From the split edit on,
// most steps clear the marks, make one edit and check the mark again.
TEST_F(ImportBatches, EveryEditOfARowMarksIt) {
  // Reads edited_at from the table itself; an unknown id counts as not marked.
  const auto marked = [&](const std::string& id) {
    return count("SELECT COUNT(*) FROM transactions WHERE id = ? AND edited_at IS NOT NULL",
                 {id}) == 1;
  };
  const std::string split = tx(checking, "2024-03-05", -30, "To split");
  bridge.ok("Transactions", "SplitTransaction",
            Json::array(
                {{{"id", split}, {"parts", Json::array({{{"amount", -10}}, {{"amount", -20}}})}}}));
  EXPECT_TRUE(marked(split));
  // Each edit on a row that was not marked yet.
  const auto fresh = [&] {
    const std::string id = tx(checking, "2024-03-05", -30, "Fresh");
    // Creating a row must not mark it, or the checks on reviewing would prove nothing.
    EXPECT_FALSE(marked(id));
    return id;
  };
  // Clears every row, not one, so a mark seen after the next call was set by that call. The lambda
  // returns void because ASSERT_TRUE needs it, and a failure leaves just the lambda.
  const auto unmark = [&] {
    ASSERT_TRUE(bridge.db().exec("UPDATE transactions SET edited_at = NULL").ok());
  };
  std::string id = fresh();
  bridge.ok("Transactions", "MarkReviewed", Json::array({id}));
  EXPECT_FALSE(marked(id)) << "reviewing";
  bridge.ok("Transactions", "MarkAllReviewed", Json::array({checking}));
  EXPECT_FALSE(marked(id)) << "reviewing all";

  unmark();
  // The parts change from -10 and -20 to -15 and -15; the total stays -30, yet the parent must be
  // marked.
  bridge.ok("Transactions", "UpdateSplit",
            Json::array(
                {{{"id", split}, {"parts", Json::array({{{"amount", -15}}, {{"amount", -15}}})}}}));
  EXPECT_TRUE(marked(split)) << "split edited";
  unmark();
  // Also prepares the next step: the row is a plain -30 again and can be linked to a +30.
  bridge.ok("Transactions", "Unsplit", Json::array({split}));
  EXPECT_TRUE(marked(split)) << "unsplit";

  const std::string half = tx(savings, "2024-03-05", 30, "Half");
  bridge.ok("Transactions", "LinkTransfer",
            Json::array({{{"id", split}, {"counterpart_id", half}}}));
  // Only the counterpart is checked, since split still carries its mark from the unsplit.
  EXPECT_TRUE(marked(half)) << "linked";
  unmark();
  bridge.ok("Transactions", "UpdateTransfer",
            Json::array({{{"transfer_id", row(split)["transfer_id"]},
                          {"from_account_id", checking},
                          {"to_account_id", savings},
                          {"date", "2024-03-06"},
                          {"from_amount", 31},
                          {"to_amount", 31},
                          {"description", "Moved"},
                          {"category_id", nullptr}}}));
  EXPECT_TRUE(marked(split) && marked(half)) << "transfer edited";
  unmark();
  // With drop_counterpart false the savings row stays as an ordinary row, so its mark can be
  // checked as well.
  bridge.ok("Transactions", "ConvertTransferToRegular",
            Json::array({{{"id", split},
                          {"account_id", checking},
                          {"date", "2024-03-06"},
                          {"amount", -31},
                          {"description", "Back"},
                          {"category_id", nullptr},
                          {"party", nullptr},
                          {"drop_counterpart", false}}}));
  EXPECT_TRUE(marked(split) && marked(half)) << "no longer a transfer";
}

// A QIF split comes in as a parent with its parts; taking the import back takes both.
TEST_F(ImportBatches, UndoTakesImportedSplitsWhole) {
  const std::string path = bridge.dir().file("split.qif");
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before Commit reads it.
  std::ofstream(path, std::ios::binary)
      << "!Type:Bank\nD3/5'24\nT-30.00\nPShop\nLFood\nSFood\n$-10.00\nS\n$-20.00\n^\n"
         "D3/6'24\nT-5.00\nPCafe\n^\n";
  const Json result = bridge.ok("CsvImport", "Commit", Json::array({checking, path}));
  // Entries of the statement are counted, not table rows: Shop and Cafe make 2, while the table
  // holds 4, as Shop's two parts carry the import id too.
  EXPECT_EQ(result["inserted"], 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE import_id IS NOT NULL"), 4);
  const Json batches = bridge.ok("ImportHistory", "List", Json::array({checking}));
  EXPECT_EQ(batches.at(0)["file_format"], "qif");
  EXPECT_EQ(batches.at(0)["remaining"], 2);
  // Removed counts as inserted does, so the parent and its two parts are one. The count of zero
  // below shows that the parts went with it.
  EXPECT_EQ(bridge.ok("ImportHistory", "Undo", Json::array({{{"import_id", result["import_id"]}}})),
            (Json{{"removed", 2}, {"kept", 0}, {"unlinked", 0}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE account_id = ?", {checking}), 0);
  expectSoundLedger();
}

}  // namespace
}  // namespace fernbook
