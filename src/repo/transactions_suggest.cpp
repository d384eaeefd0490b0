// The history the category suggestion learns from, and a profile's parties.
#include "repo/transactions.h"
#include "repo/transactions_suggest_sql.h"
#include "text/trim.h"

namespace fernbook::repo {
namespace {

model::HistoryEntry readEntry(const db::Rows& r) {
  return {r.text(0), r.text(1), r.text(2), r.text(3)};
}

}  // namespace

Result<std::vector<model::HistoryEntry>> Transactions::partyHistory(const std::string& profileId,
                                                                    std::string_view party) {
  return db::collect<model::HistoryEntry>(db_.query(suggest_sql::kPartyHistory, {profileId, party}),
                                          readEntry);
}

Result<std::vector<model::HistoryEntry>> Transactions::transferHistory(
    const std::string& profileId, const std::string& fromAccountId,
    const std::string& toAccountId) {
  return db::collect<model::HistoryEntry>(
      db_.query(suggest_sql::kTransferHistory, {profileId, fromAccountId, toAccountId}), readEntry);
}

Result<std::vector<std::string>> Transactions::listParties(const std::string& profileId) {
  auto rows = db_.query(suggest_sql::kPartiesNewestFirst, {profileId});
  if (!rows) {
    return rows.error();
  }
  std::vector<std::string> parties;
  while (rows->next()) {
    std::string party = rows->text(0);
    // Blank texts group only with blank texts (lower() changes no space), so dropping whole
    // groups here drops exactly the blank parties.
    if (!text::isBlank(party)) {
      parties.push_back(std::move(party));
    }
  }
  if (rows->error()) {
    return *rows->error();
  }
  return parties;
}

}  // namespace fernbook::repo
