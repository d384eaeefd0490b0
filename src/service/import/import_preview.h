// The preview of a mapping over a sample file: what each field reads from, what each of the
// first data rows would store, and what an import of the whole file would store, skip and fail.
#pragma once

#include <functional>
#include <string>

#include "csvimport/date.h"
#include "csvimport/reader.h"
#include "model/records.h"
#include "service/import/import_records.h"

namespace fernbook::service {

// The field-to-column map of a mapping: "date" and "description" always, the optional columns
// when set.
std::map<std::string, int64_t> columnMapping(const model::ImportConfig& config);

// Whether a parsed row is already in the account; asked once per row, in file order.
using IsDuplicate = std::function<bool(const model::Transaction&)>;

// Each data row is read as the commit reads it, so a row the commit would fail is marked failing
// with the commit's message, and one it would skip as a duplicate. `records` is the whole file;
// the rows shown are those among its first 100 records.
ImportPreview buildPreview(const std::vector<csvimport::Record>& records,
                           const std::string& accountId, const model::ImportConfig& config,
                           csvimport::TwoDigitYears years, const IsDuplicate& isDuplicate);

}  // namespace fernbook::service
