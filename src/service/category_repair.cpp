#include "service/category_repair.h"

namespace fernbook::service {

// The category tree joins with its own feature; until then there is nothing to repair.
Result<void> NormalizeCategories(db::Database& /*db*/) { return {}; }

}  // namespace fernbook::service
