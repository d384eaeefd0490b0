/*
 * Converts the inputs of the transaction operations, and the transaction enriched with display
 * names, to JSON objects and back. Each record has an encodeRecord and a decodeRecord overload
 * that spell out the same keys by hand, so a key or member changed in one has to be changed in the
 * other. Decoding writes into a record the caller supplies.
 */
#include "service/transactions_records.h"

namespace fernbook::service {

// Optional members and amounts go through model::encode, while plain strings are placed in the
// object directly.
model::Json encodeRecord(const CreateTransactionInput& v) {
  return {{"profile_id", v.ProfileId},
          {"account_id", v.AccountId},
          {"date", v.Date},
          {"amount", model::encode(v.Amount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)},
          {"party", model::encode(v.Party)}};
}

void decodeRecord(const model::Json& j, CreateTransactionInput& v) {
  model::field(j, "profile_id", v.ProfileId);
  model::field(j, "account_id", v.AccountId);
  model::field(j, "date", v.Date);
  model::field(j, "amount", v.Amount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
  model::field(j, "party", v.Party);
}

// Carries the transaction's id where the create input carries profile_id, so an update input names
// no profile.
model::Json encodeRecord(const UpdateTransactionInput& v) {
  return {{"id", v.ID},
          {"account_id", v.AccountId},
          {"date", v.Date},
          {"amount", model::encode(v.Amount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)},
          {"party", model::encode(v.Party)}};
}

void decodeRecord(const model::Json& j, UpdateTransactionInput& v) {
  model::field(j, "id", v.ID);
  model::field(j, "account_id", v.AccountId);
  model::field(j, "date", v.Date);
  model::field(j, "amount", v.Amount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
  model::field(j, "party", v.Party);
}

// Sends the balance to reach under new_balance; there is no amount key, and no category or party
// either.
model::Json encodeRecord(const CreateBalanceAdjustmentInput& v) {
  return {{"profile_id", v.ProfileId},
          {"account_id", v.AccountId},
          {"date", v.Date},
          {"new_balance", model::encode(v.NewBalance)},
          {"description", v.Description}};
}

void decodeRecord(const model::Json& j, CreateBalanceAdjustmentInput& v) {
  model::field(j, "profile_id", v.ProfileId);
  model::field(j, "account_id", v.AccountId);
  model::field(j, "date", v.Date);
  model::field(j, "new_balance", v.NewBalance);
  model::field(j, "description", v.Description);
}

// Starts from the transaction's own object and adds the extra keys to it. A new key here must
// differ from every key of the transaction, because assigning to an existing key replaces its
// value.
model::Json encodeRecord(const TransactionWithMeta& v) {
  model::Json out = model::encode(v.Transaction);
  out["account_name"] = v.AccountName;
  out["category_name"] = v.CategoryName;
  out["category_color"] = v.CategoryColor;
  out["transfer_account_id"] = v.TransferAccountId;
  out["transfer_account_name"] = v.TransferAccountName;
  out["transfer_amount"] = model::encode(v.TransferAmount);
  out["transfer_category_id"] = model::encode(v.TransferCategoryId);
  // The parts have this same record type, so each one is a nested object with its own names and
  // transfer keys.
  out["splits"] = model::encode(v.Splits);
  return out;
}

void decodeRecord(const model::Json& j, TransactionWithMeta& v) {
  // Reads the transaction from the same object j, not from a nested one, to match the flat layout
  // that encodeRecord builds.
  decodeRecord(j, v.Transaction);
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
