// Inputs of the split operations of `Transactions`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

struct SplitPart {
  double Amount = 0;
  std::optional<std::string> CategoryId;
  // Blank takes the split transaction's own description.
  std::string Description;
};
model::Json encodeRecord(const SplitPart& v);
void decodeRecord(const model::Json& j, SplitPart& v);

struct SplitTransactionInput {
  // The transaction to split, or the split parent whose parts are replaced.
  std::string ID;
  std::vector<SplitPart> Parts;
};
model::Json encodeRecord(const SplitTransactionInput& v);
void decodeRecord(const model::Json& j, SplitTransactionInput& v);

}  // namespace fernbook::service
