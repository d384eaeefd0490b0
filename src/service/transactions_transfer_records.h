// Inputs of the transfer operations of `Transactions`. `from_amount` is signed differently by
// operation: CreateTransfer stores it as given (negative), UpdateTransfer and ConvertToTransfer
// take the positive size of the outgoing amount. `to_amount` is always stored as given.
#pragma once

#include <optional>
#include <string>

#include "model/records.h"

namespace fernbook::service {

// Carries one amount per side, so the sides can differ in size: with two currencies, -100 may
// leave one account while 92.5 enters the other.
struct CreateTransferInput {
  std::string ProfileId;
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  double FromAmount = 0;
  double ToAmount = 0;
  std::string Description;
  // Empty means no category was given, which stays distinct from an empty string.
  std::optional<std::string> CategoryId;
};
model::Json encodeRecord(const CreateTransferInput& v);
void decodeRecord(const model::Json& j, CreateTransferInput& v);

// Names the transfer through TransferId. The same outgoing 100 that CreateTransferInput holds as
// -100 is held here as 100, so amounts cannot be copied between the two unchanged.
struct UpdateTransferInput {
  std::string TransferId;
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  double FromAmount = 0;
  double ToAmount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
};
model::Json encodeRecord(const UpdateTransferInput& v);
void decodeRecord(const model::Json& j, UpdateTransferInput& v);

// ID is the existing transaction; the other members describe both sides of the transfer it
// becomes. FromAmount is a positive size here too.
struct ConvertToTransferInput {
  std::string ID;
  std::string ProfileId;
  std::string FromAccountId;
  std::string ToAccountId;
  std::string Date;
  double FromAmount = 0;
  double ToAmount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
};
model::Json encodeRecord(const ConvertToTransferInput& v);
void decodeRecord(const model::Json& j, ConvertToTransferInput& v);

// The reverse of ConvertToTransferInput: one account and one amount remain.
struct ConvertTransferToRegularInput {
  std::string ID;
  std::string AccountId;
  std::string Date;
  double Amount = 0;
  std::string Description;
  std::optional<std::string> CategoryId;
  std::optional<std::string> Party;
  // False unless the caller sets it, so dropping the counterpart has to be requested.
  bool DropCounterpart = false;
};
model::Json encodeRecord(const ConvertTransferToRegularInput& v);
void decodeRecord(const model::Json& j, ConvertTransferToRegularInput& v);

// Holds the ids of two existing transactions.
struct LinkTransferInput {
  std::string ID;
  std::string CounterpartId;
};
model::Json encodeRecord(const LinkTransferInput& v);
void decodeRecord(const model::Json& j, LinkTransferInput& v);

}  // namespace fernbook::service
