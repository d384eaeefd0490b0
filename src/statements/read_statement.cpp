/*
 * Takes a statement from a path or from bytes to finished rows. The content alone, not the file's
 * name, picks the reader, and only the QIF reader is given `years`. After a successful read the
 * period is completed from the rows; errors are passed on as they are.
 */
#include "statements/read_statement.h"

#include <algorithm>

#include "csvimport/reader.h"
#include "statements/camt_reader.h"
#include "statements/format.h"
#include "statements/ofx_reader.h"
#include "statements/qif_reader.h"

namespace fernbook::statements {
namespace {

// Each bound is filled on its own, so one the file states can stand beside one taken from the
// rows.
void periodFromRows(Statement& statement) {
  StatementFacts& facts = statement.facts;
  if (statement.rows.empty() || (!facts.periodStart.empty() && !facts.periodEnd.empty())) {
    return;
  }
  // Comparing texts orders the dates because YYYY-MM-DD has a fixed width with the largest unit
  // first. The rows are not empty here, so both iterators can be dereferenced.
  const auto [first, last] = std::minmax_element(
      statement.rows.begin(), statement.rows.end(),
      [](const StatementRow& a, const StatementRow& b) { return a.date < b.date; });
  if (facts.periodStart.empty()) {
    facts.periodStart = first->date;
  }
  if (facts.periodEnd.empty()) {
    facts.periodEnd = last->date;
  }
}

Result<Statement> readByFormat(std::string_view bytes, csvimport::TwoDigitYears years) {
  switch (recognizeFormat(bytes)) {
    case Format::kOfx:
      return readOfx(bytes);
    case Format::kQif:
      return readQif(bytes, years);
    case Format::kCamt053:
      return readCamt053(bytes);
    case Format::kNone:
      break;
  }
  return Error::makePublic("not an OFX, QIF or CAMT.053 statement");
}

}  // namespace

Result<Statement> readStatement(std::string_view bytes, csvimport::TwoDigitYears years) {
  auto statement = readByFormat(bytes, years);
  if (statement) {
    periodFromRows(*statement);
  }
  return statement;
}

Result<Statement> readStatementFile(const std::string& path, csvimport::TwoDigitYears years) {
  auto bytes = csvimport::readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  return readStatement(*bytes, years);
}

}  // namespace fernbook::statements
