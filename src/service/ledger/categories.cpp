#include "service/ledger/categories.h"

#include "repo/categories.h"
#include "repo/transactions.h"
#include "service/ledger/category_tree.h"

namespace fernbook::service {

void Categories::Register(bind::Registry& r) {
  r.add("Categories", "ListByProfile", this, &Categories::ListByProfile);
  r.add("Categories", "Get", this, &Categories::Get);
  r.add("Categories", "Create", this, &Categories::Create);
  r.add("Categories", "Update", this, &Categories::Update);
  r.add("Categories", "Delete", this, &Categories::Delete);
  r.add("Categories", "PreviewAddChild", this, &Categories::PreviewAddChild);
}

Result<std::vector<model::Category>> Categories::ListByProfile(const std::string& profileId) {
  return repo::Categories(db_).ListByProfile(profileId);
}

Result<model::Category> Categories::Get(const std::string& id) {
  return repo::Categories(db_).Get(id);
}

Result<model::Category> Categories::Create(const CreateCategoryInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) { return CategoryTree(tx).Create(input); });
}

Result<model::Category> Categories::Update(const UpdateCategoryInput& input) {
  return db::withTransaction(db_, [&](db::Tx& tx) { return CategoryTree(tx).Update(input); });
}

Result<void> Categories::Delete(const std::string& id) {
  return db::withTransaction(db_, [&](db::Tx& tx) { return CategoryTree(tx).Delete(id); });
}

Result<AddChildPreview> Categories::PreviewAddChild(const std::string& id) {
  repo::Categories categories(db_);
  auto category = categories.Get(id);
  if (!category) {
    return category.error();
  }
  AddChildPreview preview;
  preview.ParentName = category->Name;
  auto children = categories.ListChildren(id);
  if (!children) {
    return children.error();
  }
  if (!children->empty()) {
    return preview;  // already a folder: adding a child moves nothing
  }
  auto transactions = repo::Transactions(db_).CountByCategory(id);
  if (!transactions) {
    return transactions.error();
  }
  repo::CategoryData data(db_);
  auto budget = data.HasBudget(id);
  if (!budget) {
    return budget.error();
  }
  auto expenses = data.CountFutureExpenses(id);
  if (!expenses) {
    return expenses.error();
  }
  preview.TransactionCount = *transactions;
  preview.HasBudget = *budget;
  preview.FutureExpenseCount = *expenses;
  preview.NeedsConfirm = *transactions > 0 || *budget || *expenses > 0;
  return preview;
}

}  // namespace fernbook::service
