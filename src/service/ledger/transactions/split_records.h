// Inputs of the split operations of `Transactions`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

// One part as the caller sends it. It has no id, account or date: writeParts creates a new row for
// it and takes the account and date from the parent.
struct SplitPart {
  double Amount = 0;
  std::optional<std::string> CategoryId;
  std::string Description;
};
inline auto recordFields(std::type_identity<SplitPart>) {
  return std::tuple{model::Field{"amount", &SplitPart::Amount},
                    model::Field{"category_id", &SplitPart::CategoryId},
                    model::Field{"description", &SplitPart::Description}.doc(
                        "Blank takes the split transaction's own description.")};
}

// Serves both splitTransaction and updateSplit. Parts is the full set, not a change to it: at
// least two, adding up to the stored amount of the transaction.
struct SplitTransactionInput {
  std::string ID;
  std::vector<SplitPart> Parts;
};
inline auto recordFields(std::type_identity<SplitTransactionInput>) {
  return std::tuple{model::Field{"id", &SplitTransactionInput::ID}.doc(
                        "The transaction to split, or the split parent whose parts are replaced."),
                    model::Field{"parts", &SplitTransactionInput::Parts}};
}

}  // namespace fernbook::service
