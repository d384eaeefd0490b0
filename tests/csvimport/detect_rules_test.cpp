// Statement layouts as banks write them, each showing one detection rule: the mapping detected
// from the text and what its rows then read as.
#include <gtest/gtest.h>

#include <sstream>

#include "csvimport/autodetect.h"
#include "csvimport/detect_columns.h"
#include "csvimport/detect_rows.h"
#include "csvimport/header_words.h"
#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "support/import_form_defaults.h"

namespace fernbook {
namespace {

using model::ImportConfig;

// Each test lists statement texts with the mapping they should produce and hands them to
// expectLayouts. That runs autodetect on the text, starting from the import form's defaults, and
// compares the mapping as one line of text. It then reads the same text back with the detected
// mapping and compares the resulting rows, so a mapping that looks right but reads wrongly still
// fails. Some tests go on to call single rule functions directly, for edges that a whole statement
// would hide. Two-digit years are read as in 2025 throughout, in detection and in reading.
constexpr csvimport::TwoDigitYears kYears(2025);

// The fields a layout pins; a column left out is expected unset.
struct Expected {
  // Rows and columns count from one. The defaults describe the plainest statement, with headings
  // on row 1, data from row 2 and the date in column 1, so a layout names these only where it
  // differs. Layouts use designated initializers, which must follow the order of the fields here.
  int64_t headerRow = 1;
  int64_t startAtRow = 2;
  int64_t date = 1;
  const char* dateFormat = "";
  const char* numberFormat = "";
  // Leaving an optional column out is a check in itself: a column detected where none is expected
  // fails the comparison.
  std::optional<int64_t> amount = std::nullopt;
  std::optional<int64_t> expense = std::nullopt;
  std::optional<int64_t> income = std::nullopt;
  std::optional<int64_t> direction = std::nullopt;
  std::optional<int64_t> fee = std::nullopt;
  // Not optional, unlike the columns around it, so each layout has to name its description column.
  int64_t description = 0;
  std::optional<int64_t> party = std::nullopt;
  // Every data row as "date amount", in file order.
  std::vector<std::string> rows = {};
};

struct Layout {
  const char* name;
  std::string text;
  Expected expected;
};

// Comparing one line of text makes a failure show both whole mappings side by side. A field that
// is not printed here is not compared; the delimiter is one, and it is tested only through the
// rows that readRows gets with it.
std::string mappingText(const ImportConfig& c) {
  // An unset column prints as "-", which keeps it apart from any column number.
  const auto column = [](const std::optional<int64_t>& v) {
    return v ? std::to_string(*v) : std::string("-");
  };
  std::ostringstream out;
  out << "header " << c.HeaderRow << ", start " << c.StartAtRow << ", date " << c.ColDate << " "
      << c.DateFormat << ", " << c.NumberFormat << ", amount " << column(c.ColAmount)
      << ", expense " << column(c.ColExpense) << ", income " << column(c.ColIncome)
      << ", direction " << column(c.ColDirection) << ", fee " << column(c.ColFee)
      << ", description " << c.ColDescription << ", party " << column(c.ColParty);
  return out.str();
}

// Goes through ImportConfig and mappingText so that both sides are formatted by the same code. A
// new field must be added to Expected, here and to mappingText before a layout can check it.
std::string expectedText(const Expected& e) {
  ImportConfig c;
  c.HeaderRow = e.headerRow;
  c.StartAtRow = e.startAtRow;
  c.ColDate = e.date;
  c.DateFormat = e.dateFormat;
  c.NumberFormat = e.numberFormat;
  c.ColAmount = e.amount;
  c.ColExpense = e.expense;
  c.ColIncome = e.income;
  c.ColDirection = e.direction;
  c.ColFee = e.fee;
  c.ColDescription = e.description;
  c.ColParty = e.party;
  return mappingText(c);
}

// Uses the detected mapping for everything, the separator included, so a wrong guess at any of
// them shows up as different rows.
std::vector<std::string> readRows(const std::string& text, const ImportConfig& mapping) {
  const auto read = csvimport::readRecords(text, csvimport::separatorFor(mapping.Delimiter));
  std::vector<std::string> rows;
  // StartAtRow counts from one and the records from zero: a start of 2 begins at records[1]. A
  // start past the last record gives an empty list.
  for (size_t i = static_cast<size_t>(mapping.StartAtRow - 1); i < read.records.size(); ++i) {
    const auto row = csvimport::parseRow(read.records[i], "p", "a", mapping, kYears);
    if (!row) {
      // The error text takes the row's place, so the list keeps one entry per record and the
      // mismatch shows why the row was refused.
      rows.push_back(row.error().text());
      continue;
    }
    std::ostringstream amount;
    // Streaming drops trailing zeros, so -4.50 is expected as "-4.5" and 1500.00 as "1500".
    amount << row->Amount;
    rows.push_back(row->Date + " " + amount.str());
  }
  return rows;
}

void expectLayouts(std::span<const Layout> layouts) {
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const auto detected =
        csvimport::autodetect(layout.text, testing::importFormDefaults("a"), kYears);
    // A failure here returns from this helper and skips the remaining layouts, but the calling
    // test carries on with its direct checks. ASSERT also requires the function to return void.
    ASSERT_TRUE(detected.ok()) << detected.error().text();
    EXPECT_EQ(mappingText(*detected), expectedText(layout.expected));
    EXPECT_EQ(readRows(layout.text, *detected), layout.expected.rows);
  }
}

// A signed amount beside a mostly zero column is one amount, not money out and money in.
TEST(DetectionRules, ASignedColumnIsNeverHalfOfAPair) {
  // The heading decides between the two layouts. "Amount" names no side, so signs both ways make
  // it a single amount and the cashback column is left out. "Debit" names money out, so the pair
  // stays and its values are negated: 12.00 becomes -12 and the reversal -12.00 becomes 12.
  const Layout layouts[] = {
      // Nine of ten lines have exactly one of the two non-zero: enough for a pair, were the
      // amount not signed.
      {"e-money export with a cashback column",
       "Date,Description,Amount,Cashback\n"
       "2025-01-03,Coffee Corner,-4.50,0.00\n"
       "2025-01-04,Salary,1500.00,0.00\n"
       "2025-01-05,Bookshop,-23.00,0.23\n"
       "2025-01-06,Refund Bookshop,23.00,0.00\n"
       "2025-01-07,Bakery,-3.10,0.00\n"
       "2025-01-08,Transfer from Ana,40.00,0.00\n"
       "2025-01-09,Pharmacy,-12.80,0.00\n"
       "2025-01-10,Cinema,-9.00,0.00\n"
       "2025-01-11,Market,-17.35,0.00\n"
       "2025-01-12,Bus pass,-30.00,0.00\n",
       {.dateFormat = "yyyy-mm-dd",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-04 1500", "2025-01-05 -23", "2025-01-06 23",
                 "2025-01-07 -3.1", "2025-01-08 40", "2025-01-09 -12.8", "2025-01-10 -9",
                 "2025-01-11 -17.35", "2025-01-12 -30"}}},
      // A reversal in a column headed as money out keeps the pair.
      {"debit column holding a reversal",
       "Date,Description,Debit,Credit\n"
       "2025-01-03,Shop,12.00,\n"
       "2025-01-04,Shop reversal,-12.00,\n"
       "2025-01-05,Salary,,900.00\n",
       {.dateFormat = "yyyy-mm-dd",
        .numberFormat = "COMMA_DOT",
        .expense = 3,
        .income = 4,
        .description = 2,
        .rows = {"2025-01-03 -12", "2025-01-04 12", "2025-01-05 900"}}},
  };
  expectLayouts(layouts);

  // One non-zero value is set in each case, so that only the signs and the heading differ between
  // the checks below.
  const auto values = [](bool negative, bool positive) {
    csvimport::ColumnValues v;
    v.nonZero = 1;
    v.negative = negative;
    v.positive = positive;
    return v;
  };
  EXPECT_TRUE(csvimport::canBeHalfOfPair(values(false, true), "amount"));
  // A column with one sign throughout may be half of a pair even without a heading. Only signs
  // both ways call for a heading that names a side, such as "debit" or "in".
  EXPECT_TRUE(csvimport::canBeHalfOfPair(values(true, false), ""));
  EXPECT_FALSE(csvimport::canBeHalfOfPair(values(true, true), "amount"));
  EXPECT_TRUE(csvimport::canBeHalfOfPair(values(true, true), "debit"));
  EXPECT_TRUE(csvimport::canBeHalfOfPair(values(true, true), "in"));
  // A column with no non-zero value is refused whatever its heading says.
  EXPECT_FALSE(csvimport::canBeHalfOfPair(csvimport::ColumnValues{}, "debit"));
}

// A header counts the data's cells without the empty one their lines end with.
TEST(DetectionRules, AHeaderMayLackTheDataRowsTrailingEmptyCells) {
  // In the first layout the data lines have six cells against five headings. In the second they
  // have five against three, and the two-cell preamble line must not be taken for the header.
  // Dates like 01/03/2025 fit both orders, and the expected reading is day first.
  const Layout layouts[] = {
      {"card issuer ending each data line with a comma",
       "Date,Description,Card Member,Amount,Merchant\n"
       "01/03/2025,STARBUCKS STORE 0412,J SMITH,4.50,Starbucks,\n"
       "01/04/2025,SHELL OIL 5566,J SMITH,61.20,Shell,\n"
       "01/06/2025,PAYMENT THANK YOU,J SMITH,-500.00,,\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 4,
        .description = 2,
        .party = 5,
        .rows = {"2025-03-01 4.5", "2025-04-01 61.2", "2025-06-01 -500"}}},
      {"two empty cells after a preamble",
       "Statement;January\n"
       "Datum;Opis;Iznos\n"
       "03.01.2025.;Kava;-2,50;;\n"
       "04.01.2025.;Plaća;1.200,00;;\n",
       {.headerRow = 2,
        .startAtRow = 3,
        .dateFormat = "dd.mm.yyyy.",
        .numberFormat = "DOT_COMMA",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -2.5", "2025-01-04 1200"}}},
  };
  expectLayouts(layouts);

  // Two of the three records end in a blank cell, one of them holding just a space, and the third
  // is full. The full width is therefore 3 and the width without the trailing cell 2. A header of
  // either width fits, while a single heading does not.
  const csvimport::DataWidth width = csvimport::dataWidthOf(
      std::vector<csvimport::Record>{{"a", "b", ""}, {"c", "d", " "}, {"e", "f", "g"}});
  EXPECT_EQ(width.cells, 3);
  EXPECT_EQ(width.cellsBeforeTrailingEmpty, 2);
  EXPECT_TRUE(csvimport::headerFitsDataWidth({"A", "B"}, width));
  EXPECT_TRUE(csvimport::headerFitsDataWidth({"A", "B", "C"}, width));
  EXPECT_FALSE(csvimport::headerFitsDataWidth({"A"}, width));
  // Only blanks at the end are dropped, and a no-break space counts as one. The empty second cell
  // stays because "b" follows it, which leaves 3 of 5.
  EXPECT_EQ(csvimport::cellsBeforeTrailingEmpty({"a", "", "b", "", "\u00A0"}), 3);
}

// Amounts written with a currency, a plus, a trailing minus or brackets.
TEST(DetectionRules, AmountsAsBanksDecorateThem) {
  // The number format follows the decimal mark, so 1'850.00 is COMMA_DOT although its grouping
  // sign is an apostrophe. Brackets and a trailing minus both mean a negative amount: ($84.12)
  // reads as -84.12 and "84,50- €" as -84.5. The dollar amount with a comma is quoted in the text,
  // since the comma would otherwise split the cell.
  const Layout layouts[] = {
      {"credit union: dollar signs, brackets for money out",
       "Posted Date,Description,Amount\n"
       "01/03/2025,Grocery Outlet,($84.12)\n"
       "01/05/2025,Payroll Deposit,\"$1,250.00\"\n"
       "01/07/2025,Gas Station,($40.00)\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-03-01 -84.12", "2025-05-01 1250", "2025-07-01 -40"}}},
      {"Swiss bank: code before the amount, apostrophe grouping",
       "Datum;Text;Betrag\n"
       "03.01.2025;Miete;CHF -1'850.00\n"
       "25.01.2025;Lohn;CHF 6'420.35\n",
       {.dateFormat = "dd.mm.yyyy.",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -1850", "2025-01-25 6420.35"}}},
      {"German savings bank: trailing minus and euro sign",
       "Buchungstag;Verwendungszweck;Umsatz\n"
       "03.01.2025;Lastschrift Strom;84,50- €\n"
       "06.01.2025;Gutschrift;+1.200,00 €\n"
       "09.01.2025;Kartenzahlung;12,99- €\n",
       {.dateFormat = "dd.mm.yyyy.",
        .numberFormat = "DOT_COMMA",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -84.5", "2025-01-06 1200", "2025-01-09 -12.99"}}},
      {"code after the amount, space grouping",
       "Date\tLibellé\tMontant\n"
       "03/01/2025\tCB CARREFOUR\t-1 210,40 EUR\n"
       "05/01/2025\tVIR SALAIRE\t2 100,00 EUR\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "SPACE_COMMA",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -1210.4", "2025-01-05 2100"}}},
  };
  expectLayouts(layouts);
}

// Dates in the further notations, found only where the four first ones read nothing.
TEST(DetectionRules, DatesInTheFurtherNotations) {
  // The month-name format also covers month-first dates, so "Jan 3, 2025" is expected under "dd
  // mmm yyyy". In the last layout both of the first two columns hold dates and the first is used,
  // and the third column is expected not to become the party.
  const Layout layouts[] = {
      {"eight digits",
       "Date,Description,Amount\n20250103,Shop,-4.50\n20250131,Salary,900.00\n",
       {.dateFormat = "yyyymmdd",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-31 900"}}},
      {"day first with dashes",
       "Date,Description,Amount\n03-01-2025,Shop,-4.50\n31-01-2025,Salary,900.00\n",
       {.dateFormat = "dd-mm-yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-31 900"}}},
      {"year first with slashes",
       "Date,Description,Amount\n2025/01/03,Shop,-4.50\n2025/01/31,Salary,900.00\n",
       {.dateFormat = "yyyy/mm/dd",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-31 900"}}},
      {"day and month name",
       "Date,Description,Amount\n3 Jan 2025,Shop,-4.50\n31 Jan 2025,Salary,900.00\n",
       {.dateFormat = "dd mmm yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-31 900"}}},
      {"month name first, with a comma inside quotes",
       "Date,Description,Amount\n\"Jan 3, 2025\",Shop,-4.50\n\"Feb 1, 2025\",Salary,900.00\n",
       {.dateFormat = "dd mmm yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-02-01 900"}}},
      {"dashes, short month and year",
       "Booked;Text;Amount\n03-JAN-25;Shop;-4,50\n01-FEB-25;Salary;900,00\n",
       {.dateFormat = "dd mmm yyyy",
        .numberFormat = "DOT_COMMA",
        .amount = 3,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-02-01 900"}}},
      // Two-digit years in the dotted notation: the German online bank's layout.
      {"German online bank, two-digit years",
       "Buchung;Valuta;Auftraggeber/Empfänger;Buchungstext;Betrag (EUR)\n"
       "03.01.25;03.01.25;REWE Markt;Kartenzahlung;-23,41\n"
       "06.01.25;06.01.25;Arbeitgeber GmbH;Gehalt;2.310,00\n",
       {.dateFormat = "dd.mm.yyyy.",
        .numberFormat = "DOT_COMMA",
        .amount = 5,
        .description = 4,  // "Buchungstext" names a text column
        .rows = {"2025-01-03 -23.41", "2025-01-06 2310"}}},
  };
  expectLayouts(layouts);

  // Where the four first notations find dates, eight digits stay a number: in a preamble line
  // beside a balance, and in a reference column before the date.
  const auto preamble = csvimport::autodetect(
      "Statement;20250131;Balance;1.234,56\nDatum;Opis;Iznos\n05.03.2024;Kava;-2,50\n"
      "06.03.2024;Plaća;1.200,00\n",
      testing::importFormDefaults("a"), kYears);
  // ASSERT, because the lines below reach into the result, which holds a mapping only when
  // detection succeeded.
  ASSERT_TRUE(preamble.ok());
  EXPECT_EQ(preamble->HeaderRow, 2);
  EXPECT_EQ(preamble->StartAtRow, 3);
  // Each reference is itself a valid eight-digit date and stands left of the real one, so taking
  // the first column that could be a date would give column 1 and not 2.
  const auto reference = csvimport::autodetect(
      "Ref,Date,Text,Amount\n20250101,05/03/2024,a,-1\n20250102,06/03/2024,b,-2\n",
      testing::importFormDefaults("a"), kYears);
  ASSERT_TRUE(reference.ok());
  EXPECT_EQ(reference->ColDate, 2);
  EXPECT_EQ(reference->DateFormat, "dd/mm/yyyy");
}

// An unsigned amount takes its sign from a column of direction marks.
TEST(DetectionRules, ADirectionColumnSignsAnUnsignedAmount) {
  // The mark for money out turns the amount negative and the other leaves it: "Af" with 23,45
  // gives -23.45, "Bij" with 2310,00 gives 2310. Without a direction column the amount is taken as
  // written, so in the mixed layout the rent marked D reads as plain 700. In the signed layout D
  // and C do match each other, but the amounts already carry their signs.
  const Layout layouts[] = {
      {"Dutch bank: Af/Bij and eight-digit dates",
       "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Af Bij\",\"Bedrag (EUR)\"\n"
       "\"20250103\",\"Albert Heijn 1234 Amsterdam\",\"NL01BANK0123456789\",\"Af\",\"23,45\"\n"
       "\"20250105\",\"Werkgever BV salaris januari\",\"NL01BANK0123456789\",\"Bij\",\"2310,00\"\n"
       "\"20250107\",\"NS Reizigers Utrecht Centraal\",\"NL01BANK0123456789\",\"Af\",\"4,10\"\n",
       {.dateFormat = "yyyymmdd",
        .numberFormat = "DOT_COMMA",
        .amount = 5,
        .direction = 4,
        .description = 2,
        .rows = {"2025-01-03 -23.45", "2025-01-05 2310", "2025-01-07 -4.1"}}},
      {"Soll/Haben",
       "Buchungstag;Text;Betrag;S/H\n03.01.2025;Miete;850,00;S\n05.01.2025;Gehalt;2.100,00;H\n",
       {.dateFormat = "dd.mm.yyyy.",
        .numberFormat = "DOT_COMMA",
        .amount = 3,
        .direction = 4,
        .description = 2,
        .rows = {"2025-01-03 -850", "2025-01-05 2100"}}},
      {"DR/CR in any case",
       "Date,Narrative,Amount,Type\n05/03/2025,Rent,700.00,dr\n06/03/2025,Salary,2500.00,CR\n"
       "07/03/2025,Tea,3.20,Dr\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .direction = 4,
        .description = 2,
        .rows = {"2025-03-05 -700", "2025-03-06 2500", "2025-03-07 -3.2"}}},
      // Marks of two vocabularies, or an amount with signs of its own: no direction column.
      {"mixed marks",
       "Date,Narrative,Amount,Type\n05/03/2025,Rent,700.00,D\n06/03/2025,Salary,2500.00,Credit\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-03-05 700", "2025-03-06 2500"}}},
      {"signed amount",
       "Date,Narrative,Amount,Type\n05/03/2025,Rent,-700.00,D\n06/03/2025,Salary,2500.00,C\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .description = 2,
        .rows = {"2025-03-05 -700", "2025-03-06 2500"}}},
  };
  expectLayouts(layouts);
}

// A fee beside a single amount is taken off it, and is never money in.
TEST(DetectionRules, AFeeColumnIsTakenOffTheAmount) {
  // The fee is subtracted whatever the sign of the amount: -100.00 with a fee of 1.00 gives -101,
  // and a top-up of 100.00 with 0.50 gives 99.5. A heading alone does not make a fee column.
  // "Charge Amount" is the amount beside an unsigned card number, and "Charges" beside "Credits"
  // is the money-out half of a pair. In the first layout the running balance in column 10 must not
  // be picked as the amount.
  const Layout layouts[] = {
      {"e-money export: signed amount, mostly zero fee, ten columns",
       "Completed Date,Description,Type,Product,Started Date,State,Amount,Fee,Currency,Balance\n"
       "2025-01-03 09:12:44,Coffee Corner,CARD_PAYMENT,Current,2025-01-03,COMPLETED,-4.50,0.00,"
       "EUR,995.50\n"
       "2025-01-04 12:00:01,Salary,TRANSFER,Current,2025-01-04,COMPLETED,1500.00,0.00,EUR,"
       "2495.50\n"
       "2025-01-06 18:40:10,Exchanged to USD,EXCHANGE,Current,2025-01-06,COMPLETED,-100.00,1.00,"
       "EUR,2394.50\n"
       "2025-01-08 08:05:55,Bakery,CARD_PAYMENT,Current,2025-01-08,COMPLETED,-3.20,0.00,EUR,"
       "2391.30\n",
       {.dateFormat = "yyyy-mm-dd",
        .numberFormat = "COMMA_DOT",
        .amount = 7,
        .fee = 8,
        .description = 2,
        .rows = {"2025-01-03 -4.5", "2025-01-04 1500", "2025-01-06 -101", "2025-01-08 -3.2"}}},
      // Purchases only, so the amount is not signed both ways; nine of ten lines without a
      // charge would make a pair of the two, the charge as money in.
      {"card export: purchases only, a charge column",
       "Date,Merchant,Amount,Foreign transaction charge\n"
       "03/01/2025,Hotel Lisboa,-180.00,5.40\n"
       "04/01/2025,Cafe Central,-6.20,0\n"
       "05/01/2025,Museum shop,-24.00,0\n"
       "06/01/2025,Taxi,-15.00,0\n"
       "07/01/2025,Pastelaria,-4.80,0\n"
       "08/01/2025,Tram,-3.00,0\n"
       "09/01/2025,Restaurante,-42.50,0\n"
       "10/01/2025,Pharmacy,-8.90,0\n"
       "11/01/2025,Bookshop,-19.00,0\n"
       "12/01/2025,Airport,-11.00,0\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 3,
        .fee = 4,
        .description = 2,
        .rows = {"2025-01-03 -185.4", "2025-01-04 -6.2", "2025-01-05 -24", "2025-01-06 -15",
                 "2025-01-07 -4.8", "2025-01-08 -3", "2025-01-09 -42.5", "2025-01-10 -8.9",
                 "2025-01-11 -19", "2025-01-12 -11"}}},
      {"fee before the amount, both never negative",
       "Date,Description,Fee,Amount\n2025-01-03,Top-up,0.50,100.00\n2025-01-04,Top-up,0.00,50.00\n",
       {.dateFormat = "yyyy-mm-dd",
        .numberFormat = "COMMA_DOT",
        .amount = 4,
        .fee = 3,
        .description = 2,
        .rows = {"2025-01-03 99.5", "2025-01-04 50"}}},
      // A column headed as a charge is still the amount where it is the one with signs.
      {"charge amount beside a card number",
       "Date,Description,Card No.,Charge Amount\n01/03/2025,SHOP,1234,-12.50\n"
       "01/04/2025,CAFE,1234,-3.00\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .amount = 4,
        .description = 2,
        .rows = {"2025-03-01 -12.5", "2025-04-01 -3"}}},
      // Charges as money out beside credits stay a pair.
      {"charges and credits",
       "Date,Description,Charges,Credits\n"
       "03/01/2025,Hotel,180.00,\n04/01/2025,Payment,,500.00\n05/01/2025,Cafe,6.20,\n",
       {.dateFormat = "dd/mm/yyyy",
        .numberFormat = "COMMA_DOT",
        .expense = 3,
        .income = 4,
        .description = 2,
        .rows = {"2025-01-03 -180", "2025-01-04 500", "2025-01-05 -6.2"}}},
  };
  expectLayouts(layouts);

  // Columns 3, 4 and 5 carry the headings Amount, Total and Commission, since column numbers count
  // from one into the header list.
  const std::vector<int64_t> numeric{3, 4, 5};
  const auto header = csvimport::headerTexts({"Date", "Text", "Amount", "Total", "Commission"});
  // "Total" in column 4 comes first among the other numeric columns, but its heading names no fee,
  // so the answer is 5.
  EXPECT_EQ(csvimport::detectFeeColumn(numeric, 3, header), 5);
  // With column 5 as the amount, "Commission" can not be its own fee, and no other heading
  // qualifies.
  EXPECT_EQ(csvimport::detectFeeColumn(numeric, 5, header), std::nullopt);
}

}  // namespace
}  // namespace fernbook
