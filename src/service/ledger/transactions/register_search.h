// What a register search looks for: the typed text, and the amounts it reads as, so that
// "47.80", "47,80" under a comma decimal or "3,200" find the rows the register shows with that
// amount. Every listing that searches rows (the account's register, and any later one over
// several accounts) builds its terms here.
#pragma once

#include <string_view>

#include "db/dbtx.h"
#include "repo/transactions.h"

namespace fernbook::service {

// The text, and the sizes it reads as, whatever its sign: under `numberFormat` (grouping and
// decimal as the register writes amounts) and plainly (digits with a point, as the database
// writes them). None when it reads as no amount.
repo::SearchTerms searchTerms(std::string_view text, std::string_view numberFormat);

// The same under the number format the user chose; COMMA_DOT when the setting cannot be read.
repo::SearchTerms searchTerms(db::DBTX& db, std::string_view text);

}  // namespace fernbook::service
