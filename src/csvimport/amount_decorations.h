// What banks write around an amount's digits: a currency symbol or code before or after them, a
// leading plus or minus, a trailing minus ("12,50-"), or brackets for a negative amount.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernbook::csvimport {

struct BareAmount {
  std::string_view number;  // the digits with their grouping and decimal marks, trimmed
  bool negative = false;
};

// The cell's number without its decorations: at most one currency and one sign (a minus, a
// plus, a trailing minus or brackets around the amount). A currency written with letters
// ("EUR", "CHF", "kr") stands apart from the digits by a space; a symbol ("€", "$", "US$") may
// touch them. Nothing when what is left does not begin with a digit.
std::optional<BareAmount> undecorateAmount(std::string_view cell);

// The apostrophes and thin spaces with which some banks group digits ("1'234.50") replaced by
// the notation's own grouping character.
std::string replaceOtherGrouping(std::string_view number, char grouping);

}  // namespace fernbook::csvimport
