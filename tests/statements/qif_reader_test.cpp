// The QIF reader on small files: the order of dates told by the whole file, amounts, names,
// categories and transfers, split parts, records that cannot be read or are cut short, and the
// lists it passes over.
#include "statements/qif_reader.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

using statements::Statement;

// Fixes the current year, so the century given to a two-digit year does not depend on the day the
// tests run: 35 reads as 2035, 36 as 1936.
constexpr csvimport::TwoDigitYears k2025(2025);

// A bank list of the records, each a block of field lines; "^" ends each.
std::string bankList(std::initializer_list<std::string_view> records) {
  std::string out = "!Type:Bank\n";
  for (const auto record : records) {
    // A block must end in its own newline, or the ^ would join its last field and T-1.00 would
    // become T-1.00^ instead.
    out += std::string(record) + "^\n";
  }
  return out;
}

Statement read(const std::string& file) {
  auto statement = statements::readQif(file, k2025);
  // Only an expectation, since a function that returns a value cannot use ASSERT; the caller gets
  // an empty Statement and fails at its own check of the row count.
  EXPECT_TRUE(statement.ok()) << statement.error().text() << "\n" << file;
  return statement.ok() ? std::move(*statement) : Statement{};
}

std::string reasons(const Statement& s) {
  std::string out;
  for (const auto& e : s.errors) {
    out += std::to_string(e.line) + ": " + e.reason + " [" + e.summary + "]\n";
  }
  return out;
}

TEST(QifReader, TheWholeFileTellsTheOrderOfItsDates) {
  struct Case {
    const char* name;
    std::vector<const char*> dates;
    std::vector<const char*> read;
  };
  // 02/03/2025 can be 3 February or 2 March. The first set leaves this open and gets the
  // month-first reading; in the second, 25/05/2025 has no month 25, so 02/03 becomes 2025-03-02 as
  // well.
  const Case cases[] = {
      {"all ambiguous: month first", {"D02/03/2025", "D04/05/2025"}, {"2025-02-03", "2025-04-05"}},
      // The last record decides for the first ones too.
      {"a day past 12 first: day first",
       {"D02/03/2025", "D04/05/2025", "D25/05/2025"},
       {"2025-03-02", "2025-05-04", "2025-05-25"}},
      {"a day past 12 second: month first",
       {"D02/03/2025", "D05/25/2025"},
       {"2025-02-03", "2025-05-25"}},
      {"the apostrophe form", {"D2/ 3'25", "D12/31'24"}, {"2025-02-03", "2024-12-31"}},
      {"two-digit years by the current year",
       {"D1/2/35", "D1/2/36", "D1/2/99"},
       {"2035-01-02", "1936-01-02", "1999-01-02"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = "!Type:Bank\n";
    for (const char* date : c.dates) {
      file += std::string(date) + "\nT-1.00\nPShop\n^\n";
    }
    const Statement s = read(file);
    ASSERT_EQ(s.rows.size(), c.read.size()) << reasons(s);
    for (size_t i = 0; i < c.read.size(); ++i) {
      EXPECT_EQ(s.rows[i].date, c.read[i]);
    }
  }
}

TEST(QifReader, ADateTheFilesOrderCannotReadFailsOnlyItsRecord) {
  // 31/31/2025 is a date in neither order, so it does not settle the order: 04/05/2025 stays 5
  // April. The last record has no D line at all.
  const Statement s = read(bankList({"D02/03/2025\nT-1.00\n", "D31/31/2025\nT-2.00\n",
                                     "D04/05/2025\nT-3.00\n", "T-4.00\nPNo date\n"}));
  ASSERT_EQ(s.rows.size(), 2u) << reasons(s);
  EXPECT_EQ(s.rows[1].date, "2025-04-05");
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].reason, "bad date: 31/31/2025");
  EXPECT_EQ(s.errors[0].line, 5);
  EXPECT_EQ(s.errors[0].summary, "D31/31/2025 | T-2.00");
  EXPECT_EQ(s.errors[1].reason, "bad date: ");
}

TEST(QifReader, MapsEachRecordsFields) {
  struct Case {
    const char* fields;
    std::string amount;
    std::optional<std::string> party;
    // Takes the memo, else the payee, else stays empty, while the party stays unset without a P
    // line.
    std::string description;
    std::optional<std::string> category;
    bool transfer;
    // Gets what follows the slash in an L line, as in [Savings]/Household, or the A lines joined
    // by newlines.
    std::optional<std::string> note;
  };
  const Case cases[] = {
      {"T-1,234.56\nPGrocer\nMWeekly shop\nLFood:Groceries\n", "-1234.56", "Grocer", "Weekly shop",
       "Food:Groceries", false, std::nullopt},
      {"T-5.00\nPGrocer\n", "-5.00", "Grocer", "Grocer", std::nullopt, false, std::nullopt},
      {"T-5.00\nMOnly a memo\n", "-5.00", std::nullopt, "Only a memo", std::nullopt, false,
       std::nullopt},
      // U is the same amount written again; T wins when both are there.
      {"U-9.99\nT-5.00\nPShop\n", "-5.00", "Shop", "Shop", std::nullopt, false, std::nullopt},
      {"U-9.99\nPShop\n", "-9.99", "Shop", "Shop", std::nullopt, false, std::nullopt},
      {"T300.00\nPTransfer\nL[Savings]\n", "300.00", "Transfer", "Transfer", "Savings", true,
       std::nullopt},
      {"T300.00\nL[Savings]/Household\n", "300.00", std::nullopt, "", "Savings", true, "Household"},
      {"T-20.00\nLTravel:Train/Business\n", "-20.00", std::nullopt, "", "Travel:Train", false,
       "Business"},
      {"T-20.00\nL--Split--\n", "-20.00", std::nullopt, "", std::nullopt, false, std::nullopt},
      {"T-20.00\nL\n", "-20.00", std::nullopt, "", std::nullopt, false, std::nullopt},
      {"T-64.00\nPCity Water\nA1 Plaza\nASpringfield\nCX\nN1002\n", "-64.00", "City Water",
       "City Water", std::nullopt, false, "1 Plaza\nSpringfield"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const Statement s = read(bankList({"D1/5'25\n" + std::string(c.fields)}));
    ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
    const auto& row = s.rows[0];
    EXPECT_EQ(row.date, "2025-01-05");
    EXPECT_EQ(row.amount, c.amount);
    EXPECT_EQ(row.party, c.party);
    EXPECT_EQ(row.description, c.description);
    EXPECT_EQ(row.category, c.category);
    EXPECT_EQ(row.transfer, c.transfer);
    EXPECT_EQ(row.note, c.note);
    // Stays unset even in the last case, whose N line holds 1002.
    EXPECT_FALSE(row.bankId);
  }
}

TEST(QifReader, SplitsBecomeParts) {
  // Each S line opens a part, and the E and $ lines after it fill that part; the empty E after
  // -30.00 opens the third. The parts -60, -30 and -10 add up to the record's -100.
  const Statement s = read(bankList({
      "D1/5'25\nT-100.00\nPStore\nSFood\nEFood part\n$-60.00\nS[Savings]\n$-30.00\nE\n"
      "$-10.00\n",
  }));
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  const auto& parts = s.rows[0].splits;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].amount, "-60.00");
  EXPECT_EQ(parts[0].category, "Food");
  EXPECT_EQ(parts[0].memo, "Food part");
  EXPECT_EQ(parts[1].amount, "-30.00");
  EXPECT_EQ(parts[1].category, "Savings");
  EXPECT_TRUE(parts[1].transfer);
  // A memo or amount without its own S line still starts a part of its own.
  EXPECT_EQ(parts[2].amount, "-10.00");
  EXPECT_FALSE(parts[2].category);
}

TEST(QifReader, ListsRecordsItCannotReadAndReadsTheOthers) {
  struct Case {
    const char* fields;
    const char* reason;
  };
  // A decimal comma is refused rather than taken for a thousands mark: -12,34 must not become
  // -1234. One unreadable split amount fails the record as a whole.
  const Case cases[] = {
      {"PNo amount\n", "row has no amount"},
      {"T\n", "row has no amount"},
      {"T1.234,56\n", "bad amount: 1.234,56"},
      {"T-12,34\n", "bad amount: -12,34"},
      {"T-10.00\nSFood\n$-5,0\n", "bad amount: -5,0"},
      {"T-10.00\nSFood\nEno amount\n", "bad amount: a split part without one"},
  };
  for (const auto& c : cases) {
    // Readable records on both sides show that the faulty one spoils neither what came before nor
    // what follows; T2 is an amount without decimals.
    const Statement s =
        read(bankList({"D1/4'25\nT-1.00\n", "D1/5'25\n" + std::string(c.fields), "D1/6'25\nT2\n"}));
    ASSERT_EQ(s.rows.size(), 2u) << c.reason << "\n" << reasons(s);
    ASSERT_EQ(s.errors.size(), 1u) << reasons(s);
    EXPECT_EQ(s.errors[0].reason, c.reason);
    // The record's first line, though the faulty field itself comes after it.
    EXPECT_EQ(s.errors[0].line, 5);
  }
}

TEST(QifReader, ARecordCutShortIsListedNotRead) {
  // The file ends inside a line, ends after a whole line, or goes on with another list. T-12 looks
  // like an amount but may be the start of -12.50, so it must not become a row, and the category's
  // ^ must not close the bank record.
  for (const char* ending : {"T-12", "T-12\n", "T-12\n!Type:Cat\nNFood\n^\n"}) {
    SCOPED_TRACE(ending);
    const Statement s = read("!Type:Bank\nD1/4'25\nT-1.00\n^\nD1/5'25\n" + std::string(ending));
    ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
    ASSERT_EQ(s.errors.size(), 1u) << reasons(s);
    EXPECT_EQ(s.errors[0].reason, "record cut short: it does not end with ^");
    EXPECT_EQ(s.errors[0].line, 5);
  }
}

TEST(QifReader, ReadsTheAccountsListsAndPassesOverTheOthers) {
  // The !Account block just before !Type:Bank tells whose transactions follow; the two-account
  // list ahead of it has none. The bank list also has a trailing space, CRLF line ends and an
  // empty line inside its record, and the later !type:ccard is in small letters.
  const std::string file =
      "!Type:Cat\nNFood\nE\n^\n!Type:Class\nNBusiness\n^\n!Option:AutoSwitch\n!Account\n"
      "NChecking\nTBank\n^\nNCard\nTCCard\n^\n!Clear:AutoSwitch\n!Account\nNChecking\nTBank\n^\n"
      "!Type:Bank \r\nD1/4'25\r\nT-1.00\r\n\r\n^\r\n!Type:Memorized\nKC\nT-9.00\n^\n"
      "!Type:Invst\nD1/5'25\nNBuy\nT-500.00\n^\n!Account\nNCard\nTCCard\n^\n!type:ccard\n"
      "D1/6'25\nT-2.00\n^\n";
  const Statement s = read(file);
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  EXPECT_EQ(s.rows[0].amount, "-1.00");
  EXPECT_EQ(s.facts.accountId, "Checking");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].reason, "transactions of another account (Card) not read");

  for (const char* type : {"!Type:Oth A", "!Type:Oth L", "!Type:Cash", "!Type:CCard"}) {
    EXPECT_EQ(read(std::string(type) + "\nD1/4'25\nT-1.00\n^\n").rows.size(), 1u) << type;
  }
  // Called directly, since read() would count the expected refusal as a failure.
  const auto investments = statements::readQif("!Type:Invst\nD1/5'25\nNBuy\n^\n", k2025);
  ASSERT_FALSE(investments.ok());
  EXPECT_EQ(investments.error().text(),
            "the QIF file holds no bank, card, cash, asset or liability list (!Type:Invst is "
            "not one)");
}

TEST(QifReader, TextInAnotherCharacterSetIsWindows1252) {
  // 0xE9 followed by m is not valid UTF-8; in Windows-1252 that byte is é, and the party comes
  // back as UTF-8.
  const Statement s = read(bankList({"D1/4'25\nT-1.00\nPCin\xE9ma\n"}));
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].party, "Cinéma");
}

}  // namespace
}  // namespace fernbook
