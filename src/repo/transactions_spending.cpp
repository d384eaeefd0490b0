#include "repo/transactions.h"

namespace fernbook::repo {

Result<std::vector<CategoryOutflow>> Transactions::outflowsByCategory(const std::string& profileId,
                                                                      const std::string& first,
                                                                      const std::string& last) {
  // Summed per currency here and converted by the caller: a month of one profile is a few
  // groups instead of every row.
  return db::collect<CategoryOutflow>(
      db_.query("SELECT t.category_id, COALESCE(a.currency, ''), SUM(-t.amount) "
                "FROM transactions t LEFT JOIN accounts a "
                "ON a.id = t.account_id AND a.workspace_id = t.workspace_id "
                "WHERE t.workspace_id = ? AND t.date BETWEEN ? AND ? AND t.amount < 0 "
                "AND t.category_id IS NOT NULL AND t.kind NOT IN ('adjustment', 'split_parent') "
                "GROUP BY 1, 2",
                {profileId, first, last}),
      [](const db::Rows& r) {
        return CategoryOutflow{r.text(0), r.text(1), r.real(2)};
      });
}

}  // namespace fernbook::repo
