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
  std::string Error;  // the row's message
};
inline auto recordFields(std::type_identity<ImportRowStatus>) {
  return std::tuple{model::Field{"ok", &ImportRowStatus::Ok},
                    model::Field{"error", &ImportRowStatus::Error}.leftOutWhenEmpty().doc(
                        "Only on rows that did not parse.")};
}

struct ImportPreview {
  std::vector<std::string> Headers;
  std::vector<std::vector<std::string>> Rows;
  std::map<std::string, int64_t> Mapping;
  std::vector<ImportRowStatus> RowStatuses;
};
inline auto recordFields(std::type_identity<ImportPreview>) {
  using P = ImportPreview;
  return std::tuple{
      model::Doc{"A mapping tried on the first records of a file; nothing stored."},
      model::Field{"headers", &P::Headers}.listedWhenEmpty().doc(
          "Empty when the file has no header."),
      model::Field{"rows", &P::Rows},
      model::Field{"mapping", &P::Mapping}.doc("Field name to column number."),
      model::Field{"row_statuses", &P::RowStatuses}.doc("One per row, in the same order.")};
}

struct ImportRowError {
  int64_t Row = 0;
  std::string Reason;
  std::string Cells;
};
inline auto recordFields(std::type_identity<ImportRowError>) {
  return std::tuple{model::Field{"row", &ImportRowError::Row}.doc(
                        "The line of the file on which the record begins."),
                    model::Field{"reason", &ImportRowError::Reason},
                    model::Field{"cells", &ImportRowError::Cells}.doc("The record summarised.")};
}

struct CommitResult {
  int64_t Inserted = 0;
  int64_t Skipped = 0;
  int64_t Failed = 0;
  std::vector<ImportRowError> Errors;
};
inline auto recordFields(std::type_identity<CommitResult>) {
  return std::tuple{
      model::Field{"inserted", &CommitResult::Inserted},
      model::Field{"skipped", &CommitResult::Skipped},
      model::Field{"failed", &CommitResult::Failed}.doc(
          "Every failed row, also beyond the listed ones."),
      model::Field{"errors", &CommitResult::Errors}.doc("The first 100 failed rows.")};
}

}  // namespace fernbook::service
