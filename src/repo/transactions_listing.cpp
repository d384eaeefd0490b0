// The account listing (status filters and search) and the per-account counts.
#include <array>
#include <charconv>

#include "repo/search_match.h"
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
// statement rather than looked up row by row, and only split parents are probed for parts. The
// search index (db/search_index.h) narrows the rows it is tried on.
constexpr const char* kSearch =
    "(like_fold(t.description) LIKE ? OR like_fold(t.party) LIKE ? "
    "OR CAST(t.amount AS TEXT) LIKE ? "
    "OR t.category_id IN (SELECT c.id FROM categories c WHERE like_fold(c.name) LIKE ?) "
    "OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
    "WHERE p.parent_transaction_id = t.id AND (like_fold(p.description) LIKE ? "
    "OR CAST(p.amount AS TEXT) LIKE ? "
    "OR p.category_id IN (SELECT pc.id FROM categories pc WHERE like_fold(pc.name) LIKE ?)))))";
constexpr int kSearchPatterns = 7;

// The amounts a search reads as, bound as one JSON array for the row and one for its parts. The
// sizes are compared as the database writes them out (15 significant digits), which is also
// the text the index holds: an amount left with a trace of binary rounding by arithmetic still
// matches the size the register shows.
constexpr const char* kAmountSizes = "(SELECT CAST(CAST(value AS REAL) AS TEXT) FROM json_each(?))";
std::string amountSearch() {
  return std::string("(CAST(ABS(t.amount) AS TEXT) IN ") + kAmountSizes +
         " OR (t.kind = 'split_parent' AND EXISTS (SELECT 1 FROM transactions p "
         "WHERE p.parent_transaction_id = t.id AND CAST(ABS(p.amount) AS TEXT) IN " +
         kAmountSizes + ")))";
}

// The amounts as a JSON array, each in its shortest exact form.
std::string amountsJson(const std::vector<double>& amounts) {
  std::string json = "[";
  for (const double amount : amounts) {
    if (json.size() > 1) {
      json += ',';
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), amount);
    json.append(text.data(), written.ptr);
  }
  return json + "]";
}

// Above this many candidate rows a search walks the account in date order instead: the
// matches are common, so a page fills quickly.
constexpr int64_t kMaxSearchCandidates = 2000;

// The status filter, the search's own test, the order and the page.
void appendFilters(std::string& sql, db::Args& args, const SearchTerms& search,
                   std::string_view status, int64_t limit, int64_t offset) {
  if (status == kStatusUnreviewed) {
    sql += " AND t.reviewed = 0";
  } else if (status == kStatusUncategorized) {
    sql += std::string(" AND ") + kUncategorized;
  }
  if (const auto pattern = searchPattern(search.text)) {
    sql += std::string(" AND (") + kSearch;
    for (int i = 0; i < kSearchPatterns; ++i) {
      args.emplace_back(*pattern);
    }
    if (!search.amounts.empty()) {
      sql += " OR " + amountSearch();
      const std::string sizes = amountsJson(search.amounts);
      args.emplace_back(sizes);
      args.emplace_back(sizes);
    }
    sql += ")";
  }
  // The identifier breaks ties of date and second, so paging never repeats or skips a row.
  sql += " ORDER BY t.date DESC, t.created_at DESC, t.id DESC LIMIT ? OFFSET ?";
  args.emplace_back(limit);
  args.emplace_back(offset);
}

}  // namespace

std::optional<std::string> searchPattern(std::string_view text) {
  text = text::trimUnicodeSpace(text);
  if (text.empty()) {
    return std::nullopt;
  }
  std::string pattern = "%";
  pattern += text::lowerUnicode(text);
  pattern += '%';
  return pattern;
}

Result<std::vector<model::Transaction>> Transactions::listByAccount(const std::string& accountId,
                                                                    const SearchTerms& search,
                                                                    std::string_view status,
                                                                    int64_t limit, int64_t offset) {
  return listScoped({"account_id", accountId}, search, status, limit, offset);
}

Result<std::vector<model::Transaction>> Transactions::listByAccountScanning(
    const std::string& accountId, const SearchTerms& search, std::string_view status, int64_t limit,
    int64_t offset) {
  return listScopedScanning({"account_id", accountId}, search, status, limit, offset);
}

Result<std::vector<model::Transaction>> Transactions::searchProfile(const std::string& profileId,
                                                                    const SearchTerms& search,
                                                                    int64_t limit, int64_t offset) {
  return listScoped({"workspace_id", profileId}, search, "", limit, offset);
}

Result<std::vector<model::Transaction>> Transactions::searchProfileScanning(
    const std::string& profileId, const SearchTerms& search, int64_t limit, int64_t offset) {
  return listScopedScanning({"workspace_id", profileId}, search, "", limit, offset);
}

Result<std::vector<model::Transaction>> Transactions::listScoped(ListingScope scope,
                                                                 const SearchTerms& search,
                                                                 std::string_view status,
                                                                 int64_t limit, int64_t offset) {
  const auto pattern = searchPattern(search.text);
  if (!pattern) {
    return listScopedScanning(scope, search, status, limit, offset);
  }
  auto candidates = searchCandidates(*pattern, search.amounts);
  if (!candidates) {
    return candidates.error();
  }
  if (!*candidates) {
    return listScopedScanning(scope, search, status, limit, offset);
  }
  // The search's own test still decides; the candidates only spare it the other rows. The
  // unary plus keeps the planner on the candidates' keys instead of walking the scope.
  const std::string where = "WHERE t.id IN (SELECT value FROM json_each(?)) AND +t." +
                            std::string(scope.column) + " = ? AND +t.parent_transaction_id IS NULL";
  std::string sql = tx_rows::select(where.c_str());
  db::Args args{**candidates, scope.id};
  appendFilters(sql, args, search, status, limit, offset);
  return db::collect<model::Transaction>(db_.query(sql, args), tx_rows::read);
}

Result<std::vector<model::Transaction>> Transactions::listScopedScanning(ListingScope scope,
                                                                         const SearchTerms& search,
                                                                         std::string_view status,
                                                                         int64_t limit,
                                                                         int64_t offset) {
  const std::string where =
      "WHERE t." + std::string(scope.column) + " = ? AND t.parent_transaction_id IS NULL";
  std::string sql = tx_rows::select(where.c_str());
  db::Args args{scope.id};
  appendFilters(sql, args, search, status, limit, offset);
  return db::collect<model::Transaction>(db_.query(sql, args), tx_rows::read);
}

Result<int64_t> Transactions::registerPosition(const std::string& transactionId) {
  // Every row of the account dated later, counted from the date index alone, less the split
  // parts among them (few, found through their own index), plus the top-level rows of the same
  // date that the register's tie-breaks put first. Counting the top-level rows directly would
  // read each later row of the account from the table.
  return db::scalarInt(
      db_,
      "WITH r AS (SELECT account_id, date, created_at, id FROM transactions "
      "WHERE id = ?1 AND parent_transaction_id IS NULL) "
      "SELECT (SELECT COUNT(*) FROM transactions t WHERE t.account_id = r.account_id "
      "AND t.date > r.date) "
      "- (SELECT COUNT(*) FROM transactions p INDEXED BY idx_tx_parent "
      "WHERE p.parent_transaction_id IS NOT NULL AND p.account_id = r.account_id "
      "AND p.date > r.date) "
      "+ (SELECT COUNT(*) FROM transactions s WHERE s.account_id = r.account_id "
      "AND s.date = r.date AND s.parent_transaction_id IS NULL "
      "AND (s.created_at > r.created_at OR (s.created_at = r.created_at AND s.id > r.id))) "
      "FROM r",
      {transactionId});
}

Result<std::optional<std::string>> Transactions::searchCandidates(
    const std::string& pattern, const std::vector<double>& amounts) {
  const auto indexQuery = searchIndexQuery(pattern);
  if (!indexQuery) {
    return std::optional<std::string>();
  }
  // The top-level rows whose texts hold every long run of the pattern, those whose category,
  // or one of whose parts' category, matches it, those whose amount (or a part's) holds one of
  // the sizes as the database writes them out, and those not indexed yet: a JSON array of
  // their ids, or nothing when there are so many that walking the account in date order finds
  // a page sooner. UNION ALL streams, so the count stops at the limit (a row counted twice
  // only lowers the limit a little). A size is never shorter than a trigram ("1.0").
  const std::string bySize =
      amounts.empty() ? std::string()
                      : "UNION ALL SELECT owner FROM transaction_search WHERE transaction_search "
                        "MATCH (SELECT group_concat('amount : \"' || CAST(CAST(value AS REAL) "
                        "AS TEXT) || '\"', ' OR ') FROM json_each(?4)) ";
  auto found = db_.queryRow(
      "SELECT json_group_array(owner), COUNT(*) FROM (SELECT owner FROM transaction_search "
      "WHERE transaction_search MATCH ?1 " +
          bySize +
          "UNION ALL SELECT COALESCE(parent_transaction_id, id) "
          "FROM transactions WHERE category_id IN (SELECT id FROM categories "
          "WHERE like_fold(name) LIKE ?2) UNION ALL SELECT COALESCE(t.parent_transaction_id, t.id) "
          "FROM transaction_search_pending p JOIN transactions t ON t.rowid = p.row LIMIT ?3)",
      amounts.empty()
          ? db::Args{*indexQuery, pattern, kMaxSearchCandidates + 1}
          : db::Args{*indexQuery, pattern, kMaxSearchCandidates + 1, amountsJson(amounts)});
  if (!found) {
    return found.error().wrap("search index");
  }
  if (found->integer(1) > kMaxSearchCandidates) {
    return std::optional<std::string>();
  }
  return std::optional<std::string>(found->text(0));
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
