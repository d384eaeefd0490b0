// Category suggestion and the party list: read-only, passed straight to the repository.
#include "service/ledger/transactions/transactions.h"

namespace fernbook::service {

Result<std::optional<std::string>> Transactions::SuggestCategory(const std::string& profileId,
                                                                 const std::string& party,
                                                                 const std::string& description) {
  return repo_.SuggestCategory(profileId, party, description);
}

Result<std::optional<std::string>> Transactions::SuggestTransferCategory(
    const std::string& profileId, const std::string& fromAccountId, const std::string& toAccountId,
    const std::string& description) {
  return repo_.SuggestTransferCategory(profileId, fromAccountId, toAccountId, description);
}

Result<std::vector<std::string>> Transactions::ListParties(const std::string& profileId) {
  return repo_.ListParties(profileId);
}

}  // namespace fernbook::service
