/*
 * Converts seven kinds of record to and from JSON objects, each with an encodeRecord and a
 * decodeRecord overload that use the same keys as the record's recordFields list. Encoding builds
 * a new object: text, integers and flags go in directly, while doubles, optionals and the rate map
 * pass through encode() for their null and empty rules. Decoding fills a record the caller owns,
 * one field() call per key, and a value of the wrong type throws JsonTypeError. Both halves of a
 * pair must agree on the key names, or a written value is not read back.
 */
#include "model/records.h"

namespace fernbook::model {

// nlohmann::json makes an object of a braced list when each element is a pair that starts with a
// string; a single element of another shape would turn the whole list into an array.
Json encodeRecord(const Profile& v) {
  return {{"id", v.ID},
          {"name", v.Name},
          {"initials", v.Initials},
          {"color", v.Color},
          {"base_currency", v.BaseCurrency},
          {"sort_order", v.SortOrder}};
}

// On a value that is not an object, the find() inside field() finds nothing, so v stays unchanged
// and no error is raised. Codec::decode checks for an object before it calls decodeRecord; a
// direct caller has to do the same.
void decodeRecord(const Json& j, Profile& v) {
  field(j, "id", v.ID);
  field(j, "name", v.Name);
  field(j, "initials", v.Initials);
  field(j, "color", v.Color);
  field(j, "base_currency", v.BaseCurrency);
  field(j, "sort_order", v.SortOrder);
}

// Both amounts go through encode(), which turns NaN or infinity into null; when read back, that
// null leaves the member at the value it already had.
Json encodeRecord(const Account& v) {
  return {{"id", v.ID},
          {"profile_id", v.ProfileId},
          {"name", v.Name},
          {"type", v.Type},
          {"currency", v.Currency},
          {"starting_balance", encode(v.StartingBalance)},
          {"balance", encode(v.Balance)},
          {"sort_order", v.SortOrder},
          {"archived", v.Archived}};
}

// Members are set one at a time: if `balance` has a wrong type, the exception leaves the six
// before it already assigned.
void decodeRecord(const Json& j, Account& v) {
  field(j, "id", v.ID);
  field(j, "profile_id", v.ProfileId);
  field(j, "name", v.Name);
  field(j, "type", v.Type);
  field(j, "currency", v.Currency);
  field(j, "starting_balance", v.StartingBalance);
  field(j, "balance", v.Balance);
  field(j, "sort_order", v.SortOrder);
  field(j, "archived", v.Archived);
}

Json encodeRecord(const Asset& v) {
  return {{"id", v.ID},
          {"profile_id", v.ProfileId},
          {"name", v.Name},
          {"value", encode(v.Value)},
          {"currency", v.Currency},
          {"sort_order", v.SortOrder}};
}

void decodeRecord(const Json& j, Asset& v) {
  field(j, "id", v.ID);
  field(j, "profile_id", v.ProfileId);
  field(j, "name", v.Name);
  field(j, "value", v.Value);
  field(j, "currency", v.Currency);
  field(j, "sort_order", v.SortOrder);
}

Json encodeRecord(const Category& v) {
  return {{"id", v.ID},     {"profile_id", v.ProfileId}, {"parent_id", encode(v.ParentId)},
          {"name", v.Name}, {"color", v.Color},          {"system_other", v.SystemOther}};
}

void decodeRecord(const Json& j, Category& v) {
  field(j, "id", v.ID);
  field(j, "profile_id", v.ProfileId);
  // A null leaves ParentId as it was instead of clearing it, so null means "no parent" only when v
  // starts out fresh.
  field(j, "parent_id", v.ParentId);
  field(j, "name", v.Name);
  field(j, "color", v.Color);
  field(j, "system_other", v.SystemOther);
}

Json encodeRecord(const Transaction& v) {
  return {{"id", v.ID},
          {"profile_id", v.ProfileId},
          {"account_id", v.AccountId},
          {"date", v.Date},
          {"amount", encode(v.Amount)},
          {"description", v.Description},
          {"category_id", encode(v.CategoryId)},
          {"party", encode(v.Party)},
          {"transfer_id", encode(v.TransferId)},
          {"kind", v.Kind},
          {"parent_transaction_id", encode(v.ParentTransactionId)},
          {"reviewed", v.Reviewed}};
}

void decodeRecord(const Json& j, Transaction& v) {
  field(j, "id", v.ID);
  field(j, "profile_id", v.ProfileId);
  field(j, "account_id", v.AccountId);
  field(j, "date", v.Date);
  field(j, "amount", v.Amount);
  field(j, "description", v.Description);
  field(j, "category_id", v.CategoryId);
  field(j, "party", v.Party);
  field(j, "transfer_id", v.TransferId);
  field(j, "kind", v.Kind);
  field(j, "parent_transaction_id", v.ParentTransactionId);
  field(j, "reviewed", v.Reviewed);
}

Json encodeRecord(const FutureExpense& v) {
  return {{"id", v.ID},
          {"profile_id", v.ProfileId},
          {"kind", v.Kind},
          {"name", v.Name},
          {"category_id", v.CategoryId},
          {"amount", encode(v.Amount)},
          {"currency", v.Currency},
          {"cadence", encode(v.Cadence)},
          {"interval", v.Interval},
          {"starts_on", v.StartsOn},
          {"estimated", v.Estimated}};
}

// The kind and cadence texts are not compared with those in model/enums.h: a string such as
// "hourly" is stored as sent.
void decodeRecord(const Json& j, FutureExpense& v) {
  field(j, "id", v.ID);
  field(j, "profile_id", v.ProfileId);
  field(j, "kind", v.Kind);
  field(j, "name", v.Name);
  field(j, "category_id", v.CategoryId);
  field(j, "amount", v.Amount);
  field(j, "currency", v.Currency);
  field(j, "cadence", v.Cadence);
  field(j, "interval", v.Interval);
  field(j, "starts_on", v.StartsOn);
  field(j, "estimated", v.Estimated);
}

// The four optional columns become null when unset; a set 0 is written as 0, because encode()
// tests for presence and not for the number.
Json encodeRecord(const ImportConfig& v) {
  return {{"account_id", v.AccountId},
          {"file_format", v.FileFormat},
          {"delimiter", v.Delimiter},
          {"date_format", v.DateFormat},
          {"number_format", v.NumberFormat},
          {"header_row", v.HeaderRow},
          {"start_at_row", v.StartAtRow},
          {"col_date", v.ColDate},
          {"col_description", v.ColDescription},
          {"col_expense", encode(v.ColExpense)},
          {"col_income", encode(v.ColIncome)},
          {"col_amount", encode(v.ColAmount)},
          {"col_party", encode(v.ColParty)},
          {"sign_convention", v.SignConvention}};
}

void decodeRecord(const Json& j, ImportConfig& v) {
  field(j, "account_id", v.AccountId);
  field(j, "file_format", v.FileFormat);
  field(j, "delimiter", v.Delimiter);
  field(j, "date_format", v.DateFormat);
  field(j, "number_format", v.NumberFormat);
  // The integer codec checks the range: 9223372036854775808, one above the int64_t maximum, throws
  // "field header_row: integer out of range" instead of wrapping.
  field(j, "header_row", v.HeaderRow);
  field(j, "start_at_row", v.StartAtRow);
  field(j, "col_date", v.ColDate);
  field(j, "col_description", v.ColDescription);
  field(j, "col_expense", v.ColExpense);
  field(j, "col_income", v.ColIncome);
  field(j, "col_amount", v.ColAmount);
  field(j, "col_party", v.ColParty);
  field(j, "sign_convention", v.SignConvention);
}

// A rate that is not finite becomes null under its own key, and the other rates are still written.
Json encodeRecord(const FxSnapshot& v) {
  return {{"date", v.Date}, {"rates", encode(v.Rates)}, {"fetched_at", v.FetchedAt}};
}

void decodeRecord(const Json& j, FxSnapshot& v) {
  field(j, "date", v.Date);
  // The codec builds a new map and assigns it, so rates are replaced and not merged: if v holds
  // USD and the JSON has only EUR, only EUR remains. An empty object clears the map, while null
  // keeps it.
  field(j, "rates", v.Rates);
  field(j, "fetched_at", v.FetchedAt);
}

}  // namespace fernbook::model
