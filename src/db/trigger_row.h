// Statement texts written once for a row named "R." and used for the trigger's new or old row
// ("new.", "old.") or for a table alias ("t.") when the same values are recomputed in bulk.
#pragma once

#include "model/row_classes.h"

namespace fernbook::db {

using model::forRow;

}  // namespace fernbook::db
