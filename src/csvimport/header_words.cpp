/*
 * Recognises columns by the words in their header. headerTexts trims and lowercases the header
 * record, headerCell picks one of those texts by its 1-based column, and headerMatches compares it
 * with a word list. The comparison itself ignores no case differences, so both the lists and the
 * texts passed in must be in lower case.
 */
#include "csvimport/header_words.h"

#include <array>

#include "text/trim.h"
#include "text/unicode_case.h"

namespace fernbook::csvimport {
namespace {

constexpr std::array<std::string_view, 7> kExpenseWords{"debit",   "expense", "out",  "withdraw",
                                                        "isplata", "duguje",  "teret"};
// Both spellings of the last word are listed because the comparison does not treat "ž" and "z" as
// equal.
constexpr std::array<std::string_view, 7> kIncomeWords{"credit", "income",    "in",       "deposit",
                                                       "uplata", "potražuje", "potrazuje"};
constexpr std::array<std::string_view, 4> kBalanceWords{"balance", "saldo", "stanje", "total"};
constexpr std::array<std::string_view, 5> kDescriptionWords{"description", "opis", "narrative",
                                                            "details", "text"};
constexpr std::array<std::string_view, 7> kPartyWords{
    "party", "payee", "counterparty", "primatelj", "platitelj", "merchant", "naziv"};
// "fee" is too short to be looked for inside a header; its plural is not.
constexpr std::array<std::string_view, 4> kFeeWords{"fee", "fees", "charge", "commission"};

}  // namespace

namespace header_words {
const Words kExpense{kExpenseWords};
const Words kIncome{kIncomeWords};
const Words kBalance{kBalanceWords};
const Words kDescription{kDescriptionWords};
const Words kParty{kPartyWords};
const Words kFee{kFeeWords};
}  // namespace header_words

std::vector<std::string> headerTexts(const Record& header) {
  std::vector<std::string> texts;
  texts.reserve(header.size());
  for (const auto& cell : header) {
    texts.push_back(text::lowerUnicode(text::trimUnicodeSpace(cell)));
  }
  return texts;
}

std::string_view headerCell(const std::vector<std::string>& headerTexts, int64_t column) {
  // A column outside the header gives an empty text, which headerMatches turns down, so an empty
  // list of texts needs no special case.
  if (column < 1 || static_cast<uint64_t>(column) > headerTexts.size()) {
    return {};
  }
  return headerTexts[static_cast<size_t>(column - 1)];
}

bool headerMatches(std::string_view header, Words words) {
  if (header.empty()) {
    return false;
  }
  for (const std::string_view word : words) {
    // Words of up to three bytes must be the whole header, otherwise "in" would match "interest"
    // and "out" would match "amount". A longer one such as "debit" is also found inside "debit
    // amount".
    if (header == word || (word.size() > 3 && header.find(word) != std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

}  // namespace fernbook::csvimport
