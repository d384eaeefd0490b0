// Amount cells: the four number notations (grouping and decimal character) and their reading.
// A cell is first read by the notation alone (a leading minus, grouped digits, the decimal
// character); only when that fails are the decorations banks add looked for: a currency, a plus,
// a trailing minus, brackets for a negative amount, apostrophes or thin spaces grouping digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernbook::csvimport {

struct Notation {
  char grouping;
  char decimal;
};

// The characters of a number format; any text that is not one of the four reads as COMMA_DOT.
Notation notationOf(std::string_view numberFormat);

// The cell as a plain decimal number text ("-1234.56"), or nothing when it is not a number in
// that notation. A no-break space counts as a space where spaces group. Whatever the notation
// reads by itself keeps that value.
std::optional<std::string> normalizeAmount(std::string_view cell, std::string_view numberFormat);

// The integer part's digits without grouping, or nothing when the groups are not 1 to 3 digits
// followed by groups of exactly 3.
std::optional<std::string> stripGrouping(std::string_view integerPart, char grouping);

// Whether normalizeAmount accepts the cell under at least one of the four number formats.
bool isAmountCell(std::string_view cell);

// The cell's value, or nothing when it is not a number or does not fit a double.
std::optional<double> parseAmount(std::string_view cell, std::string_view numberFormat);

}  // namespace fernbook::csvimport
