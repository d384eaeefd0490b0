#include "csvimport/row.h"

#include <unicode/utf8.h>

#include "csvimport/amount.h"
#include "csvimport/date.h"
#include "idgen/idgen.h"
#include "model/enums.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

constexpr size_t kSummaryCharacters = 200;

std::optional<double> amountAt(const Record& record, std::optional<int64_t> column,
                               std::string_view numberFormat) {
  if (!column) {
    return std::nullopt;
  }
  return parseAmount(trimmedCell(record, *column), numberFormat);
}

// The signed amount: a single amount column wins; otherwise a non-zero expense (negated), then a
// non-zero income, then zero when either column held a number.
std::optional<double> rowAmount(const Record& record, const model::ImportConfig& config) {
  if (config.ColAmount) {
    const auto amount = amountAt(record, config.ColAmount, config.NumberFormat);
    if (amount && config.SignConvention == model::sign_convention::kPositiveIsExpense) {
      return -*amount;
    }
    return amount;
  }
  const auto expense = amountAt(record, config.ColExpense, config.NumberFormat);
  const auto income = amountAt(record, config.ColIncome, config.NumberFormat);
  if (expense && *expense != 0) {
    return -*expense;
  }
  if (income && *income != 0) {
    return *income;
  }
  if (expense || income) {
    return 0.0;
  }
  return std::nullopt;
}

}  // namespace

std::string_view trimmedCell(const Record& record, int64_t column) {
  if (column < 1 || static_cast<uint64_t>(column) > record.size()) {
    return {};
  }
  return text::trimUnicodeSpace(record[static_cast<size_t>(column - 1)]);
}

bool isBlankRecord(const Record& record) {
  for (const auto& cell : record) {
    if (!text::isBlank(cell)) {
      return false;
    }
  }
  return true;
}

Result<model::Transaction> parseRow(const Record& record, std::string_view profileId,
                                    std::string_view accountId, const model::ImportConfig& config,
                                    TwoDigitYears years, const idgen::IdSource& newId) {
  auto date = parseDate(trimmedCell(record, config.ColDate), config.DateFormat, years);
  if (!date) {
    return date.error();
  }
  const auto amount = rowAmount(record, config);
  if (!amount) {
    return Error::makePublic("row has no amount");
  }
  model::Transaction t;
  t.ID = newId("t");
  t.ProfileId = profileId;
  t.AccountId = accountId;
  t.Date = std::move(*date);
  t.Amount = *amount;
  t.Description = trimmedCell(record, config.ColDescription);
  if (config.ColParty) {
    const std::string_view party = trimmedCell(record, *config.ColParty);
    if (!party.empty()) {
      t.Party = std::string(party);
    }
  }
  t.Reviewed = false;
  return t;
}

std::string summarizeCells(const Record& record) {
  std::string joined;
  for (size_t i = 0; i < record.size(); ++i) {
    if (i > 0) {
      joined += " | ";
    }
    joined += record[i];
  }
  // Cut after 200 code points; the decoded text is UTF-8, so counting lead bytes counts them.
  size_t characters = 0;
  for (size_t i = 0; i < joined.size(); ++i) {
    if (!U8_IS_TRAIL(static_cast<uint8_t>(joined[i])) && characters++ == kSummaryCharacters) {
      joined.resize(i);
      joined += "\u2026";
      break;
    }
  }
  return joined;
}

}  // namespace fernbook::csvimport
