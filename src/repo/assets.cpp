/*
 * Stores a profile's assets as table rows, with both readers sharing one column list and one
 * decoder so that the two stay in step.
 */
#include "repo/assets.h"

namespace fernbook::repo {
namespace {

// readAsset() reads these columns by index, so the order here must match it.
constexpr const char* kSelect =
    "SELECT id, workspace_id, name, value, currency, sort_order FROM assets ";

// The braces fill the record in the order its fields are declared. Swapping two text columns would
// still compile and put the values in the wrong fields.
model::Asset readAsset(const db::Rows& r) {
  return model::Asset{r.text(0), r.text(1), r.text(2), r.real(3), r.text(4), r.integer(5)};
}

}  // namespace

Result<void> Assets::insert(const model::Asset& a) {
  return db::asStatus(
      db_.exec("INSERT INTO assets (id, workspace_id, name, value, currency, sort_order) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {a.ID, a.ProfileId, a.Name, a.Value, a.Currency, a.SortOrder}));
}

// Parameters bind by position, so the id comes last, for the WHERE clause.
Result<void> Assets::update(const model::Asset& a) {
  return db::asStatus(
      db_.exec("UPDATE assets SET name = ?, value = ?, currency = ?, sort_order = ? WHERE id = ?",
               {a.Name, a.Value, a.Currency, a.SortOrder, a.ID}));
}

Result<model::Asset> Assets::get(const std::string& id) {
  auto row = db_.queryRow(std::string(kSelect) + "WHERE id = ?", {id});
  if (!row) {
    return row.error();
  }
  return readAsset(*row);
}

Result<std::vector<model::Asset>> Assets::listByProfile(const std::string& profileId) {
  return db::collect<model::Asset>(
      db_.query(std::string(kSelect) + "WHERE workspace_id = ? ORDER BY sort_order, created_at",
                {profileId}),
      readAsset);
}

Result<void> Assets::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM assets WHERE id = ?", {id}));
}

}  // namespace fernbook::repo
