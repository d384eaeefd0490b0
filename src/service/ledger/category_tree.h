// The rules that keep data on the leaves of a category tree. A leaf that holds data and gains
// its first child hands the data to an automatic "Other" child; a folder left with nothing but
// that child folds back into a leaf and takes the data back. Runs on any DBTX: the bound
// operations run it inside one database transaction.
#pragma once

#include <optional>
#include <string>

#include "db/dbtx.h"
#include "idgen/idgen.h"
#include "model/records.h"
#include "service/ledger/categories.h"

namespace fernbook::service {

inline constexpr const char* kOtherName = "Other";
inline constexpr const char* kCycleMessage =
    "cannot move a category under itself or one of its descendants";

// Whether the category has transactions, budget rows or planned expenses of its own; asks in
// that order and stops at the first that decides.
Result<bool> hasDirectData(db::DBTX& q, const std::string& categoryId);

// Moves transactions, budget rows (summing months both have) and planned expenses.
Result<void> moveCategoryData(db::DBTX& q, const std::string& from, const std::string& to);

// A new automatic "Other" child of the folder, in its profile and colour.
model::Category automaticOther(const model::Category& folder, const idgen::IdSource& newId);

class CategoryTree {
 public:
  CategoryTree(db::DBTX& q, const idgen::IdSource& newId) : q_(q), newId_(newId) {}

  Result<model::Category> create(const CreateCategoryInput& input);
  Result<model::Category> update(const UpdateCategoryInput& input);
  Result<void> remove(const std::string& id);

 private:
  Result<void> convertLeafToFolder(const std::string& parentId);
  Result<void> maybeCollapse(const std::string& folderId);
  Result<void> checkNoCycle(const std::string& profileId, const std::string& id,
                            const std::optional<std::string>& newParent);

  db::DBTX& q_;
  const idgen::IdSource& newId_;
};

}  // namespace fernbook::service
