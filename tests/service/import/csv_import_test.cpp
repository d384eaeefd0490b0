// CsvImport through the bridge, as the page calls it: mappings, detection, preview, commit with
// its duplicate rule, row errors, category suggestion and progress events.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "bridge/format_for_frontend.h"
#include "support/bridge_fixture.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using Json = model::Json;

// Runs each test against a fresh bridge with one onboarded account: it writes a small statement to
// the bridge's directory, calls the import, then checks both the reply and the rows in the
// database. Preview and detection take a mapping as an argument and store nothing, whereas Commit
// reads the mapping that SaveConfig stored for the account, so most tests save one first.
// Complaints about a mapping or a file's structure are compared word for word; a missing file or a
// refused insert must give only this generic message.
constexpr const char* kGeneric = bridge::kGenericMessage;

// Holds the bridge and the ids of the profile and account that onboarding made. GoogleTest builds
// a new fixture for each test, so counts over whole tables start from an empty ledger.
class CsvImportBridge : public ::testing::Test {
 protected:
  Bridge bridge;
  std::string profile;
  std::string account;

  void SetUp() override {
    const auto onboarded = testing::onboard(bridge);
    profile = onboarded.profile;
    account = onboarded.account;
  }

  std::string file(const std::string& name, const std::string& content) {
    const std::string path = bridge.dir().file(name);
    // Binary mode keeps the line breaks exactly as the test wrote them on every platform. The
    // temporary stream is closed at the end of the statement, so the content is on disk before the
    // path is handed to an import.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // A mapping for "date,description,amount,party" files with a header row.
  Json simpleMapping(bool withParty = true) {
    // Columns and rows are counted from 1: the header is row 1, the data starts at row 2 and the
    // amount is column 3. In a mapping, header_row 0 stands for a file without a header.
    Json c = {{"account_id", account},
              {"file_format", "csv"},
              {"delimiter", ","},
              {"date_format", "yyyy-mm-dd"},
              {"number_format", "COMMA_DOT"},
              {"header_row", 1},
              {"start_at_row", 2},
              {"col_date", 1},
              {"col_description", 2},
              {"col_amount", 3},
              {"sign_convention", "negative_is_expense"}};
    if (withParty) {
      // Left out, the party column reads as null, and an import then stores no party even if the
      // file has such a column.
      c["col_party"] = 4;
    }
    return c;
  }

  // Goes through bridge.ok, so it suits commits that are expected to succeed, even when single
  // rows fail. Tests of a refused commit call bridge.fails instead.
  Json commit(const std::string& path) {
    return bridge.ok("CsvImport", "Commit", Json::array({account, path}));
  }

  int64_t count(const std::string& sql) { return *db::scalarInt(bridge.db(), sql); }
};

TEST_F(CsvImportBridge, SavesAndReadsTheMappingWithItsDefaults) {
  EXPECT_EQ(bridge.ok("CsvImport", "GetConfig", Json::array({account})), nullptr);
  bridge.ok("AppSettings", "Set", Json::array({"number_format", "DOT_COMMA"}));
  Json saved = simpleMapping(false);
  // Empty formats stand for defaults: the number format comes back as the app setting DOT_COMMA
  // set above, and the sign convention as negative_is_expense. Separate expense and income columns
  // take the place of the erased amount column, which comes back as null.
  saved["number_format"] = "";
  saved["sign_convention"] = "";
  saved.erase("col_amount");
  saved["col_expense"] = 4;
  saved["col_income"] = 5;
  EXPECT_EQ(bridge.ok("CsvImport", "SaveConfig", Json::array({saved})), nullptr);
  const Json got = bridge.ok("CsvImport", "GetConfig", Json::array({account}));
  EXPECT_EQ(got, (Json{{"account_id", account},
                       {"file_format", "csv"},
                       {"delimiter", ","},
                       {"date_format", "yyyy-mm-dd"},
                       {"number_format", "DOT_COMMA"},
                       {"header_row", 1},
                       {"start_at_row", 2},
                       {"col_date", 1},
                       {"col_description", 2},
                       {"col_expense", 4},
                       {"col_income", 5},
                       {"col_amount", nullptr},
                       {"col_party", nullptr},
                       {"sign_convention", "negative_is_expense"}}));
  // Saving again replaces every column; values are stored as given.
  Json replaced = simpleMapping();
  // Neither value would suit the simple files used here, which have four columns at most and a
  // single comma between cells, yet saving accepts both.
  replaced["col_date"] = 42;
  replaced["delimiter"] = ";;";
  bridge.ok("CsvImport", "SaveConfig", Json::array({replaced}));
  const Json again = bridge.ok("CsvImport", "GetConfig", Json::array({account}));
  EXPECT_EQ(again["col_date"], 42);
  EXPECT_EQ(again["delimiter"], ";;");
  // The first mapping had expense column 4. A save that merged into the old row would keep it
  // beside the new amount column, so it has to be null now.
  EXPECT_EQ(again["col_expense"], nullptr);
  EXPECT_EQ(again["col_amount"], 3);
  EXPECT_EQ(again["col_party"], 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM import_configs"), 1);
  // The mapping goes with its account.
  bridge.ok("Accounts", "Delete", Json::array({account}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM import_configs"), 0);
}

TEST_F(CsvImportBridge, AutodetectProposesAMappingOrSaysItIsNoCsvExport) {
  const std::string path = file("bank.csv",
                                "Date;Description;Payee;Amount\n"
                                "05.03.2024.;Card Lidl;Lidl;-12,50\n"
                                "06.03.2024.;Salary;ACME;2.000,00\n");
  // The mapping passed in says comma, yyyy-mm-dd, amount 3 and party 4. The file contradicts each
  // of these, so the values checked below can only come from reading it: the dates end in a dot,
  // 2.000,00 groups with a dot, and Payee stands before Amount. The account id is carried over
  // from the argument.
  const Json got = bridge.ok("CsvImport", "Autodetect", Json::array({path, simpleMapping()}));
  EXPECT_EQ(got["delimiter"], ";");
  EXPECT_EQ(got["date_format"], "dd.mm.yyyy.");
  EXPECT_EQ(got["number_format"], "DOT_COMMA");
  EXPECT_EQ(got["col_amount"], 4);
  EXPECT_EQ(got["col_party"], 3);
  EXPECT_EQ(got["account_id"], account);
  // A file that can be read but has only one column gets a message the user can act on; a file
  // that does not exist gets the generic one.
  EXPECT_EQ(bridge.fails("CsvImport", "Autodetect",
                         Json::array({file("single.csv", "1\n2\n3\n"), simpleMapping()})),
            "could not detect the file structure — is this a CSV export?");
  EXPECT_EQ(bridge.fails("CsvImport", "Autodetect",
                         Json::array({bridge.dir().file("missing.csv"), simpleMapping()})),
            kGeneric);
  EXPECT_EQ(count("SELECT COUNT(*) FROM import_configs"), 0);  // detection stores nothing
}

TEST_F(CsvImportBridge, PreviewShowsTheFirstHundredRecordsAndWhetherEachImports) {
  std::string text = "Date,Text,Amount\n";
  for (int i = 0; i < 149; ++i) {
    // Index 3 has slashes where the mapping wants dashes, and index 4 holds only blanks. The same
    // indexes find them in the statuses below, because the header has no status of its own.
    text += i == 3 ? "2024/03/05,bad,1\n" : i == 4 ? " , ,\n" : "2024-03-05,ok,1\n";
  }
  const Json preview = bridge.ok("CsvImport", "Preview",
                                 Json::array({account, file("s.csv", text), simpleMapping(false)}));
  EXPECT_EQ(preview["headers"], (Json{"Date", "Text", "Amount"}));
  // The file has 150 records. The hundred that are shown include the header, which leaves 99 data
  // rows, each with a status at the same index.
  ASSERT_EQ(preview["rows"].size(), 99u);
  ASSERT_EQ(preview["row_statuses"].size(), 99u);
  EXPECT_EQ(preview["rows"][0], (Json{"2024-03-05", "ok", "1"}));
  EXPECT_EQ(
      preview["row_statuses"][0],
      (Json{{"ok", true},
            {"stored",
             {{"date", "2024-03-05"}, {"description", "ok"}, {"party", nullptr}, {"amount", 1}}}}));
  EXPECT_EQ(preview["row_statuses"][3], (Json{{"ok", false}, {"error", "bad date: 2024/03/05"}}));
  EXPECT_EQ(preview["row_statuses"][4], (Json{{"ok", true}}));  // blank: passed over
  EXPECT_EQ(preview["mapping"], (Json{{"date", 1}, {"description", 2}, {"amount", 3}}));

  Json noHeader = simpleMapping();
  noHeader["header_row"] = 0;
  // Row 500 lies past the end of the file. Without a header row the headers are an empty array,
  // but without data rows both rows and statuses are null, so a caller has to cope with either
  // form.
  noHeader["start_at_row"] = 500;
  const Json empty =
      bridge.ok("CsvImport", "Preview", Json::array({account, file("t.csv", text), noHeader}));
  EXPECT_EQ(empty["headers"], Json::array());
  EXPECT_EQ(empty["rows"], nullptr);
  EXPECT_EQ(empty["row_statuses"], nullptr);
  EXPECT_EQ(empty["mapping"], (Json{{"date", 1}, {"description", 2}, {"amount", 3}, {"party", 4}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 0);
}

// What an import would store, over the whole file: each shown row as stored, the rows the
// account already holds, the unreadable ones, and money in and out with their totals.
TEST_F(CsvImportBridge, PreviewShowsWhatAnImportWouldStore) {
  // Stored by hand with the fee already in it: -50.00 less 1.50 is -51.50. The first Exchange row
  // matches this only if the fee is taken off before duplicates are looked for.
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2024-03-05"},
                          {"amount", -51.5},
                          {"description", "Exchange"}}}));
  std::string text =
      "Date,Text,Amount,Party,Fee\n"
      "2024-03-05,Exchange,-50.00,,1.50\n"  // already stored, the fee taken off
      "2024-03-05,Exchange,-50.00,,1.50\n"  // a second one is new
      "2024-03-06,Salary,\"$1,000.00\",ACME,\n"
      "2024-03-07,Broken,n/a,,\n";
  // These rows take the file past the hundred-record limit of the display, so the summary can be
  // right only if it counts the whole file.
  for (int i = 0; i < 120; ++i) {
    text += "2024-03-08,Coffee " + std::to_string(i) + ",-2.00,Cafe,0.00\n";
  }
  Json mapping = simpleMapping();
  mapping["col_fee"] = 5;
  const Json preview =
      bridge.ok("CsvImport", "Preview", Json::array({account, file("fee.csv", text), mapping}));
  ASSERT_EQ(preview["rows"].size(), 99u);
  const Json& statuses = preview["row_statuses"];
  EXPECT_EQ(statuses[0], (Json{{"ok", true},
                               {"stored",
                                {{"date", "2024-03-05"},
                                 {"description", "Exchange"},
                                 {"party", nullptr},
                                 {"amount", -51.5}}},
                               {"duplicate", true}}));
  EXPECT_FALSE(statuses[1].contains("duplicate"));
  EXPECT_EQ(statuses[2]["stored"]["amount"], 1000);
  EXPECT_EQ(statuses[2]["stored"]["party"], "ACME");
  EXPECT_EQ(statuses[3], (Json{{"ok", false}, {"error", "row has no amount"}}));
  EXPECT_EQ(preview["mapping"]["fee"], 5);
  const Json& summary = preview["summary"];
  // Of 124 data rows, one is a duplicate and one has no readable amount, which leaves 122: the
  // second Exchange, the salary and 120 coffees.
  EXPECT_EQ(summary["to_import"], 122);
  EXPECT_EQ(summary["duplicates"], 1);
  EXPECT_EQ(summary["failed"], 1);
  EXPECT_EQ(summary["money_in_count"], 1);
  EXPECT_EQ(summary["money_in_total"], 1000);
  // The duplicate is left out of the money figures too: one Exchange at -51.50 and 120 coffees at
  // -2.00 make 121 rows and -291.50.
  EXPECT_EQ(summary["money_out_count"], 121);
  EXPECT_NEAR(summary["money_out_total"].get<double>(), -51.5 - 240, 1e-9);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 1);

  // The commit stores exactly what the preview counted.
  bridge.ok("CsvImport", "SaveConfig", Json::array({mapping}));
  const Json committed = commit(bridge.dir().file("fee.csv"));
  EXPECT_EQ(committed["inserted"], summary["to_import"]);
  EXPECT_EQ(committed["skipped"], summary["duplicates"]);
  EXPECT_EQ(committed["failed"], summary["failed"]);
  // One is the row entered by hand, the other the second Exchange row from the file.
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE amount = -51.5"), 2);
}

TEST_F(CsvImportBridge, SavesTheDirectionAndFeeColumnsOnlyWhenSet) {
  Json mapping = simpleMapping();
  mapping["col_direction"] = 5;
  mapping["col_fee"] = 6;
  bridge.ok("CsvImport", "SaveConfig", Json::array({mapping}));
  Json got = bridge.ok("CsvImport", "GetConfig", Json::array({account}));
  EXPECT_EQ(got["col_direction"], 5);
  EXPECT_EQ(got["col_fee"], 6);
  // The amounts carry no sign, so the direction column decides it: D turns 700 into -700, and the
  // fee of 0.50 makes that -700.50. C keeps 2500 positive, and its empty fee takes nothing off.
  const std::string path = file(
      "dc.csv",
      "Date,Text,Amount,Party,Type,Fee\n2024-03-05,Rent,700,,D,0.50\n2024-03-06,Salary,2500,,C,\n");
  EXPECT_EQ(commit(path)["inserted"], 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE amount IN (-700.5, 2500)"), 2);
  // Unset, they are left out as mappings always were.
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  got = bridge.ok("CsvImport", "GetConfig", Json::array({account}));
  // Unset, these two keys are missing altogether, unlike col_party, which is present as null.
  EXPECT_FALSE(got.contains("col_direction"));
  EXPECT_FALSE(got.contains("col_fee"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM import_configs WHERE col_direction IS NULL AND "
                  "col_fee IS NULL"),
            1);
}

TEST_F(CsvImportBridge, CommitNeedsASavedMappingWithAnAmountColumn) {
  const std::string path = file("s.csv", "Date,Text,Amount\n2024-03-05,Tea,-3\n");
  // The cases go from no mapping at all, to one without any amount column, to a good mapping with
  // a missing file. Each refusal must leave the ledger empty, which the count at the end confirms.
  EXPECT_EQ(bridge.fails("CsvImport", "Commit", Json::array({account, path})),
            "no import config saved for this account");
  Json noAmount = simpleMapping();
  noAmount.erase("col_amount");
  bridge.ok("CsvImport", "SaveConfig", Json::array({noAmount}));
  EXPECT_EQ(bridge.fails("CsvImport", "Commit", Json::array({account, path})),
            "import config must set an amount column, an expense column, an income column, or "
            "both");
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  EXPECT_EQ(
      bridge.fails("CsvImport", "Commit", Json::array({account, bridge.dir().file("missing.csv")})),
      kGeneric);
  Json beyond = simpleMapping();
  // The file has two records, so starting at the third leaves nothing to read. That is a success
  // with zero counts, and the result has no import_id, whereas a commit whose rows are all skipped
  // does have one.
  beyond["start_at_row"] = 3;
  bridge.ok("CsvImport", "SaveConfig", Json::array({beyond}));
  EXPECT_EQ(commit(path),
            (Json{{"inserted", 0}, {"skipped", 0}, {"failed", 0}, {"errors", nullptr}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 0);
}

TEST_F(CsvImportBridge, IdenticalRowsAreKeptOnceEachAndSkippedWhenAlreadyStored) {
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  const std::string header = "Date,Text,Amount,Party\n";
  const std::string coffee = "2024-03-05,Coffee,-3.50,Bean There\n";
  const std::string twice = file("twice.csv", header + coffee + coffee);
  EXPECT_EQ(commit(twice)["inserted"], 2);
  Json again = commit(twice);
  // The id differs from one commit to the next, so it is removed before the whole result is
  // compared.
  again.erase("import_id");
  EXPECT_EQ(again, (Json{{"inserted", 0}, {"skipped", 2}, {"failed", 0}, {"errors", nullptr}}));
  // Each stored row accounts for one equal row in the file: with two coffees stored, two of the
  // three are skipped and the third is new. Treating every match as a duplicate would lose a real
  // third purchase.
  const Json thrice = commit(file("thrice.csv", header + coffee + coffee + coffee));
  EXPECT_EQ(thrice["inserted"], 1);
  EXPECT_EQ(thrice["skipped"], 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE description = 'Coffee'"), 3);
  // A row entered by hand counts too, whatever its category or kind; the amount is compared as
  // a number ("-3.5" and "-3.50" are one amount).
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2024-03-06"},
                          {"amount", -2.5},
                          {"description", "Bus"}}}));
  const Json bus =
      commit(file("bus.csv", header + "2024-03-06,Bus,-2.50,\n2024-03-06,Bus,-2.5,\n"));
  EXPECT_EQ(bus["skipped"], 1);
  EXPECT_EQ(bus["inserted"], 1);
}

TEST_F(CsvImportBridge, UnreadableRowsAreCountedAndTheFirstHundredListed) {
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  std::string text = "Date,Text,Amount,Party\n\"2024-03-05\",\"two\nlines\",oops,\n";
  for (int i = 0; i < 249; ++i) {
    text += "05/03/2024,x,-1,\n";
  }
  // An empty line and a row of blank cells are passed over without counting as skipped or failed.
  // The good row after them shows that reading goes on after 250 failures.
  text += "\n , , , \n2024-03-07,Fine,-1,\n";
  const Json result = commit(file("bad.csv", text));
  EXPECT_EQ(result["inserted"], 1);
  EXPECT_EQ(result["skipped"], 0);
  EXPECT_EQ(result["failed"], 250);
  ASSERT_EQ(result["errors"].size(), 100u);
  EXPECT_EQ(result["errors"][0], (Json{{"row", 2},
                                       {"reason", "row has no amount"},
                                       {"cells", "2024-03-05 | two\nlines | oops | "}}));
  EXPECT_EQ(
      result["errors"][1],
      (Json{{"row", 4}, {"reason", "bad date: 05/03/2024"}, {"cells", "05/03/2024 | x | -1 | "}}));
  EXPECT_EQ(result["errors"][99]["row"], 102);
}

TEST_F(CsvImportBridge, ImportedRowsAwaitReviewWithACategoryFromTheParty) {
  const Json categories = bridge.ok("Categories", "ListByProfile", Json::array({profile}));
  std::string groceries;
  for (const Json& c : categories) {
    if (c["name"] == "Groceries") {
      groceries = c["id"];
    }
  }
  // An empty id would end up in the stored row and in the query below, so the test stops here if
  // onboarding made no category called Groceries.
  ASSERT_FALSE(groceries.empty());
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2023-01-01"},
                          {"amount", -20},
                          {"description", "Weekly shop"},
                          {"party", "FRESHMART"},
                          {"category_id", groceries}}}));
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  // The party differs from the stored FRESHMART in case and has a trailing space. It must still
  // find that row's category, and is itself stored trimmed but in its own case.
  const std::string rows =
      "Date,Text,Amount,Party\n2024-03-05,Shop,-12,freshmart \n"
      "2024-03-06,Shop,-13,Unknown\n";
  EXPECT_EQ(commit(file("a.csv", rows))["inserted"], 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE reviewed = 0"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE amount = -12 AND category_id = '" +
                  groceries + "' AND party = 'freshmart' AND kind = 'regular'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE amount = -13 AND category_id IS NULL"),
            1);
  // Without a party column nothing is suggested.
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping(false)}));
  commit(file("b.csv", "Date,Text,Amount,Party\n2024-03-07,Shop,-14,FreshMart\n"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE amount = -14 AND category_id IS NULL "
                  "AND party IS NULL"),
            1);
}

TEST_F(CsvImportBridge, AFailingInsertStopsTheCommitAndKeepsTheRowsBeforeIt) {
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  // The trigger makes the database refuse the third row, a failure that has nothing to do with the
  // file's content and so is not listed as a row error.
  ASSERT_TRUE(bridge.db()
                  .execScript("CREATE TRIGGER refuse BEFORE INSERT ON transactions "
                              "WHEN NEW.description = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); "
                              "END")
                  .ok());
  EXPECT_EQ(bridge.fails("CsvImport", "Commit",
                         Json::array({account, file("s.csv",
                                                    "Date,Text,Amount,Party\n2024-03-05,a,-1,\n"
                                                    "2024-03-05,b,-1,\n2024-03-05,boom,-1,\n"
                                                    "2024-03-05,c,-1,\n")})),
            kGeneric);
  // Rows a and b stay, so the commit is not undone as a whole, and c is missing because nothing
  // after the refused row is tried.
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE description = 'c'"), 0);
}

TEST_F(CsvImportBridge, CommitReportsProgressToThePage) {
  bridge.ok("CsvImport", "SaveConfig", Json::array({simpleMapping()}));
  std::string text = "Date,Text,Amount,Party\n";
  for (int i = 0; i < 3000; ++i) {
    text += "2024-03-05,Row " + std::to_string(i) + ",-1,\n";
  }
  const std::string path = file("long.csv", text);
  // Subscribed before the commit starts, so that the events it sends are waiting to be read after
  // it returns.
  auto events = bridge.host().hub().subscribe();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(commit(path)["inserted"], 3000);
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::vector<Json> progress;
  bridge::Event event;
  // The commit is over by now, so 200 ms without another event is taken as the end of the stream.
  while (events->next(200ms, event) == bridge::EventHub::Subscription::Wait::Event) {
    if (event.name == "import:progress") {
      progress.push_back(Json::parse(event.data));
    }
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (Json{{"account_id", account}, {"done", 3000}, {"total", 3000}}));
  // The limit grows with the time taken: about ten events a second plus two more, so a commit of
  // half a second may send at most seven, however many rows it has.
  EXPECT_LE(static_cast<double>(progress.size()), 2 + seconds * 10);
  for (size_t i = 1; i < progress.size(); ++i) {
    // Strictly rising counts also rule out sending the final 3000 twice.
    EXPECT_LT(progress[i - 1]["done"], progress[i]["done"]);
  }
}

}  // namespace
}  // namespace fernbook
