// Inputs of the transfer operations of `Transactions`. `from_amount` is signed differently by
// operation: CreateTransfer stores it as given (negative), UpdateTransfer and ConvertToTransfer
// take the positive size of the outgoing amount. `to_amount` is always stored as given.
#pragma once

#include <optional>
#include <string>

#include "model/records.h"

namespace fernbook::service {

// Becomes two new rows that share a fresh transfer id, the date and the description. Both amounts
// reach the rows unchanged, so the caller sets the signs.
struct CreateTransferInput {
  std::string ProfileId;
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  // Moving 50 out is -50 here, but 50 in the two inputs below that negate it.
  double FromAmount = 0;
  // Given separately because the legs may differ in size, as between accounts in two currencies:
  // -100 out and 92 in.
  double ToAmount = 0;
  std::string Description;
  // Goes on the from leg only; the to leg is stored without a category.
  std::optional<std::string> CategoryId;
};
inline auto recordFields(std::type_identity<CreateTransferInput>) {
  return std::tuple{model::Field{"profile_id", &CreateTransferInput::ProfileId},
                    model::Field{"from_account_id", &CreateTransferInput::FromAccountId},
                    model::Field{"to_account_id", &CreateTransferInput::ToAccountId},
                    model::Field{"date", &CreateTransferInput::Date},
                    model::Field{"from_amount", &CreateTransferInput::FromAmount}.doc(
                        "Stored as given: negative."),
                    model::Field{"to_amount", &CreateTransferInput::ToAmount},
                    model::Field{"description", &CreateTransferInput::Description},
                    model::Field{"category_id", &CreateTransferInput::CategoryId}};
}

// Names the transfer by the id its legs share, not by a row, and is refused unless exactly two
// legs carry that id. All fields are written to the legs, so an unchanged value has to be sent
// again.
struct UpdateTransferInput {
  std::string TransferId;
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  // Negated when stored: 50 becomes -50 on the from leg, which is the leg with the lower stored
  // amount before the update.
  double FromAmount = 0;
  double ToAmount = 0;
  std::string Description;
  // Leaving it unset clears the category of the from leg.
  std::optional<std::string> CategoryId;
};
inline auto recordFields(std::type_identity<UpdateTransferInput>) {
  return std::tuple{model::Field{"transfer_id", &UpdateTransferInput::TransferId},
                    model::Field{"from_account_id", &UpdateTransferInput::FromAccountId},
                    model::Field{"to_account_id", &UpdateTransferInput::ToAccountId},
                    model::Field{"date", &UpdateTransferInput::Date},
                    model::Field{"from_amount", &UpdateTransferInput::FromAmount}.doc(
                        "The positive size of the outgoing amount."),
                    model::Field{"to_amount", &UpdateTransferInput::ToAmount},
                    model::Field{"description", &UpdateTransferInput::Description},
                    model::Field{"category_id", &UpdateTransferInput::CategoryId}};
}

// The named row is removed and two new ones take its place, so its id is no longer valid
// afterwards. The new rows are built from these fields alone, which is why the profile is asked
// for too.
struct ConvertToTransferInput {
  std::string ID;
  std::string ProfileId;
  // If this is the old row's account, the from leg inherits its import; otherwise the to leg does
  // when ToAccountId matches. If neither matches, the import is not carried over.
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  double FromAmount = 0;
  double ToAmount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
};
inline auto recordFields(std::type_identity<ConvertToTransferInput>) {
  return std::tuple{model::Field{"id", &ConvertToTransferInput::ID},
                    model::Field{"profile_id", &ConvertToTransferInput::ProfileId},
                    model::Field{"from_account_id", &ConvertToTransferInput::FromAccountId},
                    model::Field{"to_account_id", &ConvertToTransferInput::ToAccountId},
                    model::Field{"date", &ConvertToTransferInput::Date},
                    model::Field{"from_amount", &ConvertToTransferInput::FromAmount}.doc(
                        "The positive size of the outgoing amount."),
                    model::Field{"to_amount", &ConvertToTransferInput::ToAmount},
                    model::Field{"description", &ConvertToTransferInput::Description},
                    model::Field{"category_id", &ConvertToTransferInput::CategoryId}};
}

// Unlike the conversion the other way, the row keeps its id: its fields are overwritten and its
// transfer id is cleared.
struct ConvertTransferToRegularInput {
  std::string ID;
  std::string AccountId;
  std::string Date;
  // Stored with the sign given, so an expense is negative here.
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
  // Even when set, another leg that is a split part is only unlinked, so that its split stays
  // complete.
  bool DropCounterpart = false;
};
inline auto recordFields(std::type_identity<ConvertTransferToRegularInput>) {
  return std::tuple{
      model::Field{"id", &ConvertTransferToRegularInput::ID},
      model::Field{"account_id", &ConvertTransferToRegularInput::AccountId},
      model::Field{"date", &ConvertTransferToRegularInput::Date},
      model::Field{"amount", &ConvertTransferToRegularInput::Amount},
      model::Field{"description", &ConvertTransferToRegularInput::Description},
      model::Field{"category_id", &ConvertTransferToRegularInput::CategoryId},
      model::Field{"party", &ConvertTransferToRegularInput::Party},
      model::Field{"drop_counterpart", &ConvertTransferToRegularInput::DropCounterpart}.doc(
          "Also delete the other leg instead of keeping it as a plain transaction.")};
}

// Two existing rows in different accounts, neither in a transfer yet. The counterpart becomes the
// from leg when its amount is negative, otherwise the row in ID does: 50 linked with a counterpart
// of -50 makes the counterpart the from leg, which also takes over the other row's category if it
// has none.
struct LinkTransferInput {
  std::string ID;
  std::string CounterpartId;
};
inline auto recordFields(std::type_identity<LinkTransferInput>) {
  return std::tuple{model::Field{"id", &LinkTransferInput::ID},
                    model::Field{"counterpart_id", &LinkTransferInput::CounterpartId}};
}

}  // namespace fernbook::service
