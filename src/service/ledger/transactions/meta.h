// Enriching a transaction with the names the views show: its account, its category, and the
// counterpart leg of a transfer as seen from a reference account.
#pragma once

#include <string>

#include "db/dbtx.h"
#include "model/records.h"
#include "service/ledger/transactions/records.h"

namespace fernbook::service {

// A lookup that fails leaves its fields empty and is logged; the enrichment itself never fails.
// `splits` stays empty.
TransactionWithMeta withMeta(db::DBTX& q, model::Transaction t,
                             const std::string& referenceAccountId);

}  // namespace fernbook::service
