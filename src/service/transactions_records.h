// Records exchanged by the `Transactions` operations: the inputs, and TransactionWithMeta, a
// transaction enriched with the names the views show (its JSON carries the transaction's own
// keys at the top level of the same object).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

struct CreateTransactionInput {
  std::string ProfileId;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
};
model::Json encodeRecord(const CreateTransactionInput& v);
void decodeRecord(const model::Json& j, CreateTransactionInput& v);

struct UpdateTransactionInput {
  std::string ID;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
};
model::Json encodeRecord(const UpdateTransactionInput& v);
void decodeRecord(const model::Json& j, UpdateTransactionInput& v);

struct CreateBalanceAdjustmentInput {
  std::string ProfileId;
  std::string AccountId;
  std::string Date;
  double NewBalance = 0;
  std::string Description;
};
model::Json encodeRecord(const CreateBalanceAdjustmentInput& v);
void decodeRecord(const model::Json& j, CreateBalanceAdjustmentInput& v);

struct TransactionWithMeta {
  model::Transaction Transaction;
  std::string AccountName;
  std::string CategoryName;
  std::string CategoryColor;
  std::string TransferAccountId;
  std::string TransferAccountName;
  double TransferAmount = 0;
  std::optional<std::string> TransferCategoryId;
  // The parts of a split parent, where the producing operation fills them; null otherwise.
  std::vector<TransactionWithMeta> Splits;
};
model::Json encodeRecord(const TransactionWithMeta& v);
void decodeRecord(const model::Json& j, TransactionWithMeta& v);

}  // namespace fernbook::service
