/*
 * Converts the enriched transaction to and from one flat JSON object. Both directions handle the
 * transaction first and its extra fields second, and they must use the same keys.
 */
#include "service/ledger/transactions/records.h"

namespace fernbook::service {

model::Json encodeRecord(const TransactionWithMeta& v) {
  // Starts from the transaction's own object, so an added key must not match one of its keys or it
  // would overwrite that value.
  model::Json out = model::encode(v.Transaction);
  out["account_name"] = v.AccountName;
  out["category_name"] = v.CategoryName;
  out["category_color"] = v.CategoryColor;
  out["transfer_account_id"] = v.TransferAccountId;
  out["transfer_account_name"] = v.TransferAccountName;
  out["transfer_amount"] = model::encode(v.TransferAmount);
  out["transfer_category_id"] = model::encode(v.TransferCategoryId);
  out["splits"] = model::encode(v.Splits);
  return out;
}

void decodeRecord(const model::Json& j, TransactionWithMeta& v) {
  // Decodes from the whole object because the transaction has no key of its own.
  v.Transaction = model::decode<model::Transaction>(j);
  model::field(j, "account_name", v.AccountName);
  model::field(j, "category_name", v.CategoryName);
  model::field(j, "category_color", v.CategoryColor);
  model::field(j, "transfer_account_id", v.TransferAccountId);
  model::field(j, "transfer_account_name", v.TransferAccountName);
  model::field(j, "transfer_amount", v.TransferAmount);
  model::field(j, "transfer_category_id", v.TransferCategoryId);
  model::field(j, "splits", v.Splits);
}

}  // namespace fernbook::service
