/*
 * Keeps data on leaves while the tree changes shape. Before a category gains its first child,
 * convertLeafToFolder moves its data into an automatic "Other" leaf; after a folder loses a child,
 * maybeCollapse undoes this if only that leaf remains. Both rest on hasDirectData or
 * moveCategoryData, which the start-up repair shares. An operation takes several statements, so
 * the caller must supply a transaction if a failure is to undo them all.
 */
#include "service/ledger/category_tree.h"

#include <unordered_map>

#include "repo/categories.h"
#include "repo/transactions.h"

namespace fernbook::service {

// Asks for transactions, then a budget, then planned expenses, and stops at the first kind found.
// A failed read is returned as an error, never as "no data".
Result<bool> hasDirectData(db::DBTX& q, const std::string& categoryId) {
  auto transactions = repo::Transactions(q).countByCategory(categoryId);
  if (!transactions) {
    return transactions.error();
  }
  if (*transactions > 0) {
    return true;
  }
  repo::CategoryData data(q);
  auto budget = data.hasBudget(categoryId);
  if (!budget) {
    return budget.error();
  }
  if (*budget) {
    return true;
  }
  auto expenses = data.countFutureExpenses(categoryId);
  if (!expenses) {
    return expenses.error();
  }
  return *expenses > 0;
}

// Three separate steps, so an error in a later one leaves the earlier ones done unless the caller
// rolls back. Both category rows stay; maybeCollapse removes the emptied one itself.
Result<void> moveCategoryData(db::DBTX& q, const std::string& from, const std::string& to) {
  if (auto moved = repo::Transactions(q).recategorizeAll(from, to); !moved) {
    return moved.error().wrap("move transactions");
  }
  repo::CategoryData data(q);
  if (auto merged = data.mergeBudgets(from, to); !merged) {
    return merged.error().wrap("merge budgets");
  }
  if (auto moved = data.moveFutureExpenses(from, to); !moved) {
    return moved.error().wrap("move planned expenses");
  }
  return {};
}

// Only builds the record; the caller inserts it. The final `true` is the SystemOther flag, which
// later lets maybeCollapse fold the leaf back into its folder.
model::Category automaticOther(const model::Category& folder, const idgen::IdSource& newId) {
  return model::Category{newId("c"), folder.ProfileId, folder.ID, kOtherName, folder.Color, true};
}

Result<model::Category> CategoryTree::create(const CreateCategoryInput& input) {
  repo::Categories categories(q_);
  if (input.ParentId) {
    // This must come before the insert: once the new child exists, convertLeafToFolder would see a
    // folder and leave the data on it. For a leaf "Food" with 3 transactions, "Other" is added and
    // takes the 3, then the new child joins it.
    if (auto converted = convertLeafToFolder(*input.ParentId); !converted) {
      return converted.error();
    }
  }
  const model::Category created{newId_("c"), input.ProfileId, input.ParentId,
                                input.Name,  input.Color,     false};
  if (auto inserted = categories.insert(created); !inserted) {
    return inserted.error().wrap("insert category");
  }
  if (input.ParentId) {
    // A child under an automatic "Other" makes it an ordinary folder.
    if (auto cleared = categories.setSystemOther(*input.ParentId, false); !cleared) {
      return cleared.error();
    }
  }
  return created;
}

Result<model::Category> CategoryTree::update(const UpdateCategoryInput& input) {
  repo::Categories categories(q_);
  auto stored = categories.get(input.ID);
  if (!stored) {
    return stored.error().wrap("get category " + input.ID);
  }
  // Checked before any write, so a refused move has changed nothing.
  if (auto allowed = checkNoCycle(stored->ProfileId, input.ID, input.ParentId); !allowed) {
    return allowed.error();
  }
  // Two empty parents compare equal. Moving to the top level counts as a change but not as a gain,
  // so it skips the conversion and can still collapse the old folder.
  const bool parentChanged = stored->ParentId != input.ParentId;
  const bool gainsParent = parentChanged && input.ParentId.has_value();
  if (gainsParent) {
    if (auto converted = convertLeafToFolder(*input.ParentId); !converted) {
      return converted.error();
    }
  }
  model::Category updated{stored->ID, stored->ProfileId, input.ParentId,
                          input.Name, input.Color,       stored->SystemOther};
  if (auto written = categories.update(updated); !written) {
    return written.error().wrap("update category " + input.ID);
  }
  // Renaming the automatic child makes it an ordinary category for good.
  if (stored->SystemOther && input.Name != kOtherName) {
    if (auto cleared = categories.setSystemOther(input.ID, false); !cleared) {
      return cleared.error();
    }
    updated.SystemOther = false;
  }
  if (gainsParent) {
    if (auto cleared = categories.setSystemOther(*input.ParentId, false); !cleared) {
      return cleared.error();
    }
  }
  // Runs after the category has been written under its new parent; before that, the old folder
  // would still count it as a child and would not collapse.
  if (parentChanged && stored->ParentId) {
    if (auto collapsed = maybeCollapse(*stored->ParentId); !collapsed) {
      return collapsed.error();
    }
  }
  return updated;
}

Result<void> CategoryTree::remove(const std::string& id) {
  repo::Categories categories(q_);
  // Read before the delete, because the parent's id is needed afterwards to check that folder.
  auto stored = categories.get(id);
  if (!stored) {
    return stored.error().wrap("get category " + id);
  }
  if (auto deleted = categories.remove(id); !deleted) {
    return deleted.error().wrap("delete category " + id);
  }
  if (stored->ParentId) {
    return maybeCollapse(*stored->ParentId);
  }
  return {};
}

Result<void> CategoryTree::convertLeafToFolder(const std::string& parentId) {
  repo::Categories categories(q_);
  auto stored = categories.get(parentId);
  if (!stored) {
    return stored.error().wrap("get parent " + parentId);
  }
  const model::Category& parent = *stored;
  auto children = categories.listChildren(parent.ID);
  if (!children) {
    return children.error();
  }
  // A category with children is already a folder and needs no conversion. A leaf without data
  // needs none either, so it becomes a folder with no "Other".
  if (!children->empty()) {
    return {};
  }
  auto holdsData = hasDirectData(q_, parent.ID);
  if (!holdsData) {
    return holdsData.error();
  }
  if (!*holdsData) {
    return {};
  }
  const model::Category other = automaticOther(parent, newId_);
  if (auto inserted = categories.insert(other); !inserted) {
    return inserted.error().wrap("insert \"Other\" under " + parent.ID);
  }
  return moveCategoryData(q_, parent.ID, other.ID);
}

Result<void> CategoryTree::maybeCollapse(const std::string& folderId) {
  repo::Categories categories(q_);
  auto children = categories.listChildren(folderId);
  if (!children) {
    return children.error();
  }
  // Only a lone child that still carries the flag is folded back. A single ordinary child stays,
  // even if it is named "Other", and the size test keeps front() from being called on an empty
  // list.
  if (children->size() != 1 || !children->front().SystemOther) {
    return {};
  }
  const std::string otherId = children->front().ID;
  // The data goes up to the folder first, so the leaf is empty when it is removed and the folder
  // becomes a leaf that holds the data.
  if (auto moved = moveCategoryData(q_, otherId, folderId); !moved) {
    return moved.error();
  }
  return categories.remove(otherId);
}

// Climbs from the proposed parent towards the top and refuses if it meets the category being
// moved. With A above B above C, moving A under C visits C, B, A and is refused; moving C under A
// visits only A and is allowed.
Result<void> CategoryTree::checkNoCycle(const std::string& profileId, const std::string& id,
                                        const std::optional<std::string>& newParent) {
  if (!newParent) {
    return {};
  }
  const Error refused = Error::makePublic(kCycleMessage);
  if (*newParent == id) {
    return refused;
  }
  auto all = repo::Categories(q_).listByProfile(profileId);
  if (!all) {
    return all.error();
  }
  std::unordered_map<std::string, std::optional<std::string>> parentOf;
  for (const auto& c : *all) {
    parentOf.emplace(c.ID, c.ParentId);
  }
  // The walk is bounded by the number of categories, so links that already loop (which these
  // operations never create) cannot hang it.
  std::string current = *newParent;
  for (size_t step = 0; step <= parentOf.size(); ++step) {
    if (current == id) {
      return refused;
    }
    const auto it = parentOf.find(current);
    // The climb ends at a top-level category, or at an id that is not in this profile's list.
    if (it == parentOf.end() || !it->second) {
      return {};
    }
    current = *it->second;
  }
  return {};
}

}  // namespace fernbook::service
