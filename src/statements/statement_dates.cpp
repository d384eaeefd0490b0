/*
 * Turns the date texts of the three formats into YYYY-MM-DD or a "bad date" error. OFX and XML
 * dates are checked for shape, cut to their date part and then tested for existence, so times and
 * zones are dropped without shifting the day. QIF dates are first brought to one slashed shape;
 * the order must be chosen over the file's dates before any single one is read with it.
 */
#include "statements/statement_dates.h"

#include <algorithm>

#include "csvimport/formats.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

// The formats below write four-digit years only, which no current year changes.
constexpr csvimport::TwoDigitYears kFourDigitYears(2000);

Error badDate(std::string_view text) {
  return Error::makePublic("bad date: " + std::string(text));
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "YYYY-MM-DD" when it names a date that exists.
bool exists(std::string_view iso) {
  return csvimport::parseDateStrict(iso, csvimport::date_format::kIso, kFourDigitYears);
}

// Slashes between the three numbers, without the spaces that pad them; the apostrophe form is
// month-first only.
struct QifShape {
  std::string text;
  bool apostrophe = false;
};

// "1/ 5'25" becomes "1/5/25" with `apostrophe` set, which keeps the fact that the slashes alone
// would lose.
QifShape qifShape(std::string_view text) {
  QifShape shape;
  shape.text.reserve(text.size());
  for (char c : text) {
    if (c == ' ') {
      continue;
    }
    if (c == '\'') {
      shape.apostrophe = true;
      c = '/';
    }
    shape.text += c;
  }
  return shape;
}

std::string_view formatOf(QifDateOrder order) {
  return order == QifDateOrder::kMonthFirst ? csvimport::date_format::kMonthFirst
                                            : csvimport::date_format::kDayFirst;
}

// Whether the date exists when read in that order: "25/1/2025" reads day-first only, "1/5/2025"
// both ways.
bool reads(const QifShape& shape, QifDateOrder order, csvimport::TwoDigitYears years) {
  if (shape.apostrophe && order == QifDateOrder::kDayFirst) {
    return false;
  }
  return csvimport::parseDateStrict(shape.text, formatOf(order), years);
}

}  // namespace

Result<std::string> ofxDate(std::string_view text) {
  text = text::trimSpace(text);
  // After the date only a time or a bracketed zone may follow.
  const bool shaped = text.size() >= 8 && std::all_of(text.begin(), text.begin() + 8, isDigit) &&
                      (text.size() == 8 || isDigit(text[8]) || text[8] == '[');
  if (!shaped) {
    return badDate(text);
  }
  // "20250103120000" gives "2025-01-03". Eight digits need not be a date: "20251301" becomes
  // "2025-13-01" and is refused below.
  std::string iso;
  iso.append(text.substr(0, 4)).append("-").append(text.substr(4, 2)).append("-");
  iso.append(text.substr(6, 2));
  if (!exists(iso)) {
    return badDate(text);
  }
  return iso;
}

Result<std::string> isoDate(std::string_view text) {
  text = text::trimSpace(text);
  // After the date only a time or a zone may follow.
  const bool shaped = text.size() >= 10 && (text.size() == 10 || text[10] == 'T' ||
                                            text[10] == 'Z' || text[10] == '+' || text[10] == '-');
  // The length test comes first, so the cut has its full ten characters; their digits and dashes
  // are left to exists().
  if (!shaped || !exists(text.substr(0, 10))) {
    return badDate(text);
  }
  return std::string(text.substr(0, 10));
}

QifDateOrder chooseQifDateOrder(std::span<const std::string_view> dates,
                                csvimport::TwoDigitYears years) {
  size_t monthFirst = 0;
  size_t dayFirst = 0;
  for (const std::string_view date : dates) {
    const QifShape shape = qifShape(text::trimSpace(date));
    monthFirst += reads(shape, QifDateOrder::kMonthFirst, years) ? 1 : 0;
    dayFirst += reads(shape, QifDateOrder::kDayFirst, years) ? 1 : 0;
  }
  // With no dates both counts equal zero, and month-first is returned. For "1/5/2025" and
  // "25/1/2025" the counts are 1 and 2, so day-first reads them all.
  if (monthFirst == dates.size()) {
    return QifDateOrder::kMonthFirst;
  }
  if (dayFirst == dates.size()) {
    return QifDateOrder::kDayFirst;
  }
  // A tie goes to month-first. Dates the chosen order cannot read fail later, one by one, in
  // qifDate.
  return dayFirst > monthFirst ? QifDateOrder::kDayFirst : QifDateOrder::kMonthFirst;
}

Result<std::string> qifDate(std::string_view text, QifDateOrder order,
                            csvimport::TwoDigitYears years) {
  text = text::trimSpace(text);
  const QifShape shape = qifShape(text);
  // Applies the same test the order was chosen by, so an apostrophe date is refused under
  // day-first here too.
  if (!reads(shape, order, years)) {
    return badDate(text);
  }
  auto date = csvimport::parseDate(shape.text, formatOf(order), years);
  if (!date) {
    return badDate(text);
  }
  return std::move(*date);
}

}  // namespace fernbook::statements
