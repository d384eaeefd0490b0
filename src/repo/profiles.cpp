/*
 * Stores profiles as table rows, each method running one statement. Both reads share kColumns and
 * readProfile, while insert and update list their columns themselves. A new field has to be added
 * in all of these places.
 */
#include "repo/profiles.h"

namespace fernbook::repo {
namespace {

// readProfile takes these by position: sort_order is column 5 and the only integer.
constexpr const char* kColumns = "id, name, initials, color, base_currency, sort_order";

model::Profile readProfile(const db::Rows& r) {
  return model::Profile{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.integer(5)};
}

}  // namespace

Result<void> Profiles::insert(const model::Profile& p) {
  return db::asStatus(
      db_.exec("INSERT INTO workspaces (id, name, initials, color, base_currency, sort_order) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {p.ID, p.Name, p.Initials, p.Color, p.BaseCurrency, p.SortOrder}));
}

Result<void> Profiles::update(const model::Profile& p) {
  // The id is bound last because its placeholder follows the five in SET.
  return db::asStatus(
      db_.exec("UPDATE workspaces SET name=?, initials=?, color=?, base_currency=?, sort_order=? "
               "WHERE id=?",
               {p.Name, p.Initials, p.Color, p.BaseCurrency, p.SortOrder, p.ID}));
}

Result<void> Profiles::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM workspaces WHERE id=?", {id}));
}

Result<model::Profile> Profiles::get(const std::string& id) {
  auto row = db_.queryRow(std::string("SELECT ") + kColumns + " FROM workspaces WHERE id=?", {id});
  if (!row) {
    return row.error();
  }
  return readProfile(*row);
}

Result<std::vector<model::Profile>> Profiles::list() {
  // created_at breaks ties between equal sort_order values; SQL can sort by it though kColumns
  // does not fetch it.
  return db::collect<model::Profile>(db_.query(std::string("SELECT ") + kColumns +
                                               " FROM workspaces ORDER BY sort_order, created_at"),
                                     readProfile);
}

}  // namespace fernbook::repo
