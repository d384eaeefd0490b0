#include "csvimport/row.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

#include "csvimport/amount.h"
#include "csvimport/date.h"
#include "csvimport/direction.h"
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
  // Once this column is mapped, the expense and income columns are ignored, even when its cell
  // yields no number.
  if (config.ColAmount) {
    const auto amount = amountAt(record, config.ColAmount, config.NumberFormat);
    // Here the file writes spending as positive, so 12.50 is stored as -12.50.
    if (amount && config.SignConvention == model::sign_convention::kPositiveIsExpense) {
      return -*amount;
    }
    return amount;
  }
  const auto expense = amountAt(record, config.ColExpense, config.NumberFormat);
  const auto income = amountAt(record, config.ColIncome, config.NumberFormat);
  // A zero does not settle the row: expense 0 with income 35 gives 35, while expense 20 gives -20
  // whatever the income cell holds.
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

// How many digits the cell writes after its decimal mark (0 when it is not a number).
int fractionDigits(std::string_view cell, std::string_view numberFormat) {
  const auto text = normalizeAmount(cell, numberFormat);
  const size_t point = text ? text->find('.') : std::string::npos;
  return point == std::string::npos ? 0 : static_cast<int>(text->size() - point - 1);
}

// The amount with its sign from the direction cell: the amount's own sign is dropped.
Result<double> applyDirection(const Record& record, int64_t column, double amount) {
  const std::string_view cell = trimmedCell(record, column);
  const auto mark = directionMarkOf(cell);
  if (!mark) {
    return Error::makePublic("bad direction: " + std::string(cell));
  }
  return mark->direction == Direction::Out ? -std::fabs(amount) : std::fabs(amount);
}

// The amount less the fee's absolute value; an empty fee cell is no fee. The difference is
// rounded to the decimals the cells write, so 12.34 less 0.35 is stored as 11.99 exactly as
// if it had been written so.
Result<double> takeFee(const Record& record, const model::ImportConfig& config, double amount) {
  const std::string_view cell = trimmedCell(record, *config.ColFee);
  if (cell.empty()) {
    return amount;
  }
  const auto fee = parseAmount(cell, config.NumberFormat);
  if (!fee) {
    return Error::makePublic("bad fee: " + std::string(cell));
  }
  if (*fee == 0) {
    return amount;
  }
  int decimals = fractionDigits(cell, config.NumberFormat);
  for (const auto& column : {config.ColAmount, config.ColExpense, config.ColIncome}) {
    if (column) {
      decimals =
          std::max(decimals, fractionDigits(trimmedCell(record, *column), config.NumberFormat));
    }
  }
  const double net = amount - std::fabs(*fee);
  if (decimals > 15) {
    return net;
  }
  const double scale = std::pow(10.0, decimals);
  return std::round(net * scale) / scale;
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
  auto amount = rowAmount(record, config);
  if (!amount) {
    return Error::makePublic("row has no amount");
  }
  if (config.ColDirection) {
    auto signed_ = applyDirection(record, *config.ColDirection, *amount);
    if (!signed_) {
      return signed_.error();
    }
    amount = *signed_;
  }
  if (config.ColFee) {
    auto net = takeFee(record, config, *amount);
    if (!net) {
      return net.error();
    }
    amount = *net;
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
    // The counter still reads 200 at the lead byte of character 201, so the cut falls just before
    // that character and splits none; a text of exactly 200 characters stays whole.
    if (!U8_IS_TRAIL(static_cast<uint8_t>(joined[i])) && characters++ == kSummaryCharacters) {
      joined.resize(i);
      joined += "\u2026";
      break;
    }
  }
  return joined;
}

}  // namespace fernbook::csvimport
