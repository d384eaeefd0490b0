// Pieces shared by the transaction repository's files: the column list and its reader.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo::tx_rows {

// The twelve columns of a Transaction, for a table aliased `t`.
inline constexpr const char* kColumns =
    "t.id, t.workspace_id, t.account_id, t.date, t.amount, t.description, t.category_id, "
    "t.party, t.transfer_id, t.kind, t.parent_transaction_id, t.reviewed";

inline model::Transaction read(const db::Rows& r) {
  model::Transaction t;
  t.ID = r.text(0);
  t.ProfileId = r.text(1);
  t.AccountId = r.text(2);
  t.Date = r.text(3);
  t.Amount = r.real(4);
  t.Description = r.text(5);
  t.CategoryId = r.optText(6);
  t.Party = r.optText(7);
  t.TransferId = r.optText(8);
  t.Kind = r.text(9);
  t.ParentTransactionId = r.optText(10);
  t.Reviewed = r.boolean(11);
  return t;
}

// "SELECT <columns> FROM transactions t " followed by `rest`.
inline std::string select(const char* rest) {
  return std::string("SELECT ") + kColumns + " FROM transactions t " + rest;
}

// "?,?,?" with one placeholder per value.
inline std::string placeholders(size_t count) {
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out += i == 0 ? "?" : ",?";
  }
  return out;
}

// One argument per id, in order, for an IN list of placeholders.
inline db::Args idArgs(const std::vector<std::string>& ids) {
  db::Args args;
  args.reserve(ids.size() + 3);
  for (const auto& id : ids) {
    args.emplace_back(id);
  }
  return args;
}

}  // namespace fernbook::repo::tx_rows
