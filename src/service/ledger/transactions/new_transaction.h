// A transaction about to be inserted: a fresh "t" identifier from `newId`, reviewed. Category,
// party, transfer and parent are the caller's to set.
#pragma once

#include <string>
#include <string_view>

#include "idgen/idgen.h"
#include "model/enums.h"
#include "model/records.h"

namespace fernbook::service {

inline model::Transaction newTransaction(const idgen::IdSource& newId, std::string profileId,
                                         std::string accountId, std::string date, double amount,
                                         std::string description,
                                         std::string_view kind = model::tx_kind::kRegular) {
  model::Transaction t;
  t.ID = newId("t");
  t.ProfileId = std::move(profileId);
  t.AccountId = std::move(accountId);
  t.Date = std::move(date);
  t.Amount = amount;
  t.Description = std::move(description);
  t.Kind = std::string(kind);
  t.Reviewed = true;
  return t;
}

}  // namespace fernbook::service
