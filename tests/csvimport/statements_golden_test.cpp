// Golden tests over real-shaped bank exports: for each file under data/statements, the mapping
// detection proposes and what the rows give under it, compared with <file>.expected.json
// beside it (whose "commit" and "recommit" counts the service's golden test checks).
// FERNBOOK_UPDATE_GOLDEN=1 rewrites these parts of the expected files (review the diff).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "csvimport/autodetect.h"
#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "model/records.h"
#include "support/import_form_defaults.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The statements write four-digit years; the year only matters for two-digit ones.
constexpr csvimport::TwoDigitYears kYears(2025);

const fs::path kStatements = fs::path(FERNBOOK_TEST_DATA) / "statements";

// A missing party is written as null, which keeps it apart from an empty text in the expected
// file.
Json transactionSummary(const model::Transaction& t) {
  return Json{{"date", t.Date},
              {"amount", t.Amount},
              {"description", t.Description},
              {"party", t.Party ? Json(*t.Party) : Json(nullptr)}};
}

// A file that can't be read or detected yields an object holding only the error text, so a refusal
// can be an expected result as well.
Json describe(const fs::path& file) {
  auto text = csvimport::readCsvText(file.string());
  if (!text) {
    return Json{{"error", text.error().text()}};
  }
  auto mapping = csvimport::autodetect(*text, testing::importFormDefaults("a_golden"), kYears);
  if (!mapping) {
    return Json{{"error", mapping.error().text()}};
  }
  // The text is split again here, with the delimiter that detection chose, because autodetect
  // returns only the mapping.
  const auto read = csvimport::readRecords(*text, csvimport::separatorFor(mapping->Delimiter));
  Json out{{"mapping", Json::parse(model::Codec<model::ImportConfig>::encode(*mapping).dump())}};
  int parsed = 0;
  int failed = 0;
  double total = 0;
  Json first;
  Json last;
  // StartAtRow counts from 1, the vector from 0. Blank records add to neither count, so "records"
  // may exceed "parsed" plus "failed", as it also includes the rows before the start.
  for (size_t i = static_cast<size_t>(mapping->StartAtRow - 1); i < read.records.size(); ++i) {
    if (csvimport::isBlankRecord(read.records[i])) {
      continue;
    }
    const auto row = csvimport::parseRow(read.records[i], "p_golden", "a_golden", *mapping, kYears);
    if (!row) {
      ++failed;
      continue;
    }
    ++parsed;
    total += row->Amount;
    last = transactionSummary(*row);
    // Null until a row parses, so only the first success is kept; without one, both first and last
    // stay null.
    if (first.is_null()) {
      first = last;
    }
  }
  out["records"] = read.records.size();
  out["parsed"] = parsed;
  out["failed"] = failed;
  // Sums of doubles drift, as 0.1 + 0.2 gives 0.30000000000000004; rounding to cents keeps the
  // total comparable.
  out["amount_total"] = std::round(total * 100) / 100;
  out["first"] = first;
  out["last"] = last;
  return out;
}

std::vector<fs::path> statementFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kStatements)) {
    if (!entry.is_regular_file() || entry.path().string().ends_with(".expected.json")) {
      continue;
    }
    files.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting makes runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(StatementsGolden, DetectionAndRowsMatchTheExpectedFiles) {
  // Only the variable's presence counts, so a value of 0 also switches to rewriting.
  const bool update = std::getenv("FERNBOOK_UPDATE_GOLDEN") != nullptr;
  const auto files = statementFiles();
  // Keeps an empty folder from passing without a comparison; adding a statement means raising this
  // number.
  ASSERT_EQ(files.size(), 6u);
  for (const auto& file : files) {
    const Json got = describe(file);
    const fs::path expectedFile = file.string() + ".expected.json";
    Json expected = Json::parse(std::ifstream(expectedFile), nullptr, false);
    // Applies when rewriting too, so a new statement first needs an expected file with valid JSON,
    // such as {}.
    ASSERT_FALSE(expected.is_discarded()) << "missing or broken " << expectedFile;
    if (update) {
      // Replaces only the keys produced here, which leaves the commit and recommit counts as they
      // were.
      for (const auto& [key, value] : got.items()) {
        expected[key] = value;
      }
      std::ofstream(expectedFile) << expected.dump(2) << "\n";
      continue;
    }
    // describe doesn't produce these two, so they must go before the objects are compared.
    expected.erase("commit");
    expected.erase("recommit");
    EXPECT_EQ(got, expected) << file.filename() << " gave:\n" << got.dump(2);
  }
}

}  // namespace
}  // namespace fernbook
