// Category suggestion and the party list: the repository reads the history, the picking rule
// chooses from it.
#include "service/ledger/transactions/transactions.h"
#include "suggestion/category_pick.h"
#include "text/trim.h"

namespace fernbook::service {
namespace {

Result<std::optional<std::string>> pickFrom(Result<std::vector<model::HistoryEntry>> history,
                                            std::string_view description) {
  if (!history) {
    return history.error();
  }
  return suggestion::pickCategory(*history, description);
}

}  // namespace

Result<std::optional<std::string>> Transactions::suggestCategory(const std::string& profileId,
                                                                 const std::string& party,
                                                                 const std::string& description) {
  // A blank party has no history: nothing to read.
  const std::string_view trimmed = text::trimUnicodeSpace(party);
  if (trimmed.empty()) {
    return std::optional<std::string>();
  }
  return pickFrom(repo_.partyHistory(profileId, trimmed), description);
}

Result<std::optional<std::string>> Transactions::suggestTransferCategory(
    const std::string& profileId, const std::string& fromAccountId, const std::string& toAccountId,
    const std::string& description) {
  return pickFrom(repo_.transferHistory(profileId, fromAccountId, toAccountId), description);
}

Result<std::vector<std::string>> Transactions::listParties(const std::string& profileId) {
  return repo_.listParties(profileId);
}

}  // namespace fernbook::service
