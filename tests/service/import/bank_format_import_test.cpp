// Statements in the banks' own formats through the bridge, as the page calls them: the content
// decides the reader, every golden statement imports once and then only skips, the bank's ids
// make re-imports exact, QIF's categories and splits land in the ledger, a statement in another
// currency is refused, and the preview says what the file is and what it would store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/bridge_fixture.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using testing::Bridge;
using Json = model::Json;

const fs::path kFormats = fs::path(FERNBOOK_TEST_DATA) / "statements" / "formats";

// An OFX 1.02 file of a USD checking account around the given STMTTRN elements.
std::string ofxFile(std::string_view entries, std::string_view account = "1234") {
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
         "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
         "<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<ACCTID>" +
         std::string(account) + "\n</BANKACCTFROM>\n<BANKTRANLIST>\n" + std::string(entries) +
         "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>-10.00\n<DTASOF>20250131\n</LEDGERBAL>\n"
         "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
}

std::string entry(std::string_view date, std::string_view amount, std::string_view memo,
                  std::string_view fitid = "") {
  std::string out = "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>" + std::string(date) + "\n<TRNAMT>" +
                    std::string(amount) + "\n";
  if (!fitid.empty()) {
    out += "<FITID>" + std::string(fitid) + "\n";
  }
  return out + "<NAME>SHOP\n<MEMO>" + std::string(memo) + "\n</STMTTRN>\n";
}

std::string orNone(const Json& text) {
  return text.is_null() ? "none" : text.get<std::string>();
}

class BankFormatImport : public ::testing::Test {
 protected:
  Bridge bridge;
  std::string profile;
  std::string account;  // "Checking", in USD

  void SetUp() override {
    const auto onboarded = testing::onboard(bridge);
    profile = onboarded.profile;
    account = onboarded.account;
  }

  std::string file(const std::string& name, const std::string& content) {
    const std::string path = bridge.dir().file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::string newAccount(const std::string& name, const std::string& currency) {
    return bridge.ok("Accounts", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"name", name},
                                   {"type", "checking"},
                                   {"currency", currency},
                                   {"starting_balance", 0}}}))["id"];
  }

  std::string category(const std::string& name, const Json& parent = nullptr) {
    return bridge.ok("Categories", "Create",
                     Json::array({{{"profile_id", profile},
                                   {"parent_id", parent},
                                   {"name", name},
                                   {"color", "#336699"}}}))["id"];
  }

  Json commit(const std::string& into, const std::string& path) {
    return bridge.ok("CsvImport", "Commit", Json::array({into, path}));
  }

  Json preview(const std::string& into, const std::string& path) {
    return bridge.ok("CsvImport", "Preview",
                     Json::array({into, path, {{"account_id", into}, {"file_format", "csv"}}}));
  }

  int64_t count(const std::string& sql) { return *db::scalarInt(bridge.db(), sql); }

  std::string text(const std::string& sql) {
    auto row = bridge.db().queryRow(sql);
    return row ? row->text(0) : "<" + row.error().text() + ">";
  }
};

TEST_F(BankFormatImport, EveryGoldenStatementImportsOnceThenOnlySkips) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kFormats)) {
    const std::string path = entry.path().string();
    if (path.ends_with(".expected.json")) {
      continue;
    }
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const Json expected = Json::parse(std::ifstream(path + ".expected.json"));
    const std::string currency = expected["facts"]["currency"];
    const std::string into =
        newAccount(entry.path().filename().string(), currency.empty() ? "usd" : currency);
    const int64_t rows = expected["totals"]["rows"];
    const auto failed = static_cast<int64_t>(expected["errors"].size());

    const Json first = commit(into, path);
    EXPECT_EQ(first["inserted"], rows);
    EXPECT_EQ(first["skipped"], 0);
    EXPECT_EQ(first["failed"], failed);
    const Json again = commit(into, path);
    EXPECT_EQ(again["inserted"], 0);
    EXPECT_EQ(again["skipped"], rows);
    EXPECT_EQ(again["failed"], failed);

    // What was stored: the statement's own total and ids, awaiting review.
    const std::string topLevel =
        " FROM transactions WHERE account_id = '" + into + "' AND parent_transaction_id IS NULL";
    EXPECT_EQ(text("SELECT printf('%.2f', SUM(amount))" + topLevel),
              std::string(expected["totals"]["net"]));
    EXPECT_EQ(count("SELECT COUNT(*)" + topLevel + " AND reviewed = 0"), rows);
    int64_t ids = 0;
    for (const auto& row : expected["rows"]) {
      ids += row["bank_id"].is_null() ? 0 : 1;
    }
    EXPECT_EQ(count("SELECT COUNT(*)" + topLevel + " AND bank_id IS NOT NULL"), ids);

    // Each import is kept with what the file said of itself.
    const std::string imports = " FROM statement_imports WHERE account_id = '" + into + "'";
    EXPECT_EQ(count("SELECT COUNT(*)" + imports), 2);
    EXPECT_EQ(text("SELECT group_concat(inserted || '/' || skipped || '/' || failed, ' ')" +
                   imports + " ORDER BY rowid"),
              std::to_string(rows) + "/0/" + std::to_string(failed) + " 0/" + std::to_string(rows) +
                  "/" + std::to_string(failed));
    const Json& facts = expected["facts"];
    EXPECT_EQ(text("SELECT statement_account || '|' || currency || '|' || period_start || '|' || "
                   "period_end || '|' || IIF(closing_balance IS NULL, 'none', "
                   "printf('%.2f', closing_balance)) || '|' || COALESCE(closing_date, 'none')" +
                   imports + " LIMIT 1"),
              std::string(facts["account_id"]) + "|" + currency + "|" +
                  std::string(facts["period_start"]) + "|" + std::string(facts["period_end"]) +
                  "|" + orNone(facts["closing_balance"]) + "|" + orNone(facts["closing_date"]));
  }
  EXPECT_EQ(files, 8);
}

TEST_F(BankFormatImport, AStoredBankIdIsSkippedWhateverItsDateOrText) {
  const Json first =
      commit(account, file("a.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1") +
                                            entry("20250104", "-9.00", "BOOKS", "F2"))));
  EXPECT_EQ(first["inserted"], 2);
  // The bank corrected the first entry's date and text; the same text comes again under a new
  // id; and one id comes twice in the file.
  const Json second =
      commit(account, file("b.ofx", ofxFile(entry("20250105", "-4.50", "CAFE LATTE", "F1") +
                                            entry("20250103", "-4.50", "CAFE", "F3") +
                                            entry("20250106", "-1.00", "GUM", "F4") +
                                            entry("20250106", "-1.00", "GUM", "F4"))));
  EXPECT_EQ(second["inserted"], 2);
  EXPECT_EQ(second["skipped"], 2);
  EXPECT_EQ(text("SELECT group_concat(bank_id || ':' || description, ',') FROM (SELECT * FROM "
                 "transactions WHERE account_id = '" +
                 account + "' ORDER BY bank_id)"),
            "F1:CAFE,F2:BOOKS,F3:CAFE,F4:GUM");
  // An account holds an id once; another account may hold the same id.
  const std::string other = newAccount("Other", "usd");
  EXPECT_EQ(
      commit(other, file("c.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1"))))["inserted"],
      1);
  // A row moved to the other account leaves its id behind: the entry is no longer in this
  // account's ledger, and the other holds the id for an entry of its own.
  const std::string moved =
      text("SELECT id FROM transactions WHERE bank_id = 'F1' AND account_id = '" + account + "'");
  bridge.ok("Transactions", "Update",
            Json::array({{{"id", moved},
                          {"account_id", other},
                          {"date", "2025-01-03"},
                          {"amount", -4.5},
                          {"description", "CAFE"},
                          {"category_id", nullptr},
                          {"party", "SHOP"}}}));
  EXPECT_EQ(text("SELECT COALESCE(bank_id, 'none') FROM transactions WHERE id = '" + moved + "'"),
            "none");
  EXPECT_EQ(
      commit(account, file("d.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1"))))["inserted"],
      1);
}

TEST_F(BankFormatImport, RowsWithoutABankIdAreToldByTheDuplicateKey) {
  // Entered by hand before the statement came: the entry with its new id is that row.
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2025-01-03"},
                          {"amount", -4.5},
                          {"description", "CAFE"}}}));
  const Json first =
      commit(account, file("a.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1") +
                                            entry("20250103", "-4.50", "CAFE", "F2"))));
  EXPECT_EQ(first["inserted"], 1);  // F2: a second coffee the hand-entered row does not stand for
  EXPECT_EQ(first["skipped"], 1);
  // Again, with a third coffee under its own id: the stored id and the hand-entered row each
  // stand for one entry, and the third is new.
  const Json second =
      commit(account, file("b.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1") +
                                            entry("20250103", "-4.50", "CAFE", "F2") +
                                            entry("20250103", "-4.50", "CAFE", "F9"))));
  EXPECT_EQ(second["inserted"], 1);
  EXPECT_EQ(second["skipped"], 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE bank_id = 'F9'"), 1);
  // Entries without an id go by the key against every row, as CSV rows do.
  const std::string noIds =
      ofxFile(entry("20250103", "-4.50", "CAFE") + entry("20250103", "-4.50", "CAFE") +
              entry("20250103", "-4.50", "CAFE") + entry("20250103", "-4.50", "CAFE"));
  const Json keyed = commit(account, file("c.ofx", noIds));
  EXPECT_EQ(keyed["skipped"], 3);
  EXPECT_EQ(keyed["inserted"], 1);
  EXPECT_EQ(commit(account, file("d.ofx", noIds))["inserted"], 0);
}

TEST_F(BankFormatImport, QifCategoriesByPathTransfersAndSplits) {
  const std::string food = category("Food");
  const std::string groceries = category("Groceries", food);
  const std::string household = category("Household");
  // History for the suggestion: the party's earlier row.
  bridge.ok("Transactions", "Create",
            Json::array({{{"profile_id", profile},
                          {"account_id", account},
                          {"date", "2024-12-01"},
                          {"amount", -3},
                          {"description", "Snacks"},
                          {"party", "Kiosk"},
                          {"category_id", household}}}));
  const std::string qif =
      "!Type:Bank\n"
      "D1/5'25\nT-20.00\nPMarket\nLfood:groceries\n^\n"  // the path, in another case
      "D1/6'25\nT-3.00\nPKiosk\nLNo:Such:Category\n^\n"  // unknown: suggested from history
      "D1/7'25\nT-100.00\nPTo savings\nL[Savings]\n^\n"  // a transfer: no category
      "D1/8'25\nT-50.00\nPStore\nMWeekly\nSFood:Groceries\nEFood part\n$-30.00\nSHousehold\n"
      "$-20.00\n^\n"
      "D1/9'25\nT-50.00\nPStore\nMOdd\nSFood:Groceries\n$-30.00\nSHousehold\n$-10.00\n^\n";
  const Json done = commit(account, file("a.qif", qif));
  EXPECT_EQ(done["inserted"], 5);
  const auto categoryOf = [&](const std::string& party, const std::string& date) {
    return text(
        "SELECT COALESCE(category_id, 'none') || '|' || kind FROM transactions WHERE party "
        "= '" +
        party + "' AND date = '" + date + "' AND parent_transaction_id IS NULL");
  };
  EXPECT_EQ(categoryOf("Market", "2025-01-05"), groceries + "|regular");
  EXPECT_EQ(categoryOf("Kiosk", "2025-01-06"), household + "|regular");
  EXPECT_EQ(categoryOf("To savings", "2025-01-07"), "none|regular");
  // Parts that add up make a split transaction; parts that do not leave the row whole.
  EXPECT_EQ(categoryOf("Store", "2025-01-08"), "none|split_parent");
  EXPECT_EQ(text("SELECT group_concat(printf('%.2f', p.amount) || ':' || p.category_id || ':' || "
                 "p.description, ',') FROM transactions p JOIN transactions t ON t.id = "
                 "p.parent_transaction_id WHERE t.date = '2025-01-08'"),
            "-30.00:" + groceries + ":Food part,-20.00:" + household + ":Weekly");
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE date = '2025-01-09'"), 1);
  // The account's balance counts each amount once.
  EXPECT_EQ(text("SELECT printf('%.2f', SUM(amount)) FROM transactions WHERE account_id = '" +
                 account + "' AND kind != 'split_parent'"),
            "-226.00");
  EXPECT_EQ(commit(account, file("b.qif", qif))["skipped"], 5);
}

TEST_F(BankFormatImport, AStatementInAnotherCurrencyIsRefused) {
  const std::string euros = newAccount("Euros", "eur");
  const std::string path = file("usd.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1")));
  const std::string message = "this statement is in USD, but the account Euros is in EUR";
  EXPECT_EQ(bridge.fails("CsvImport", "Commit", Json::array({euros, path})), message);
  EXPECT_EQ(
      bridge.fails("CsvImport", "Preview", Json::array({euros, path, {{"account_id", euros}}})),
      message);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE account_id = '" + euros + "'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM statement_imports"), 0);
}

TEST_F(BankFormatImport, ThePreviewSaysWhatTheFileIsAndWhatItWouldStore) {
  const std::string path = file("a.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1") +
                                                 entry("2025-01-04", "-1.00", "BAD", "F2") +
                                                 entry("20250105", "2.00", "REFUND", "F3")));
  Json got = preview(account, path);
  EXPECT_EQ(got["statement"], (Json{{"format", "ofx"},
                                    {"account_id", "1234"},
                                    {"currency", "USD"},
                                    {"period_start", "2025-01-03"},
                                    {"period_end", "2025-01-05"},
                                    {"closing_balance", -10.0},
                                    {"closing_date", "2025-01-31"},
                                    {"rows", 2},
                                    {"previous_account_id", nullptr}}));
  EXPECT_TRUE(got["rows"].empty());
  ASSERT_EQ(got["row_statuses"].size(), 3u);  // in file order, the unreadable one among them
  EXPECT_EQ(
      got["row_statuses"][0]["stored"],
      (Json{{"date", "2025-01-03"}, {"description", "CAFE"}, {"party", "SHOP"}, {"amount", -4.5}}));
  EXPECT_EQ(got["row_statuses"][1], (Json{{"ok", false}, {"error", "bad date: 2025-01-04"}}));
  EXPECT_EQ(got["row_statuses"][2]["stored"]["amount"], 2.0);
  EXPECT_EQ(got["summary"]["to_import"], 2);
  EXPECT_EQ(got["summary"]["failed"], 1);
  EXPECT_EQ(got["summary"]["money_out_total"], -4.5);

  commit(account, path);
  got = preview(account, file("b.ofx", ofxFile(entry("20250103", "-4.50", "CAFE", "F1") +
                                                   entry("20250106", "-7.00", "NEW", "F4"),
                                               "9999")));
  EXPECT_EQ(got["statement"]["previous_account_id"], "1234");
  EXPECT_EQ(got["row_statuses"][0]["duplicate"], true);
  EXPECT_FALSE(got["row_statuses"][1].contains("duplicate"));
  EXPECT_EQ(got["summary"]["duplicates"], 1);
  EXPECT_EQ(got["summary"]["to_import"], 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE bank_id = 'F4'"), 0);

  // QIF names the account as a program called it, not the bank's: nothing to compare with.
  commit(account, file("a.qif", "!Account\nNJoint\n^\n!Type:Bank\nD1/5'25\nT-1.00\n^\n"));
  got = preview(account, file("b.qif", "!Account\nNOther\n^\n!Type:Bank\nD1/6'25\nT-2.00\n^\n"));
  EXPECT_EQ(got["statement"]["account_id"], "Other");
  EXPECT_EQ(got["statement"]["previous_account_id"], nullptr);
}

TEST_F(BankFormatImport, TheContentDecidesTheReader) {
  for (const auto& [name, format] :
       std::vector<std::pair<std::string, std::string>>{{"ofx102-checking.ofx", "ofx"},
                                                        {"qfx-checking.qfx", "ofx"},
                                                        {"desktop-checking.qif", "qif"},
                                                        {"camt053-001-08.xml", "camt053"}}) {
    EXPECT_EQ(bridge.ok("CsvImport", "FileFormat", Json::array({(kFormats / name).string()})),
              format)
        << name;
  }
  // Whatever a file is called.
  const std::string csvNamedOfx = file("export.ofx", "Date,Text,Amount\n2025-01-03,Tea,-3.00\n");
  EXPECT_EQ(bridge.ok("CsvImport", "FileFormat", Json::array({csvNamedOfx})), "csv");
  const std::string ofxNamedCsv =
      file("export.csv", ofxFile(entry("20250103", "-4.50", "CAFE", "F1")));
  EXPECT_EQ(bridge.ok("CsvImport", "FileFormat", Json::array({ofxNamedCsv})), "ofx");

  // Detection proposes the format and leaves the mapping as it was.
  const Json given = {{"account_id", account}, {"file_format", "csv"}, {"delimiter", ";"}};
  const Json proposed = bridge.ok("CsvImport", "Autodetect", Json::array({ofxNamedCsv, given}));
  EXPECT_EQ(proposed["file_format"], "ofx");
  EXPECT_EQ(proposed["delimiter"], ";");

  // A saved mapping naming one format never sends a file of the other to its reader.
  bridge.ok("CsvImport", "SaveConfig",
            Json::array({{{"account_id", account},
                          {"file_format", "ofx"},
                          {"delimiter", ","},
                          {"date_format", "yyyy-mm-dd"},
                          {"header_row", 1},
                          {"start_at_row", 2},
                          {"col_date", 1},
                          {"col_description", 2},
                          {"col_amount", 3}}}));
  EXPECT_EQ(commit(account, csvNamedOfx)["inserted"], 1);
  EXPECT_EQ(commit(account, ofxNamedCsv)["inserted"], 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE bank_id = 'F1'"), 1);
  // Both commits are batches, each recorded with the format its content has.
  EXPECT_EQ(count("SELECT COUNT(*) FROM statement_imports WHERE file_format = 'ofx' "
                  "AND file_name = 'export.csv'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM statement_imports WHERE file_format = 'csv' "
                  "AND file_name = 'export.ofx'"),
            1);
}

}  // namespace
}  // namespace fernbook
