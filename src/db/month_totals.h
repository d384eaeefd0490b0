// Sums of the transactions per account and month, and per category and month, kept next to the
// table so balances and month figures read a few hundred rows instead of a whole history. They
// are not migrations: created only when missing, right after the migrations, and kept exact by
// triggers inside the transaction of every change to `transactions` (cascades included), or in
// one grouped statement after a bulk insert.
//
// A row's month is the first seven characters of its date. Since dates compare as text, every
// row dated on or before a bound lies in a month on or before the bound's month, so a range of
// dates is its months' totals less the few rows of its edge months outside it.
#pragma once

#include <cstdint>
#include <string>

#include "apperror/result.h"

namespace fernbook::db {

class Database;
class DBTX;

// Creates the tables and triggers that are missing, and replaces outdated triggers. Reports
// whether the tables were new or their triggers changed (and so still need rebuildMonthTotals).
Result<bool> ensureMonthTotals(Database& db);

// Recomputes both tables from `transactions`.
Result<void> rebuildMonthTotals(DBTX& db);

// The trigger that adds each inserted row to its totals; a bulk insert (db/derived_data.h)
// drops it for its rows and adds them with addMonthTotalsAfter.
std::string monthTotalsInsertTrigger();

// Adds the rows above `lastRowBefore` to both tables, one grouped statement each.
Result<void> addMonthTotalsAfter(DBTX& db, int64_t lastRowBefore);

// Whether the stored totals agree with `transactions`: the number of rows and the sum of the
// amounts that move balances. The category totals are always rebuilt with the account totals.
Result<bool> monthTotalsAgree(DBTX& db);

}  // namespace fernbook::db
