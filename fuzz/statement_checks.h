// What every statement reader must give, whatever the file holds: calendar dates, plain signed
// decimals, UTF-8 texts and a reason for every entry it could not read. A violation stops the
// fuzzer on the input that caused it.
#pragma once

#include <string_view>

#include "csvimport/decode.h"
#include "statements/statement.h"

namespace fernbook::fuzzing {

// Traps when a condition is false, and is where the checks in this header end. checkStatement is
// the entry point: it walks the facts, the rows with their splits, and the errors, passing each
// value through the date, decimal or text helper. The helpers named is... only answer, while those
// named require... stop the run.
inline void require(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length is tested first, so the fixed positions read below lie within the text.
inline bool isCalendarDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') {
    return false;
  }
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(d[i])) {
      return false;
    }
  }
  const int month = (d[5] - '0') * 10 + (d[6] - '0');
  const int day = (d[8] - '0') * 10 + (d[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// "-"? digits without a leading zero (but "0"), then "." and digits; zero has no sign.
inline bool isPlainDecimal(std::string_view a) {
  const bool negative = a.starts_with('-');
  if (negative) {
    a.remove_prefix(1);
  }
  const size_t point = a.find('.');
  const std::string_view integer = a.substr(0, point);
  // Refuses ".5" for its empty integer part and "05" for its leading zero, while "0.5" passes.
  if (integer.empty() || (integer.size() > 1 && integer.front() == '0')) {
    return false;
  }
  for (char c : integer) {
    if (!isDigit(c)) {
      return false;
    }
  }
  if (point != std::string_view::npos) {
    const std::string_view fraction = a.substr(point + 1);
    if (fraction.empty()) {
      return false;
    }
    for (char c : fraction) {
      if (!isDigit(c)) {
        return false;
      }
    }
  }
  // A minus sign needs a digit other than zero somewhere: "-0.05" passes, "-0.00" does not.
  return !negative || a.find_first_of("123456789") != std::string_view::npos;
}

inline void requireText(std::string_view text) {
  require(csvimport::isValidUtf8(text));
}

// A missing text must be an empty optional; a present but empty string is a violation.
inline void requireOptionalText(const std::optional<std::string>& text) {
  if (text) {
    require(!text->empty());
    requireText(*text);
  }
}

inline void checkStatement(const statements::Statement& s) {
  requireText(s.facts.accountId);
  requireText(s.facts.currency);
  require(s.facts.periodStart.empty() || isCalendarDate(s.facts.periodStart));
  require(s.facts.periodEnd.empty() || isCalendarDate(s.facts.periodEnd));
  // Balance and date come together or not at all, so the block below may read closingDate after
  // testing only the balance.
  require(s.facts.closingBalance.has_value() == s.facts.closingDate.has_value());
  if (s.facts.closingBalance) {
    require(isPlainDecimal(*s.facts.closingBalance));
    require(isCalendarDate(*s.facts.closingDate));
  }
  for (const auto& row : s.rows) {
    require(row.line >= 1);
    require(isCalendarDate(row.date));
    require(isPlainDecimal(row.amount));
    requireOptionalText(row.party);
    requireText(row.description);
    requireOptionalText(row.bankId);
    requireOptionalText(row.category);
    requireOptionalText(row.note);
    // A transfer must carry a category, but a category alone does not make a row a transfer.
    require(!row.transfer || row.category.has_value());
    for (const auto& part : row.splits) {
      require(isPlainDecimal(part.amount));
      requireOptionalText(part.category);
      requireText(part.memo);
    }
  }
  for (const auto& error : s.errors) {
    require(error.line >= 0);
    require(!error.reason.empty());
    requireText(error.reason);
    requireText(error.summary);
  }
}

}  // namespace fernbook::fuzzing
