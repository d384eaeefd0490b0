/*
 * Decides row by row whether a statement's transaction is already stored: the first row of a date
 * loads that date's stored counts per key, and each row then uses up one of them.
 */
#include "service/import/duplicate_counts.h"

#include <charconv>

namespace fernbook::service {

std::string duplicateKey(const std::string& date, double amount, const std::string& description) {
  // Fixed notation spells out more than 300 digits for the largest and smallest doubles.
  char number[400];
  // Zero of either sign is one amount, as the database compares them.
  const double value = amount == 0 ? 0.0 : amount;
  const auto end = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed);
  std::string key;
  key.reserve(date.size() + description.size() + 24);
  key.append(date).append("|").append(number, end.ptr).append("|").append(description);
  return key;
}

bool DuplicateCounts::isDuplicate(const model::Transaction& t) {
  loadDate(t.Date);
  Counts& counts = byKey_[duplicateKey(t.Date, t.Amount, t.Description)];
  // With 2 stored and three equal rows in the file, seen is 0, 1 and 2 before the increment:
  // duplicate, duplicate, new.
  return counts.seen++ < counts.stored;
}

void DuplicateCounts::loadDate(const std::string& date) {
  if (!loadedDates_.insert(date).second) {
    return;
  }
  // A failed read counts as no stored rows.
  auto stored = counted_ == Counted::kAllRows
                    ? transactions_.amountsAndDescriptionsOn(accountId_, date)
                    : transactions_.unidentifiedAmountsAndDescriptionsOn(accountId_, date);
  if (stored) {
    for (const auto& [amount, description] : *stored) {
      ++byKey_[duplicateKey(date, amount, description)].stored;
    }
  }
}

}  // namespace fernbook::service
