/*
 * Converts the split inputs to JSON and back, with the same keys spelled out in both directions.
 */
#include "service/transactions_split_records.h"

namespace fernbook::service {

model::Json encodeRecord(const SplitPart& v) {
  return {{"amount", model::encode(v.Amount)},
          {"category_id", model::encode(v.CategoryId)},
          {"description", v.Description}};
}

void decodeRecord(const model::Json& j, SplitPart& v) {
  model::field(j, "amount", v.Amount);
  model::field(j, "category_id", v.CategoryId);
  model::field(j, "description", v.Description);
}

model::Json encodeRecord(const SplitTransactionInput& v) {
  // The parts form a nested list whose elements use the SplitPart keys, so a change to SplitPart's
  // pair changes this record's JSON too.
  return {{"id", v.ID}, {"parts", model::encode(v.Parts)}};
}

void decodeRecord(const model::Json& j, SplitTransactionInput& v) {
  model::field(j, "id", v.ID);
  model::field(j, "parts", v.Parts);
}

}  // namespace fernbook::service
