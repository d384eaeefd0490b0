// The preview of a mapping over the first records of a sample file: what each field reads from
// and whether each data row would import.
#pragma once

#include <string>

#include "csvimport/date.h"
#include "csvimport/reader.h"
#include "model/records.h"
#include "service/import/import_records.h"

namespace fernbook::service {

// The field-to-column map of a mapping: "date" and "description" always, the optional columns
// when set.
std::map<std::string, int64_t> columnMapping(const model::ImportConfig& config);

// Each data row is read as the commit reads it, so a row the commit would fail is marked failing
// with the commit's message.
ImportPreview buildPreview(const std::vector<csvimport::Record>& records,
                           const std::string& accountId, const model::ImportConfig& config,
                           csvimport::TwoDigitYears years);

}  // namespace fernbook::service
