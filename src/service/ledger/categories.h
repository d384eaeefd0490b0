// The bound service `Categories`: each profile's category tree. Only a leaf holds data; the
// tree rules that keep it so live in category_tree.h. Create, Update and Delete run in one
// database transaction each, so a failure leaves the tree as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

struct CreateCategoryInput {
  std::string ProfileId;
  std::optional<std::string> ParentId;
  std::string Name;
  std::string Color;
};
inline auto recordFields(std::type_identity<CreateCategoryInput>) {
  return std::tuple{model::Field{"profile_id", &CreateCategoryInput::ProfileId},
                    model::Field{"parent_id", &CreateCategoryInput::ParentId}.doc(
                        "Left out for a top-level category."),
                    model::Field{"name", &CreateCategoryInput::Name},
                    model::Field{"color", &CreateCategoryInput::Color}};
}

struct UpdateCategoryInput {
  std::string ID;
  std::optional<std::string> ParentId;
  std::string Name;
  std::string Color;
};
inline auto recordFields(std::type_identity<UpdateCategoryInput>) {
  return std::tuple{model::Field{"id", &UpdateCategoryInput::ID},
                    model::Field{"parent_id", &UpdateCategoryInput::ParentId},
                    model::Field{"name", &UpdateCategoryInput::Name},
                    model::Field{"color", &UpdateCategoryInput::Color}};
}

// What adding a first child under a category would move into its "Other" leaf.
struct AddChildPreview {
  bool NeedsConfirm = false;
  std::string ParentName;
  int64_t TransactionCount = 0;
  bool HasBudget = false;
  int64_t FutureExpenseCount = 0;
};
inline auto recordFields(std::type_identity<AddChildPreview>) {
  return std::tuple{model::Doc{"What adding a first child under a category would move into its "
                               "\"Other\" child."},
                    model::Field{"needs_confirm", &AddChildPreview::NeedsConfirm},
                    model::Field{"parent_name", &AddChildPreview::ParentName},
                    model::Field{"transaction_count", &AddChildPreview::TransactionCount},
                    model::Field{"has_budget", &AddChildPreview::HasBudget},
                    model::Field{"future_expense_count", &AddChildPreview::FutureExpenseCount}};
}

class Categories {
 public:
  Categories(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::vector<model::Category>> listByProfile(const std::string& profileId);
  Result<model::Category> get(const std::string& id);
  Result<model::Category> create(const CreateCategoryInput& input);
  Result<model::Category> update(const UpdateCategoryInput& input);
  Result<void> remove(const std::string& id);
  Result<AddChildPreview> previewAddChild(const std::string& id);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
