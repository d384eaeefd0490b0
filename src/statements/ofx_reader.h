// OFX statements (1.x SGML, 2.x XML, and the same files with a financial program's extras):
// the bank and credit-card statements of the file's account, one row per STMTTRN.
#pragma once

#include <string_view>

#include "apperror/result.h"
#include "statements/statement.h"

namespace fernbook::statements {

// DTPOSTED gives the date, TRNAMT the amount, NAME (else PAYEE/NAME) the party, MEMO the
// description (else the party's text), FITID the bank id. The account and currency are the
// first statement's; statements of other accounts in the same file are reported, not read.
// Fails for a file without a statement, with the bank's message when it sent one.
Result<Statement> readOfx(std::string_view bytes);

}  // namespace fernbook::statements
