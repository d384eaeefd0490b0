// The category tree every new profile starts with.
#pragma once

#include <span>
#include <string>

#include "db/dbtx.h"
#include "idgen/idgen.h"

namespace fernbook::service {

struct DefaultCategory {
  const char* name;
  const char* color;
  const char* parent;  // null at top level
};

// Seven top-level categories, then nine children (each in its parent's colour), in insertion
// order.
std::span<const DefaultCategory> defaultCategoryTree();

// Inserts the default tree for the profile; the first failing insert ends the seeding.
Result<void> seedDefaultCategories(db::DBTX& q, const idgen::IdSource& newId,
                                   const std::string& profileId);

}  // namespace fernbook::service
