// Golden statements of each format, written by hand from the formats' published definitions:
// every row, the facts and the errors the readers give, and the totals, compared with
// <file>.expected.json beside each file under data/statements/formats. Where the file states an
// opening balance (written by hand into the expected file) it must add up with the rows to the
// closing balance the file states, so that a sign read wrong cannot hide in both files.
// FERNBOOK_UPDATE_GOLDEN=1 rewrites the expected files (review the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "csvimport/reader.h"
#include "statements/decimal_sum.h"
#include "statements/format.h"
#include "statements/read_statement.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Turns each statement file into a JSON description and holds it against the expected file.
// statementFiles lists the inputs, readStatement reads each with the same kYears, and describe
// renders the result, using describeRow for the rows and DecimalSum for the totals. The opening
// balance exists only in the expected file, so the test sets it aside before comparing and puts it
// back when rewriting.
constexpr csvimport::TwoDigitYears kYears(2025);
const fs::path kFormats = fs::path(FERNBOOK_TEST_DATA) / "statements" / "formats";

// An absent value becomes null, which keeps it apart from a text that is present but empty.
Json optionalText(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// party and bank_id are written even when absent, as null, while category, transfer, splits and
// note appear only when set. The comparison treats a missing key and a null one as different.
Json describeRow(const statements::StatementRow& row) {
  Json out{{"line", row.line},
           {"date", row.date},
           {"amount", row.amount},
           {"party", optionalText(row.party)},
           {"description", row.description},
           {"bank_id", optionalText(row.bankId)}};
  if (row.category) {
    out["category"] = *row.category;
  }
  if (row.transfer) {
    out["transfer"] = true;
  }
  if (!row.splits.empty()) {
    Json parts = Json::array();
    for (const auto& part : row.splits) {
      Json p{{"amount", part.amount}, {"category", optionalText(part.category)}};
      if (part.transfer) {
        p["transfer"] = true;
      }
      p["memo"] = part.memo;
      parts.push_back(p);
    }
    out["splits"] = parts;
  }
  if (row.note) {
    out["note"] = *row.note;
  }
  return out;
}

Json describe(const statements::Statement& s) {
  const auto& f = s.facts;
  Json out{{"format", statements::formatName(s.format)},
           {"facts",
            {{"account_id", f.accountId},
             {"currency", f.currency},
             {"period_start", f.periodStart},
             {"period_end", f.periodEnd},
             {"closing_balance", optionalText(f.closingBalance)},
             {"closing_date", optionalText(f.closingDate)}}}};
  Json rows = Json::array();
  // The sign alone picks the sum, so "0.00" counts as a credit, and debits keep their minus. Each
  // sum prints its own number of decimals: 100.5 and -20.125 give credits "100.50", debits
  // "-20.125" and net "80.375".
  testing::DecimalSum credits;
  testing::DecimalSum debits;
  testing::DecimalSum net;
  for (const auto& row : s.rows) {
    rows.push_back(describeRow(row));
    (row.amount.starts_with('-') ? debits : credits).add(row.amount);
    net.add(row.amount);
  }
  out["rows"] = rows;
  Json errors = Json::array();
  for (const auto& e : s.errors) {
    errors.push_back({{"line", e.line}, {"reason", e.reason}, {"summary", e.summary}});
  }
  out["errors"] = errors;
  out["totals"] = {{"rows", s.rows.size()},
                   {"credits", credits.text()},
                   {"debits", debits.text()},
                   {"net", net.text()}};
  return out;
}

std::vector<fs::path> statementFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kFormats)) {
    if (!entry.path().string().ends_with(".expected.json")) {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting gives the same order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(StatementFormatsGolden, EachFileReadsAsItsExpectedRowsAndTotals) {
  const bool update = std::getenv("FERNBOOK_UPDATE_GOLDEN") != nullptr;
  const auto files = statementFiles();
  ASSERT_EQ(files.size(), 8u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    auto bytes = csvimport::readFileBytes(file.string());
    ASSERT_TRUE(bytes.ok());
    auto statement = statements::readStatement(*bytes, kYears);
    ASSERT_TRUE(statement.ok()) << statement.error().text();
    const Json got = describe(*statement);
    const fs::path expectedFile = file.string() + ".expected.json";
    // With exceptions off, a missing or malformed file gives a discarded value. The check below
    // also runs in update mode, so a new statement needs an expected file that parses, such as {},
    // before it can be filled in.
    Json expected = Json::parse(std::ifstream(expectedFile), nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << "missing or broken " << expectedFile;
    const Json opening = expected.value("opening_balance", Json());
    if (update) {
      Json written = got;
      if (!opening.is_null()) {
        // describe cannot produce this figure, so without the copy a rewrite would lose it and the
        // balance check with it.
        written["opening_balance"] = opening;
      }
      std::ofstream(expectedFile) << written.dump(2) << "\n";
      continue;
    }
    // The description never has this key, so leaving it in would fail the comparison.
    expected.erase("opening_balance");
    // ordered_json compares the order of keys too. Parsing both again as plain json drops that
    // order, while rows and errors, being arrays, must still match in sequence.
    EXPECT_EQ(nlohmann::json::parse(got.dump()), nlohmann::json::parse(expected.dump()))
        << "gave:\n"
        << got.dump(2);
    if (!opening.is_null()) {
      testing::DecimalSum closing;
      closing.add(opening.get<std::string>());
      closing.add(got["totals"]["net"].get<std::string>());
      // Compared as text: "1000.00" and a net of "-250.50" give "749.50", and a stated "749.5"
      // would not match.
      EXPECT_EQ(closing.text(), got["facts"]["closing_balance"]);
    }
  }
}

}  // namespace
}  // namespace fernbook
