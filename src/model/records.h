// The records that repositories read and write and that operations exchange with the page.
// JSON keys are given in records_json.cpp; `profile_id` is the `workspace_id` column.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/json_codec.h"

namespace fernbook::model {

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
  std::string Type;
  std::string Currency;
  double StartingBalance = 0;
  double Balance = 0;  // derived on every read, never stored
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
  std::optional<std::string> TransferId;
  std::string Kind;
  std::optional<std::string> ParentTransactionId;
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
};

struct FxSnapshot {
  std::string Date;
  std::map<std::string, double> Rates;
  std::string FetchedAt;
};

Json encodeRecord(const Profile& v);
Json encodeRecord(const Account& v);
Json encodeRecord(const Asset& v);
Json encodeRecord(const Category& v);
Json encodeRecord(const Transaction& v);
Json encodeRecord(const FutureExpense& v);
Json encodeRecord(const ImportConfig& v);
Json encodeRecord(const FxSnapshot& v);
void decodeRecord(const Json& j, Profile& v);
void decodeRecord(const Json& j, Account& v);
void decodeRecord(const Json& j, Asset& v);
void decodeRecord(const Json& j, Category& v);
void decodeRecord(const Json& j, Transaction& v);
void decodeRecord(const Json& j, FutureExpense& v);
void decodeRecord(const Json& j, ImportConfig& v);
void decodeRecord(const Json& j, FxSnapshot& v);

}  // namespace fernbook::model
