// Category suggestion from a profile's history, and the profile's parties.
#include "repo/transactions.h"
#include "repo/transactions_suggest_sql.h"
#include "suggestion/category_pick.h"
#include "textnorm/unicode_trim.h"

namespace fernbook::repo {
namespace {

suggestion::HistoryEntry readEntry(const db::Rows& r) {
  return {r.text(0), r.text(1)};
}

Result<std::optional<std::string>> pickFrom(Result<std::vector<suggestion::HistoryEntry>> entries,
                                            const std::string& description) {
  if (!entries) {
    return entries.error();
  }
  return suggestion::pickCategory(*entries, description);
}

}  // namespace

Result<std::optional<std::string>> Transactions::SuggestCategory(const std::string& profileId,
                                                                 const std::string& party,
                                                                 const std::string& description) {
  const std::string_view trimmed = textnorm::trimUnicodeSpace(party);
  if (trimmed.empty()) {
    return std::optional<std::string>();
  }
  return pickFrom(db::collect<suggestion::HistoryEntry>(
                      db_.query(suggest_sql::kPartyHistory, {profileId, trimmed}), readEntry),
                  description);
}

Result<std::optional<std::string>> Transactions::SuggestTransferCategory(
    const std::string& profileId, const std::string& fromAccountId, const std::string& toAccountId,
    const std::string& description) {
  return pickFrom(
      db::collect<suggestion::HistoryEntry>(
          db_.query(suggest_sql::kTransferHistory, {profileId, fromAccountId, toAccountId}),
          readEntry),
      description);
}

Result<std::vector<suggestion::DatedEntry>> Transactions::partyHistory(const std::string& profileId,
                                                                       const std::string& party) {
  const std::string_view trimmed = textnorm::trimUnicodeSpace(party);
  if (trimmed.empty()) {
    return std::vector<suggestion::DatedEntry>();
  }
  return db::collect<suggestion::DatedEntry>(
      db_.query(suggest_sql::kPartyHistory, {profileId, trimmed}), [](const db::Rows& r) {
        return suggestion::DatedEntry{r.text(0), r.text(1), r.text(2), r.text(3)};
      });
}

Result<std::vector<std::string>> Transactions::ListParties(const std::string& profileId) {
  auto rows = db_.query(suggest_sql::kPartiesNewestFirst, {profileId});
  if (!rows) {
    return rows.error();
  }
  std::vector<std::string> parties;
  while (rows->next()) {
    std::string party = rows->text(0);
    // Blank texts group only with blank texts (lower() changes no space), so dropping whole
    // groups here drops exactly the blank parties.
    if (!textnorm::isBlank(party)) {
      parties.push_back(std::move(party));
    }
  }
  if (rows->error()) {
    return *rows->error();
  }
  return parties;
}

}  // namespace fernbook::repo
