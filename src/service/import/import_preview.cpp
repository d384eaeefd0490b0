#include "service/import/import_preview.h"

#include "csvimport/row.h"

namespace fernbook::service {

std::map<std::string, int64_t> columnMapping(const model::ImportConfig& config) {
  std::map<std::string, int64_t> mapping{{"date", config.ColDate},
                                         {"description", config.ColDescription}};
  const std::pair<const char*, const std::optional<int64_t>&> optional[] = {
      {"expense", config.ColExpense},
      {"income", config.ColIncome},
      {"amount", config.ColAmount},
      {"party", config.ColParty}};
  for (const auto& [name, column] : optional) {
    if (column) {
      mapping.emplace(name, *column);
    }
  }
  return mapping;
}

ImportPreview buildPreview(const std::vector<csvimport::Record>& records,
                           const std::string& accountId, const model::ImportConfig& config,
                           csvimport::TwoDigitYears years) {
  ImportPreview preview;
  preview.Mapping = columnMapping(config);
  const auto reaches = [&](int64_t row) {
    return row >= 1 && static_cast<uint64_t>(row) <= records.size();
  };
  if (reaches(config.HeaderRow)) {
    preview.Headers = records[static_cast<size_t>(config.HeaderRow - 1)];
  }
  if (!reaches(config.StartAtRow)) {
    return preview;
  }
  preview.Rows.assign(records.begin() + (config.StartAtRow - 1), records.end());
  for (const auto& row : preview.Rows) {
    if (csvimport::isBlankRecord(row)) {
      preview.RowStatuses.push_back({true, ""});  // the commit passes over blank rows
      continue;
    }
    // The profile does not change what a row reads as, and nothing is stored.
    const auto parsed = csvimport::parseRow(row, "", accountId, config, years);
    preview.RowStatuses.push_back({parsed.ok(), parsed.ok() ? "" : parsed.error().text()});
  }
  return preview;
}

}  // namespace fernbook::service
