// The split statements of the transaction repository that only the split operations use.
#include "repo/transactions.h"

namespace fernbook::repo {

Result<void> Transactions::makeSplitParent(const std::string& id) {
  return db::asStatus(
      db_.exec("UPDATE transactions SET kind = 'split_parent', category_id = NULL, reviewed = 1 "
               "WHERE id = ?",
               {id}));
}

Result<void> Transactions::restoreToRegular(const std::string& id) {
  return db::asStatus(db_.exec("UPDATE transactions SET kind = 'regular' WHERE id = ?", {id}));
}

Result<void> Transactions::deleteChildren(const std::string& parentId) {
  return db::asStatus(
      db_.exec("DELETE FROM transactions WHERE parent_transaction_id = ?", {parentId}));
}

}  // namespace fernbook::repo
