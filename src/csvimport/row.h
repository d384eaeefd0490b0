// One statement record turned into a transaction of the account by the account's mapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
#include "csvimport/reader.h"
#include "idgen/idgen.h"
#include "model/records.h"

namespace fernbook::csvimport {

// The cell in a 1-based column, trimmed; empty when the column names no cell of the record.
std::string_view trimmedCell(const Record& record, int64_t column);

// Whether every cell is empty after trimming (such rows are passed over, not failed).
bool isBlankRecord(const Record& record);

// The record as a new unreviewed transaction of the account, or the public error "bad date: ...",
// "row has no amount", "bad direction: ..." or "bad fee: ...". With a direction column the
// amount takes its sign from it; with a fee column the fee's absolute value is taken off. `years`
// reads a two-digit year. The identifier is a new "t" identifier from `newId`.
Result<model::Transaction> parseRow(const Record& record, std::string_view profileId,
                                    std::string_view accountId, const model::ImportConfig& config,
                                    TwoDigitYears years,
                                    const idgen::IdSource& newId = idgen::newId);

// The cells as read, joined with " | ", cut to 200 characters followed by "…" when longer.
std::string summarizeCells(const Record& record);

}  // namespace fernbook::csvimport
