/*
 * Converts the inputs of the transfer operations to JSON objects and back, one encodeRecord and
 * decodeRecord overload per input. The create, update and convert inputs share their account,
 * date, amount, description and category keys, and differ in the ids that say what is acted on.
 * Amounts pass through with the sign they have, so the sign rules of each operation are not
 * applied here.
 */
#include "service/transactions_transfer_records.h"

namespace fernbook::service {

// Has no id key, since the transfer does not exist yet; profile_id says where it belongs.
model::Json encodeRecord(const CreateTransferInput& v) {
  return {{"profile_id", v.ProfileId},
          {"from_account_id", v.FromAccountId},
          {"to_account_id", v.ToAccountId},
          {"date", v.Date},
          {"from_amount", model::encode(v.FromAmount)},
          {"to_amount", model::encode(v.ToAmount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)}};
}

void decodeRecord(const model::Json& j, CreateTransferInput& v) {
  model::field(j, "profile_id", v.ProfileId);
  model::field(j, "from_account_id", v.FromAccountId);
  model::field(j, "to_account_id", v.ToAccountId);
  model::field(j, "date", v.Date);
  // The sign is kept as received: -100 in the JSON arrives as -100 in the record.
  model::field(j, "from_amount", v.FromAmount);
  model::field(j, "to_amount", v.ToAmount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
}

// Identifies the transfer by transfer_id, not by the id of one of its transactions, and carries no
// profile_id.
model::Json encodeRecord(const UpdateTransferInput& v) {
  return {{"transfer_id", v.TransferId},
          {"from_account_id", v.FromAccountId},
          {"to_account_id", v.ToAccountId},
          {"date", v.Date},
          {"from_amount", model::encode(v.FromAmount)},
          {"to_amount", model::encode(v.ToAmount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)}};
}

void decodeRecord(const model::Json& j, UpdateTransferInput& v) {
  model::field(j, "transfer_id", v.TransferId);
  model::field(j, "from_account_id", v.FromAccountId);
  model::field(j, "to_account_id", v.ToAccountId);
  model::field(j, "date", v.Date);
  model::field(j, "from_amount", v.FromAmount);
  model::field(j, "to_amount", v.ToAmount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
}

// Holds the keys of the create input plus the id of the existing transaction to convert.
model::Json encodeRecord(const ConvertToTransferInput& v) {
  return {{"id", v.ID},
          {"profile_id", v.ProfileId},
          {"from_account_id", v.FromAccountId},
          {"to_account_id", v.ToAccountId},
          {"date", v.Date},
          {"from_amount", model::encode(v.FromAmount)},
          {"to_amount", model::encode(v.ToAmount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)}};
}

// Must read the same nine keys that the encoder above writes; a member added to the record needs a
// line in both.
void decodeRecord(const model::Json& j, ConvertToTransferInput& v) {
  model::field(j, "id", v.ID);
  model::field(j, "profile_id", v.ProfileId);
  model::field(j, "from_account_id", v.FromAccountId);
  model::field(j, "to_account_id", v.ToAccountId);
  model::field(j, "date", v.Date);
  model::field(j, "from_amount", v.FromAmount);
  model::field(j, "to_amount", v.ToAmount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
}

// Describes a single transaction again, so it has one account_id and one amount where the transfer
// inputs have a from and a to side.
model::Json encodeRecord(const ConvertTransferToRegularInput& v) {
  return {{"id", v.ID},
          {"account_id", v.AccountId},
          {"date", v.Date},
          {"amount", model::encode(v.Amount)},
          {"description", v.Description},
          {"category_id", model::encode(v.CategoryId)},
          {"party", model::encode(v.Party)},
          {"drop_counterpart", v.DropCounterpart}};
}

void decodeRecord(const model::Json& j, ConvertTransferToRegularInput& v) {
  model::field(j, "id", v.ID);
  model::field(j, "account_id", v.AccountId);
  model::field(j, "date", v.Date);
  model::field(j, "amount", v.Amount);
  model::field(j, "description", v.Description);
  model::field(j, "category_id", v.CategoryId);
  model::field(j, "party", v.Party);
  // A plain bool, written by the encoder without model::encode, unlike the amounts and optionals.
  model::field(j, "drop_counterpart", v.DropCounterpart);
}

// Only the two transaction ids travel; accounts, dates and amounts are not part of this input.
model::Json encodeRecord(const LinkTransferInput& v) {
  return {{"id", v.ID}, {"counterpart_id", v.CounterpartId}};
}

void decodeRecord(const model::Json& j, LinkTransferInput& v) {
  model::field(j, "id", v.ID);
  model::field(j, "counterpart_id", v.CounterpartId);
}

}  // namespace fernbook::service
