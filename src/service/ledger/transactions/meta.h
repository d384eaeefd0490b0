// Enriching a transaction with the names the views show: its account, its category, and the
// counterpart leg of a transfer as seen from a reference account.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"
#include "service/ledger/transactions/records.h"

namespace fernbook::service {

// A lookup that fails leaves its fields empty and is logged; the enrichment itself never fails.
// `splits` stays empty.
TransactionWithMeta withMeta(db::DBTX& q, model::Transaction t,
                             const std::string& referenceAccountId);

// What a list of rows shows beside each row: the names of the profile's categories and
// accounts, read once for the whole list.
struct ProfileNames {
  std::map<std::string, model::Category> categories;
  std::map<std::string, std::string> accounts;
};
// Categories that cannot be read are logged and left out; accounts that cannot be read fail.
Result<ProfileNames> profileNames(db::DBTX& q, const std::string& profileId);

// The rows with their names filled in and each transfer leg's counterpart outside the row's own
// account, the counterparts read in one query per account. `splits` stays empty.
Result<std::vector<TransactionWithMeta>> withNames(db::DBTX& q,
                                                   std::vector<model::Transaction> rows,
                                                   const ProfileNames& names);

}  // namespace fernbook::service
