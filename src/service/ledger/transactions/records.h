// Records exchanged by the `Transactions` operations: the inputs, and TransactionWithMeta, a
// transaction enriched with the names the views show (its JSON carries the transaction's own
// keys at the top level of the same object).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

// Category and party are optional, so leaving them out differs from sending an empty string.
struct CreateTransactionInput {
  std::string ProfileId;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
};
// The type_identity argument carries only a type, so the overload is chosen without building a
// record. Each entry ties a key to a member; a member added to the struct needs an entry here as
// well to be described.
inline auto recordFields(std::type_identity<CreateTransactionInput>) {
  return std::tuple{model::Field{"profile_id", &CreateTransactionInput::ProfileId},
                    model::Field{"account_id", &CreateTransactionInput::AccountId},
                    model::Field{"date", &CreateTransactionInput::Date},
                    model::Field{"amount", &CreateTransactionInput::Amount}.doc(
                        "Negative: money leaving the account."),
                    model::Field{"description", &CreateTransactionInput::Description},
                    model::Field{"category_id", &CreateTransactionInput::CategoryId},
                    model::Field{"party", &CreateTransactionInput::Party}};
}

// Has no profile field, so an update cannot name another profile; the row is picked by ID alone.
struct UpdateTransactionInput {
  std::string ID;
  std::string AccountId;
  std::string Date;
  // Like the strings around it, a plain value that always holds something: the record cannot mark
  // it as left unchanged.
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
};
// Follows the keys of the create input, with id in place of profile_id.
inline auto recordFields(std::type_identity<UpdateTransactionInput>) {
  return std::tuple{model::Field{"id", &UpdateTransactionInput::ID},
                    model::Field{"account_id", &UpdateTransactionInput::AccountId},
                    model::Field{"date", &UpdateTransactionInput::Date},
                    model::Field{"amount", &UpdateTransactionInput::Amount},
                    model::Field{"description", &UpdateTransactionInput::Description},
                    model::Field{"category_id", &UpdateTransactionInput::CategoryId},
                    model::Field{"party", &UpdateTransactionInput::Party}};
}

// Carries a balance where the other inputs carry an amount, and has no category or party.
struct CreateBalanceAdjustmentInput {
  std::string ProfileId;
  std::string AccountId;
  std::string Date;
  double NewBalance = 0;
  std::string Description;
};
inline auto recordFields(std::type_identity<CreateBalanceAdjustmentInput>) {
  return std::tuple{model::Field{"profile_id", &CreateBalanceAdjustmentInput::ProfileId},
                    model::Field{"account_id", &CreateBalanceAdjustmentInput::AccountId},
                    model::Field{"date", &CreateBalanceAdjustmentInput::Date},
                    model::Field{"new_balance", &CreateBalanceAdjustmentInput::NewBalance},
                    model::Field{"description", &CreateBalanceAdjustmentInput::Description}};
}

// The names are plain strings, so an empty one may mean that there was nothing to look up or that
// the lookup found nothing. The vector of its own type lets a split parent hold its parts in the
// same enriched form.
struct TransactionWithMeta {
  model::Transaction Transaction;
  std::string AccountName;
  std::string CategoryName;
  std::string CategoryColor;
  // This and the next three fields describe the other leg of a transfer and keep their defaults
  // when no counterpart was found. Test the account identifier for that, as an amount of 0 does
  // not tell the cases apart.
  std::string TransferAccountId;
  std::string TransferAccountName;
  double TransferAmount = 0;
  // Without a value either when the counterpart has no category or when there is no counterpart.
  std::optional<std::string> TransferCategoryId;
  // The parts of a split parent, where the producing operation fills them; null otherwise.
  std::vector<TransactionWithMeta> Splits;
};
inline auto recordFields(std::type_identity<TransactionWithMeta>) {
  using T = TransactionWithMeta;
  // Because the embedded transaction's keys share the object with the ones below, a key added here
  // must not match one of the transaction's own.
  return std::tuple{model::Embed{&T::Transaction},
                    model::Field{"account_name", &T::AccountName},
                    model::Field{"category_name", &T::CategoryName},
                    model::Field{"category_color", &T::CategoryColor},
                    model::Field{"transfer_account_id", &T::TransferAccountId},
                    model::Field{"transfer_account_name", &T::TransferAccountName},
                    model::Field{"transfer_amount", &T::TransferAmount},
                    model::Field{"transfer_category_id", &T::TransferCategoryId},
                    model::Field{"splits", &T::Splits}};
}

}  // namespace fernbook::service
