// Transactions of the ledger. The repository runs unchanged on the shared handle or inside a
// database transaction (it holds a DBTX). Listings return whole rows; lists of ids are sent as
// one IN list with a placeholder per id. The statements are spread over files by concern
// (transactions_*.cpp): reads and lookups, the account listing with its search and counts,
// writes, transfers, splits, and the suggestion history with the party list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

// The status filters of the account listing; any other text filters nothing.
inline constexpr const char* kStatusUnreviewed = "unreviewed";
inline constexpr const char* kStatusUncategorized = "uncategorized";

// The LIKE pattern of a search: trimmed of white space, lower-cased with full Unicode case
// mapping and wrapped in "%"; nothing when only white space is left.
std::optional<std::string> searchPattern(std::string_view text);

// A register search: the text as typed, and the amounts it reads as (service::searchTerms),
// positive. A row matches the text as the pattern above, or an amount when its own amount, or
// one of its split parts', has that size whatever its sign.
struct SearchTerms {
  std::string text{};
  std::vector<double> amounts{};
};

// What a profile spent in one category from accounts of one currency: the outgoing amounts
// negated, so positive.
struct CategoryOutflow {
  std::string CategoryId;
  std::string Currency;  // the account's; empty when the account is not one of the profile's
  double Amount = 0;
};

class Transactions {
 public:
  explicit Transactions(db::DBTX& db) : db_(db) {}

  // ---- writes ----
  // An empty kind is stored as "regular"; `reviewed` and `created_at` take their defaults.
  Result<void> insert(const model::Transaction& t);
  // Inserted as awaiting review, with the given creation time (an import writes one for all
  // its rows) or the current one, the bank's own id of the entry when its file gives one, and
  // the import batch it comes with.
  Result<void> insertImported(const model::Transaction& t,
                              const std::optional<std::string>& createdAt = std::nullopt,
                              const std::optional<std::string>& bankId = std::nullopt,
                              const std::optional<std::string>& importId = std::nullopt);
  // Account, date, amount, description, category and party; nothing else, but that a row moved
  // to another account loses its bank id.
  Result<void> update(const model::Transaction& t);
  // Split parts go with their parent by cascade.
  Result<void> remove(const std::string& id);
  Result<void> markReviewed(const std::string& id);
  // Notes that the user changed the rows (their category, amount, date, text, split or
  // transfer): taking their import back keeps them unless asked to remove them too.
  Result<void> markEdited(const std::vector<std::string>& ids);
  // The import batch the row came from; nothing for a row entered by hand.
  Result<std::optional<std::string>> importOf(const std::string& id);
  Result<void> setImport(const std::string& id, const std::optional<std::string>& importId);
  Result<void> markAllReviewed(const std::string& accountId);
  Result<void> recategorizeAll(const std::string& oldCategoryId, const std::string& newCategoryId);
  Result<void> clearTransferId(const std::string& id);
  Result<void> deleteByTransferId(const std::string& transferId);

  // ---- transfers ----
  Result<void> setTransferId(const std::string& id, const std::string& transferId);
  // Rows that could be the other leg of a transaction of the profile: in another account, not
  // yet a transfer leg, neither an adjustment nor a split parent, of exactly `amount`, dated
  // within three days of `date`; nearest date first, then newest.
  Result<std::vector<model::Transaction>> findTransferCandidates(const std::string& profileId,
                                                                 const std::string& accountId,
                                                                 const std::string& date,
                                                                 double amount);

  // ---- splits ----
  // Kind "split_parent", no category, reviewed.
  Result<void> makeSplitParent(const std::string& id);
  // Kind "regular"; everything else stays.
  Result<void> restoreToRegular(const std::string& id);
  Result<void> deleteChildren(const std::string& parentId);

  // ---- history for the category suggestion, and parties ----
  // The profile's categorised transactions with the party (ASCII case ignored), newest first by
  // date, creation time, category and description.
  Result<std::vector<model::HistoryEntry>> partyHistory(const std::string& profileId,
                                                        std::string_view party);
  // The categorised outgoing legs of past transfers from one account to the other, newest
  // first.
  Result<std::vector<model::HistoryEntry>> transferHistory(const std::string& profileId,
                                                           const std::string& fromAccountId,
                                                           const std::string& toAccountId);
  // The profile's parties, one per spelling that differs only in ASCII case, as written on
  // the group's latest row; the most recently used first. Blank parties are left out.
  Result<std::vector<std::string>> listParties(const std::string& profileId);

  // ---- reads ----
  Result<model::Transaction> get(const std::string& id);
  // Top-level rows, filtered and searched, newest first (date, then created_at). The search
  // index narrows the rows a search is tried on.
  Result<std::vector<model::Transaction>> listByAccount(const std::string& accountId,
                                                        const SearchTerms& search,
                                                        std::string_view status, int64_t limit,
                                                        int64_t offset);
  // The same by trying the search on every row of the account: short texts, common ones, and
  // the reference the index is checked against.
  Result<std::vector<model::Transaction>> listByAccountScanning(const std::string& accountId,
                                                                const SearchTerms& search,
                                                                std::string_view status,
                                                                int64_t limit, int64_t offset);
  // The same search across every account of the profile, newest first.
  Result<std::vector<model::Transaction>> searchProfile(const std::string& profileId,
                                                        const SearchTerms& search, int64_t limit,
                                                        int64_t offset);
  // The same by trying the search on every row of the profile: the reference for the above.
  Result<std::vector<model::Transaction>> searchProfileScanning(const std::string& profileId,
                                                                const SearchTerms& search,
                                                                int64_t limit, int64_t offset);
  // How many rows its account's unfiltered register shows before this top-level row (its
  // offset there), in the register's order. Fails for a split part or an unknown id.
  Result<int64_t> registerPosition(const std::string& transactionId);
  Result<int64_t> countByAccount(const std::string& accountId);
  Result<int64_t> countUnreviewed(const std::string& accountId);
  Result<int64_t> countUncategorized(const std::string& accountId);
  // Rows dated within [first, last], split parts included and split parents left out.
  Result<std::vector<model::Transaction>> listByAccountInRange(const std::string& accountId,
                                                               const std::string& first,
                                                               const std::string& last);
  Result<std::vector<model::Transaction>> listByProfile(const std::string& profileId,
                                                        int64_t limit);
  Result<std::vector<model::Transaction>> listByProfileInRange(const std::string& profileId,
                                                               const std::string& first,
                                                               const std::string& last);
  Result<std::vector<model::Transaction>> listByTransferId(const std::string& transferId);
  // For each transfer id, one row of it outside the given account (the last one read wins).
  Result<std::map<std::string, model::Transaction>> counterpartsByTransferIds(
      const std::string& accountId, const std::vector<std::string>& transferIds);
  Result<std::map<std::string, std::vector<model::Transaction>>> legsByTransferIds(
      const std::vector<std::string>& transferIds);
  Result<std::vector<model::Transaction>> listChildren(const std::string& parentId);
  Result<std::map<std::string, std::vector<model::Transaction>>> childrenByParentIds(
      const std::vector<std::string>& parentIds);
  // Rows of any kind with the category.
  Result<int64_t> countByCategory(const std::string& categoryId);
  // The amount and description of every row of the account dated `date`, of any kind: what a
  // statement row of that date could be a duplicate of.
  Result<std::vector<std::pair<double, std::string>>> amountsAndDescriptionsOn(
      const std::string& accountId, const std::string& date);
  // The same of the rows without a bank id (entered by hand or from a CSV statement): what an
  // entry with an id the account does not hold yet could be a duplicate of.
  Result<std::vector<std::pair<double, std::string>>> unidentifiedAmountsAndDescriptionsOn(
      const std::string& accountId, const std::string& date);
  // The bank ids the account's rows hold.
  Result<std::vector<std::string>> bankIds(const std::string& accountId);
  // The spending read of budgets and views: rows dated within [first, last] that have a
  // category, an amount below 0 and a kind other than adjustment, split parents left out (their
  // parts count), summed per category and account currency.
  Result<std::vector<CategoryOutflow>> outflowsByCategory(const std::string& profileId,
                                                          const std::string& first,
                                                          const std::string& last);
  // Sum of the amounts dated on or before `date`, split parents left out; 0 without rows.
  Result<double> sumThroughDate(const std::string& accountId, const std::string& date);

 private:
  // The rows a listing walks: one account's (`account_id`) or a whole profile's
  // (`workspace_id`).
  struct ListingScope {
    const char* column;
    const std::string& id;
  };
  Result<std::vector<model::Transaction>> listScoped(ListingScope scope, const SearchTerms& search,
                                                     std::string_view status, int64_t limit,
                                                     int64_t offset);
  Result<std::vector<model::Transaction>> listScopedScanning(ListingScope scope,
                                                             const SearchTerms& search,
                                                             std::string_view status, int64_t limit,
                                                             int64_t offset);
  // The ids of the rows a search pattern can match, as a JSON array; nothing when the index
  // cannot serve the pattern or the candidates are too many to be worth it.
  Result<std::optional<std::string>> searchCandidates(const std::string& pattern,
                                                      const std::vector<double>& amounts);

  db::DBTX& db_;
};

}  // namespace fernbook::repo
