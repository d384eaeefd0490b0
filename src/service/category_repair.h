// Start-up repair of the category trees: data still held by a folder moves into its "Other"
// leaf. Runs once after the migrations, before any operation can be called.
#pragma once

#include "db/database.h"

namespace fernbook::service {

Result<void> NormalizeCategories(db::Database& db);

}  // namespace fernbook::service
