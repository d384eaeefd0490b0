// What the statement import's preview and commit answer the page.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/records.h"

namespace fernbook::service {

struct ImportRowStatus {
  bool Ok = false;
  std::string Error;  // the row's message; the key is left out when empty
};
inline model::Json encodeRecord(const ImportRowStatus& s) {
  model::Json out{{"ok", s.Ok}};
  if (!s.Error.empty()) {
    out["error"] = s.Error;
  }
  return out;
}
inline void decodeRecord(const model::Json& j, ImportRowStatus& s) {
  model::field(j, "ok", s.Ok);
  model::field(j, "error", s.Error);
}

struct ImportPreview {
  std::vector<std::string> Headers;  // sent as an empty list when the file has no header
  std::vector<std::vector<std::string>> Rows;
  std::map<std::string, int64_t> Mapping;    // field name to column number
  std::vector<ImportRowStatus> RowStatuses;  // one per row, in the same order
};
inline model::Json encodeRecord(const ImportPreview& p) {
  using model::Codec;
  return model::Json{{"headers", p.Headers},
                     {"rows", Codec<std::vector<std::vector<std::string>>>::encode(p.Rows)},
                     {"mapping", Codec<std::map<std::string, int64_t>>::encode(p.Mapping)},
                     {"row_statuses", Codec<std::vector<ImportRowStatus>>::encode(p.RowStatuses)}};
}
inline void decodeRecord(const model::Json& j, ImportPreview& p) {
  model::field(j, "headers", p.Headers);
  model::field(j, "rows", p.Rows);
  model::field(j, "mapping", p.Mapping);
  model::field(j, "row_statuses", p.RowStatuses);
}

struct ImportRowError {
  int64_t Row = 0;  // the line of the file on which the record begins
  std::string Reason;
  std::string Cells;  // the record summarised
};
inline auto recordFields(std::type_identity<ImportRowError>) {
  return std::tuple{model::Field{"row", &ImportRowError::Row},
                    model::Field{"reason", &ImportRowError::Reason},
                    model::Field{"cells", &ImportRowError::Cells}};
}

struct CommitResult {
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;                  // every failed row, also beyond the listed ones
  std::vector<ImportRowError> Errors;  // the first 100 failed rows
};
inline auto recordFields(std::type_identity<CommitResult>) {
  return std::tuple{model::Field{"inserted", &CommitResult::Inserted},
                    model::Field{"skipped", &CommitResult::Skipped},
                    model::Field{"failed", &CommitResult::Failed},
                    model::Field{"errors", &CommitResult::Errors}};
}

}  // namespace fernbook::service
