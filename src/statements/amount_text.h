// Amounts as the statement formats write them, read into one plain decimal text: an optional
// "-", the integer digits without grouping or leading zeros, then "." and the fraction digits as
// written. The digits are the file's own, never passed through a binary number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernbook::statements {

// OFX: an optional sign, a point or a comma as the decimal mark, no grouping; the integer digits
// may be left out before the mark (".50").
std::optional<std::string> ofxAmount(std::string_view text);

// QIF: an optional sign, commas grouping the integer digits in threes, a point as the decimal
// mark.
std::optional<std::string> qifAmount(std::string_view text);

// CAMT: digits and a point, no sign (the credit or debit mark gives the direction).
std::optional<std::string> camtAmount(std::string_view text);

// The amount with the other sign; zero stays unsigned.
std::string negateAmount(std::string_view amount);

// The amount as the ledger stores it: the double nearest to the decimal text.
double amountValue(std::string_view amount);

}  // namespace fernbook::statements
