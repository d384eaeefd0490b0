// QIF files as desktop programs write them: the transactions of bank, card, cash, asset and
// liability lists, one row per record; other lists (categories, classes, memorized
// transactions, investments) are passed over.
#pragma once

#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
#include "statements/statement.h"

namespace fernbook::statements {

// D gives the date (its order chosen over the whole file, two-digit years read by `years`), T
// (else U) the amount, P the party and the description, M the description when present, L the
// category path or, as [Account], a transfer; S, E and $ give split parts. The account is the
// one the account list names before the first transactions; lists of other accounts are
// reported, not read. Fails for a file without a list of these kinds.
Result<Statement> readQif(std::string_view bytes, csvimport::TwoDigitYears years);

}  // namespace fernbook::statements
