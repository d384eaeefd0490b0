/*
 * Turns a CSV cell into plain decimal text such as "-1234.5", and from that into a double.
 * normalizeAmount() trims the cell and tries a strict reading in the given notation; if that
 * fails, it removes decorations and puts the rest through the same strict reader. parseAmount()
 * and isAmountCell() both build on it, so they accept the same syntax. A cell that does not fit
 * gives nullopt, not a partial value.
 */
#include "csvimport/amount.h"

#include <charconv>
#include <cmath>

#include "csvimport/amount_decorations.h"
#include "csvimport/formats.h"
#include "model/enums.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

// Two bytes in UTF-8, so it is searched for as a string and not as a single character.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// True for empty text, so callers test for emptiness themselves.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string replaceNoBreakSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(kNoBreakSpace); at != std::string_view::npos;
       at = text.find(kNoBreakSpace, from)) {
    out.append(text.substr(from, at - from));
    out += ' ';
    from = at + kNoBreakSpace.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace

Notation notationOf(std::string_view numberFormat) {
  namespace nf = model::number_format;
  if (numberFormat == nf::kDotComma) {
    return {'.', ','};
  }
  if (numberFormat == nf::kSpaceDot) {
    return {' ', '.'};
  }
  if (numberFormat == nf::kSpaceComma) {
    return {' ', ','};
  }
  // Any format not matched above, including an unknown one, is read with comma grouping and a
  // decimal point.
  return {',', '.'};
}

// Grouping is optional, but must be regular once used. With a comma, "1234" and "1,234,567" pass,
// while "12,34" fails on its short last group and "1234,567" on its long first one.
std::optional<std::string> stripGrouping(std::string_view integerPart, char grouping) {
  if (integerPart.empty()) {
    return std::nullopt;
  }
  if (integerPart.find(grouping) == std::string_view::npos) {
    return allDigits(integerPart) ? std::optional<std::string>(integerPart) : std::nullopt;
  }
  std::string digits;
  digits.reserve(integerPart.size());
  bool first = true;
  for (;;) {
    const size_t at = integerPart.find(grouping);
    // When no separator is left, `at` is npos and this takes the whole remainder as the last
    // group.
    const std::string_view group = integerPart.substr(0, at);
    const bool sizeFits = first ? (!group.empty() && group.size() <= 3) : group.size() == 3;
    if (!sizeFits || !allDigits(group)) {
      return std::nullopt;
    }
    digits.append(group);
    if (at == std::string_view::npos) {
      return digits;
    }
    integerPart.remove_prefix(at + 1);
    first = false;
  }
}

namespace {

// The notation's own reading: an optional leading minus, grouped digits, the decimal character
// and its fraction, nothing else.
std::optional<std::string> readPlainAmount(std::string_view text, Notation notation) {
  if (text.empty()) {
    return std::nullopt;
  }
  // Declared outside the block because `text` may become a view of it and is read until the end of
  // the function.
  std::string spaced;
  if (notation.grouping == ' ' && text.find(kNoBreakSpace) != std::string_view::npos) {
    spaced = replaceNoBreakSpaces(text);
    text = spaced;
  }
  const bool negative = text.front() == '-';
  if (negative) {
    text.remove_prefix(1);
  }
  const size_t decimal = text.find(notation.decimal);
  if (decimal != std::string_view::npos &&
      text.find(notation.decimal, decimal + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  // Without a decimal character, the whole text is the integer part. An empty integer part is
  // refused, so ".5" is not read.
  auto digits = stripGrouping(text.substr(0, decimal), notation.grouping);
  if (!digits) {
    return std::nullopt;
  }
  std::string out = negative ? "-" : "";
  out += *digits;
  if (decimal == std::string_view::npos) {
    return out;
  }
  // With a decimal point, "5." fails for its empty fraction, and "1.234,5" fails because the
  // fraction contains a comma.
  const std::string_view fraction = text.substr(decimal + 1);
  if (fraction.empty() || !allDigits(fraction)) {
    return std::nullopt;
  }
  out += '.';
  out.append(fraction);
  return out;
}

// A currency, another sign or other grouping marks around or within the notation's number.
std::optional<std::string> readDecoratedAmount(std::string_view text, Notation notation) {
  const auto bare = undecorateAmount(text);
  if (!bare) {
    return std::nullopt;
  }
  auto plain = readPlainAmount(replaceOtherGrouping(bare->number, notation.grouping), notation);
  if (!plain) {
    return std::nullopt;
  }
  return bare->negative ? "-" + *plain : std::move(*plain);
}

}  // namespace

std::optional<std::string> normalizeAmount(std::string_view cell, std::string_view numberFormat) {
  const std::string_view text = text::trimUnicodeSpace(cell);
  const Notation notation = notationOf(numberFormat);
  // What the notation reads by itself keeps its value; decorations are only looked for after.
  if (auto plain = readPlainAmount(text, notation)) {
    return plain;
  }
  return readDecoratedAmount(text, notation);
}

std::optional<double> parseAmount(std::string_view cell, std::string_view numberFormat) {
  const auto text = normalizeAmount(cell, numberFormat);
  if (!text) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The same error is reported for values too large and too small, and `value` is left unset by
  // it, so the integer digits decide. A 1 followed by 400 zeros gives nullopt; "0." followed by
  // 400 zeros and a 1 gives zero, with its sign kept.
  if (error == std::errc::result_out_of_range) {
    // A value of at least one that does not fit is unreadable; a fraction too small for a
    // double is zero.
    const std::string_view integer = std::string_view(*text).substr(0, text->find('.'));
    if (integer.find_first_of("123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    return text->front() == '-' ? -0.0 : 0.0;
  }
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// One format that can read the cell is enough, and which one is not reported, as several may fit:
// "1.234" is 1234 where the dot groups digits and 1.234 where it is the decimal character.
bool isAmountCell(std::string_view cell) {
  for (const auto format : kNumberFormats) {
    if (normalizeAmount(cell, format)) {
      return true;
    }
  }
  return false;
}

}  // namespace fernbook::csvimport
