#include "csvimport/header_words.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>

#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

constexpr std::array<std::string_view, 7> kExpenseWords{"debit",   "expense", "out",  "withdraw",
                                                        "isplata", "duguje",  "teret"};
constexpr std::array<std::string_view, 7> kIncomeWords{"credit", "income",    "in",       "deposit",
                                                       "uplata", "potražuje", "potrazuje"};
constexpr std::array<std::string_view, 4> kBalanceWords{"balance", "saldo", "stanje", "total"};
constexpr std::array<std::string_view, 5> kDescriptionWords{"description", "opis", "narrative",
                                                            "details", "text"};
constexpr std::array<std::string_view, 7> kPartyWords{
    "party", "payee", "counterparty", "primatelj", "platitelj", "merchant", "naziv"};

std::string lowerCase(std::string_view text) {
  auto wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  wide.toLower(icu::Locale::getRoot());
  std::string out;
  wide.toUTF8String(out);
  return out;
}

}  // namespace

namespace header_words {
const Words kExpense{kExpenseWords};
const Words kIncome{kIncomeWords};
const Words kBalance{kBalanceWords};
const Words kDescription{kDescriptionWords};
const Words kParty{kPartyWords};
}  // namespace header_words

std::vector<std::string> headerTexts(const Record& header) {
  std::vector<std::string> texts;
  texts.reserve(header.size());
  for (const auto& cell : header) {
    texts.push_back(lowerCase(textnorm::trimUnicodeSpace(cell)));
  }
  return texts;
}

std::string_view headerCell(const std::vector<std::string>& headerTexts, int64_t column) {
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
    if (header == word || (word.size() > 3 && header.find(word) != std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

}  // namespace fernbook::csvimport
