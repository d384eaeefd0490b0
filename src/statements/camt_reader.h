// CAMT.053 bank-to-customer statements (ISO 20022, the versions from .001.02 on): one row per
// booked entry, or per transaction of an entry that books several at once.
#pragma once

#include <string_view>

#include "apperror/result.h"
#include "statements/statement.h"

namespace fernbook::statements {

// Amt with its Ccy gives the amount, CdtDbtInd its sign (RvslInd true flips it), BookgDt the
// date, RmtInf/Ustrd the description, the counterparty's Nm the party (the debtor of a credit,
// the creditor of a debit), AcctSvcrRef (else NtryRef) the bank id. The account and currency
// are the first statement's; statements of other accounts are reported, not read. Fails for a
// file without a statement.
Result<Statement> readCamt053(std::string_view bytes);

}  // namespace fernbook::statements
