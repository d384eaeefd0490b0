/*
 * Reads go straight to the repositories, while each change to the tree runs through a CategoryTree
 * built for that one call on an open transaction. Adding a child can move a category's data, so a
 * read-only preview reports beforehand how much would be affected.
 */
#include "service/ledger/categories.h"

#include "repo/categories.h"
#include "repo/transactions.h"
#include "service/ledger/category_tree.h"

namespace fernbook::service {

void Categories::registerOperations(bind::Registry& r) {
  using bind::Family;
  // A first child, a move or a removal carries the data of a folder into its "Other" leaf (or a
  // removed leaf's into its parent): transactions, budgets and planned expenses move with it.
  constexpr auto tree =
      bind::writes(Family::Categories, Family::Transactions, Family::Budgets, Family::Planned);
  r.add("Categories", "ListByProfile", this, &Categories::listByProfile, {"profileId"},
        bind::reads);
  r.add("Categories", "Get", this, &Categories::get, {"id"}, bind::reads);
  r.add("Categories", "Create", this, &Categories::create, {"input"}, tree);
  r.add("Categories", "Update", this, &Categories::update, {"input"}, tree);
  r.add("Categories", "Delete", this, &Categories::remove, {"id"}, tree);
  r.add("Categories", "PreviewAddChild", this, &Categories::previewAddChild, {"parentId"},
        bind::reads);
}

Result<std::vector<model::Category>> Categories::listByProfile(const std::string& profileId) {
  return repo::Categories(db_).listByProfile(profileId);
}

Result<model::Category> Categories::get(const std::string& id) {
  return repo::Categories(db_).get(id);
}

// The tree works on tx and not on db_, so the new category and any data moved to make room for it
// belong to the same transaction. Update and remove follow the same pattern.
Result<model::Category> Categories::create(const CreateCategoryInput& input) {
  return db::withTransaction(
      db_, [&](db::Tx& tx) { return CategoryTree(tx, env_.newId).create(input); });
}

Result<model::Category> Categories::update(const UpdateCategoryInput& input) {
  return db::withTransaction(
      db_, [&](db::Tx& tx) { return CategoryTree(tx, env_.newId).update(input); });
}

Result<void> Categories::remove(const std::string& id) {
  return db::withTransaction(db_,
                             [&](db::Tx& tx) { return CategoryTree(tx, env_.newId).remove(id); });
}

// Writes nothing, and its numbers describe the moment of the call. A failure in any of the lookups
// fails the whole preview, so a partial count is never presented as complete.
Result<AddChildPreview> Categories::previewAddChild(const std::string& id) {
  repo::Categories categories(db_);
  auto category = categories.get(id);
  if (!category) {
    return category.error();
  }
  AddChildPreview preview;
  preview.ParentName = category->Name;
  auto children = categories.listChildren(id);
  if (!children) {
    return children.error();
  }
  // Returns with only the parent's name filled in, which also spares the three lookups below.
  if (!children->empty()) {
    return preview;  // already a folder: adding a child moves nothing
  }
  auto transactions = repo::Transactions(db_).countByCategory(id);
  if (!transactions) {
    return transactions.error();
  }
  repo::CategoryData data(db_);
  auto budget = data.hasBudget(id);
  if (!budget) {
    return budget.error();
  }
  auto expenses = data.countFutureExpenses(id);
  if (!expenses) {
    return expenses.error();
  }
  preview.TransactionCount = *transactions;
  preview.HasBudget = *budget;
  preview.FutureExpenseCount = *expenses;
  // One kind of data is enough: no transactions, no budget and a single future expense still ask
  // for confirmation, while a leaf with none of the three does not.
  preview.NeedsConfirm = *transactions > 0 || *budget || *expenses > 0;
  return preview;
}

}  // namespace fernbook::service
