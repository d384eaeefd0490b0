// The header words by which detection recognises what a column holds, in the languages of the
// banks whose exports Fernbook reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/reader.h"

namespace fernbook::csvimport {

using Words = std::span<const std::string_view>;

namespace header_words {
extern const Words kExpense;
extern const Words kIncome;
extern const Words kBalance;  // never taken as the single amount column
extern const Words kDescription;
extern const Words kParty;
extern const Words kFee;  // taken off the amount, never money in
}  // namespace header_words

// The header row's cells trimmed and lower-cased, as headerCell compares them.
std::vector<std::string> headerTexts(const Record& header);

// The header text of a 1-based column; empty when there is no header or it is shorter.
std::string_view headerCell(const std::vector<std::string>& headerTexts, int64_t column);

// True when the header equals one of the words, or contains a word longer than three bytes
// ("out" and "in" are too short to be found inside "Outstanding" or "Paid in").
bool headerMatches(std::string_view header, Words words);

}  // namespace fernbook::csvimport
