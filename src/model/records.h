// The records that repositories read and write and that operations exchange with the page.
// Each record lists its JSON keys once, below; `profile_id` is the `workspace_id` column.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/json_codec.h"

namespace fernbook::model {

// The initial values matter to decoding: a key that is missing or null leaves the member as set
// here, so a partial object from the page gives an empty text or 0 instead of an error.
struct Profile {
  std::string ID;
  std::string Name;
  std::string Initials;
  std::string Color;
  std::string BaseCurrency;
  int64_t SortOrder = 0;
};

struct Account {
  std::string ID;
  std::string ProfileId;
  std::string Name;
  // One of the account_type texts; credit_card and loan make isLiability() true, so the balance
  // counts towards liabilities.
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
  double Balance = 0;  // never stored
  int64_t SortOrder = 0;
  bool Archived = false;
};

struct Asset {
  std::string ID;
  std::string ProfileId;
  std::string Name;
  double Value = 0;
  std::string Currency;
  int64_t SortOrder = 0;
};

struct Category {
  std::string ID;
  std::string ProfileId;
  // Unset is written as null. An empty text from the page is a set value, so only null or a
  // missing key means no parent.
  std::optional<std::string> ParentId;
  std::string Name;
  std::string Color;
  bool SystemOther = false;
};

struct Transaction {
  std::string ID;
  std::string ProfileId;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
  // Being set is what marks a row as a transfer leg, whatever the text. Such a leg enters the
  // month's flow only with a category and a negative amount: a categorised -40 counts, a +40 does
  // not.
  std::optional<std::string> TransferId;
  // A split_parent row moves no balance, because its parts do. With -50 split into -30 and -20,
  // counting the parent too would take off 100 instead of 50.
  std::string Kind;
  std::optional<std::string> ParentTransactionId;
  // Starts as true, so an object without this key decodes as reviewed; the page has to send false
  // to get an unreviewed row.
  bool Reviewed = true;
};

struct FutureExpense {
  std::string ID;
  std::string ProfileId;
  std::string Kind;
  std::string Name;
  std::string CategoryId;
  double Amount = 0;
  std::string Currency;
  std::optional<std::string> Cadence;
  // A missing or null key keeps 1, but a 0 that is sent is kept as 0. A fraction such as 1.5 is
  // refused with a JsonTypeError that names the field.
  int64_t Interval = 1;
  std::string StartsOn;
  bool Estimated = false;
};

struct ImportConfig {
  std::string AccountId;
  std::string FileFormat;
  std::string Delimiter;
  std::string DateFormat;
  std::string NumberFormat;
  int64_t HeaderRow = 0;
  int64_t StartAtRow = 0;
  int64_t ColDate = 0;
  int64_t ColDescription = 0;
  std::optional<int64_t> ColExpense;
  std::optional<int64_t> ColIncome;
  std::optional<int64_t> ColAmount;
  std::optional<int64_t> ColParty;
  std::string SignConvention;
  // Cells "Debit"/"Credit", "D"/"C", ... that sign an unsigned amount.
  std::optional<int64_t> ColDirection;
  // A fee charged with each line: its absolute value is taken off the amount.
  std::optional<int64_t> ColFee;
};

// One categorised row of history, as the category suggestion learns from it.
struct HistoryEntry {
  // This record has no field list below, so the codec can neither encode nor decode it.
  std::string CategoryId;
  std::string Description;
  // What orders the history, newest first: the statement import keeps a party's history in
  // memory and places its own rows among these.
  std::string Date;
  std::string CreatedAt;
};

struct FxSnapshot {
  std::string Date;
  // An empty map is written as {}, unlike an empty list, which becomes null by default.
  std::map<std::string, double> Rates;
  std::string FetchedAt;
};

// The argument carries only a type: it picks the overload and lets argument-dependent lookup find
// it. A member that is not listed is silently passed over in both reading and writing, so a new
// member needs an entry here too.
inline auto recordFields(std::type_identity<Profile>) {
  return std::tuple{Field{"id", &Profile::ID},
                    Field{"name", &Profile::Name},
                    Field{"initials", &Profile::Initials},
                    Field{"color", &Profile::Color},
                    Field{"base_currency", &Profile::BaseCurrency},
                    Field{"sort_order", &Profile::SortOrder}};
}
inline auto recordFields(std::type_identity<Account>) {
  return std::tuple{
      Field{"id", &Account::ID},
      Field{"profile_id", &Account::ProfileId},
      Field{"name", &Account::Name},
      Field{"type", &Account::Type},
      Field{"currency", &Account::Currency},
      Field{"starting_balance", &Account::StartingBalance},
      Field{"balance", &Account::Balance}.doc("Derived by the backend on every read."),
      Field{"sort_order", &Account::SortOrder},
      Field{"archived", &Account::Archived}};
}
// Renaming a C++ member leaves the JSON unchanged, but changing a key string does not: input that
// still uses the old key is ignored without an error, and the member keeps its default.
inline auto recordFields(std::type_identity<Asset>) {
  return std::tuple{Field{"id", &Asset::ID},
                    Field{"profile_id", &Asset::ProfileId},
                    Field{"name", &Asset::Name},
                    Field{"value", &Asset::Value},
                    Field{"currency", &Asset::Currency},
                    Field{"sort_order", &Asset::SortOrder}};
}
inline auto recordFields(std::type_identity<Category>) {
  return std::tuple{Field{"id", &Category::ID},
                    Field{"profile_id", &Category::ProfileId},
                    Field{"parent_id", &Category::ParentId},
                    Field{"name", &Category::Name},
                    Field{"color", &Category::Color},
                    Field{"system_other", &Category::SystemOther}.doc(
                        "The automatic \"Other\" child that holds a group's former data.")};
}
// The order of entries sets the order of fields in the RecordShape, not in the JSON, where
// nlohmann::json sorts keys by name.
inline auto recordFields(std::type_identity<Transaction>) {
  return std::tuple{Field{"id", &Transaction::ID},
                    Field{"profile_id", &Transaction::ProfileId},
                    Field{"account_id", &Transaction::AccountId},
                    Field{"date", &Transaction::Date},
                    Field{"amount", &Transaction::Amount},
                    Field{"description", &Transaction::Description},
                    Field{"category_id", &Transaction::CategoryId},
                    Field{"party", &Transaction::Party},
                    Field{"transfer_id", &Transaction::TransferId},
                    Field{"kind", &Transaction::Kind},
                    Field{"parent_transaction_id", &Transaction::ParentTransactionId},
                    Field{"reviewed", &Transaction::Reviewed}};
}
inline auto recordFields(std::type_identity<FutureExpense>) {
  return std::tuple{Doc{"A planned one-time or recurring expense."},
                    Field{"id", &FutureExpense::ID},
                    Field{"profile_id", &FutureExpense::ProfileId},
                    Field{"kind", &FutureExpense::Kind},
                    Field{"name", &FutureExpense::Name},
                    Field{"category_id", &FutureExpense::CategoryId},
                    Field{"amount", &FutureExpense::Amount},
                    Field{"currency", &FutureExpense::Currency},
                    Field{"cadence", &FutureExpense::Cadence}.doc("Recurring entries only."),
                    Field{"interval", &FutureExpense::Interval},
                    Field{"starts_on", &FutureExpense::StartsOn},
                    Field{"estimated", &FutureExpense::Estimated}};
}
// leftOutWhenEmpty() changes writing only: a col_fee of 0 is still written, since just an unset
// optional is left out. The other optional columns are written as null while unset, and both forms
// read back as unset.
inline auto recordFields(std::type_identity<ImportConfig>) {
  return std::tuple{
      Doc{"An account's statement import mapping; rows and columns count from 1."},
      Field{"account_id", &ImportConfig::AccountId},
      Field{"file_format", &ImportConfig::FileFormat}, Field{"delimiter", &ImportConfig::Delimiter},
      Field{"date_format", &ImportConfig::DateFormat},
      Field{"number_format", &ImportConfig::NumberFormat},
      Field{"header_row", &ImportConfig::HeaderRow},
      Field{"start_at_row", &ImportConfig::StartAtRow}, Field{"col_date", &ImportConfig::ColDate},
      Field{"col_description", &ImportConfig::ColDescription},
      Field{"col_expense", &ImportConfig::ColExpense},
      Field{"col_income", &ImportConfig::ColIncome}, Field{"col_amount", &ImportConfig::ColAmount},
      Field{"col_party", &ImportConfig::ColParty},
      Field{"sign_convention", &ImportConfig::SignConvention},
      // Left out while unset, so a mapping without them reads as it always has.
      Field{"col_direction", &ImportConfig::ColDirection}.leftOutWhenEmpty(),
      Field{"col_fee", &ImportConfig::ColFee}.leftOutWhenEmpty()};
}
inline auto recordFields(std::type_identity<FxSnapshot>) {
  // Each member's type picks its codec through Field, so "rates" goes through the text-keyed map
  // codec and an array there is a type error.
  return std::tuple{Field{"date", &FxSnapshot::Date}, Field{"rates", &FxSnapshot::Rates},
                    Field{"fetched_at", &FxSnapshot::FetchedAt}};
}

}  // namespace fernbook::model
