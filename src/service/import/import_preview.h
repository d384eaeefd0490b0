// The preview of a mapping over a sample file: what each field reads from, what each of the
// first data rows would store, and what an import of the whole file would store, skip and fail.
#pragma once

#include <functional>
#include <string>

#include "csvimport/date.h"
#include "csvimport/reader.h"
#include "model/records.h"
#include "service/import/import_records.h"
#include "statements/statement.h"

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

// Whether an entry of a statement in one of the banks' own formats is already in the account;
// asked once per readable entry, in file order.
using IsDuplicateEntry =
    std::function<bool(const statements::StatementRow&, const model::Transaction&)>;

// The same preview of such a statement: its first 100 entries (readable or not, in file order)
// as they would be stored, the counts and totals over all of them, and what the file says of
// itself. `previousAccountId` is the account id named by the last import of the format.
ImportPreview buildStatementPreview(const statements::Statement& statement,
                                    const std::string& accountId,
                                    const IsDuplicateEntry& isDuplicate,
                                    std::optional<std::string> previousAccountId);

}  // namespace fernbook::service
