// The account listing (status filters and search) and the per-account counts.
#include "repo/transactions.h"
#include "repo/transactions_counts_sql.h"
#include "repo/transactions_rows.h"
#include "text/trim.h"
#include "text/unicode_case.h"

namespace fernbook::repo {
namespace {

// A regular row without category or transfer, or a split parent with such a part. Adjustments
// and transfer legs never qualify.
constexpr const char* kUncategorized =
    "((t.kind = 'regular' AND t.category_id IS NULL AND t.transfer_id IS NULL) "
    "OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
    "WHERE p.parent_transaction_id = t.id AND p.category_id IS NULL "
    "AND p.transfer_id IS NULL)))";

// Seven LIKE tests, each bound to the same pattern, which is lower-cased in full before it is
// bound. LIKE ignores ASCII case by itself; like_fold lower-cases the letters outside ASCII, so
// "École" is found by "école" and by "ÉCOLE" alike. The matching categories are found once per
// statement rather than looked up row by row, and only split parents are probed for parts: a
// search that matches little walks the whole account.
constexpr const char* kSearch =
    "(like_fold(t.description) LIKE ? OR like_fold(t.party) LIKE ? "
    "OR CAST(t.amount AS TEXT) LIKE ? "
    "OR t.category_id IN (SELECT c.id FROM categories c WHERE like_fold(c.name) LIKE ?) "
    "OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
    "WHERE p.parent_transaction_id = t.id AND (like_fold(p.description) LIKE ? "
    "OR CAST(p.amount AS TEXT) LIKE ? "
    "OR p.category_id IN (SELECT pc.id FROM categories pc WHERE like_fold(pc.name) LIKE ?)))))";
constexpr int kSearchPatterns = 7;

}  // namespace

std::optional<std::string> searchPattern(std::string_view text) {
  text = text::trimUnicodeSpace(text);
  if (text.empty()) {
    return std::nullopt;
  }
  return "%" + text::lowerUnicode(text) + "%";
}

Result<std::vector<model::Transaction>> Transactions::listByAccount(const std::string& accountId,
                                                                    std::string_view search,
                                                                    std::string_view status,
                                                                    int64_t limit, int64_t offset) {
  std::string sql = tx_rows::select("WHERE t.account_id = ? AND t.parent_transaction_id IS NULL");
  db::Args args{accountId};
  if (status == kStatusUnreviewed) {
    sql += " AND t.reviewed = 0";
  } else if (status == kStatusUncategorized) {
    sql += std::string(" AND ") + kUncategorized;
  }
  if (auto pattern = searchPattern(search)) {
    sql += std::string(" AND ") + kSearch;
    for (int i = 0; i < kSearchPatterns; ++i) {
      args.emplace_back(*pattern);
    }
  }
  // The identifier breaks ties of date and second, so paging never repeats or skips a row.
  sql += " ORDER BY t.date DESC, t.created_at DESC, t.id DESC LIMIT ? OFFSET ?";
  args.emplace_back(limit);
  args.emplace_back(offset);
  return db::collect<model::Transaction>(db_.query(sql, args), tx_rows::read);
}

Result<int64_t> Transactions::countByAccount(const std::string& accountId) {
  return db::scalarInt(db_, counts_sql::kTopLevel, {accountId});
}

Result<int64_t> Transactions::countUnreviewed(const std::string& accountId) {
  return db::scalarInt(db_, counts_sql::kUnreviewed, {accountId});
}

Result<int64_t> Transactions::countUncategorized(const std::string& accountId) {
  return db::scalarInt(db_, counts_sql::kUncategorized, {accountId, accountId});
}

}  // namespace fernbook::repo
