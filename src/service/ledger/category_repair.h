// Start-up repair of the category trees: data still held by a folder moves into its "Other"
// leaf. Runs once after the migrations, before any operation can be called, as a sequence of
// single statements on the handle (a repair interrupted half-way is finished at the next start).
#pragma once

#include "db/database.h"
#include "idgen/idgen.h"

namespace fernbook::service {

// New "Other" leaves take their identifiers from `newId`.
Result<void> normalizeCategories(db::Database& db, const idgen::IdSource& newId = idgen::newId);

}  // namespace fernbook::service
