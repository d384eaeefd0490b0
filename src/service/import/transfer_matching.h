// The bound service `TransferMatching`: after an import, or on an account's rows awaiting
// review, the rows of other accounts of the profile that look like the other half of a
// transfer, proposed in pairs for the user to link. Nothing is stored here: linking goes
// through `Transactions.LinkTransfers`.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "repo/transfer_match_rows.h"
#include "service/context.h"

namespace fernbook::service {

// One side of a proposed pair, as the page shows it.
struct ProposedRow {
  std::string ID;
  std::string AccountId;
  std::string AccountName;
  std::string Currency;
  std::string Date;
  std::string Description;
  std::optional<std::string> Party;
  double Amount = 0;
};
inline auto recordFields(std::type_identity<ProposedRow>) {
  using R = ProposedRow;
  return std::tuple{model::Field{"id", &R::ID},
                    model::Field{"account_id", &R::AccountId},
                    model::Field{"account_name", &R::AccountName},
                    model::Field{"currency", &R::Currency},
                    model::Field{"date", &R::Date},
                    model::Field{"description", &R::Description},
                    model::Field{"party", &R::Party},
                    model::Field{"amount", &R::Amount}.doc("In its account's currency.")};
}

struct TransferProposal {
  ProposedRow Row;          // the new (or unreviewed) row
  ProposedRow Counterpart;  // in another account
  int64_t DaysApart = 0;
  bool Exact = false;
  double AmountGap = 0;
  bool Checked = false;
};
inline auto recordFields(std::type_identity<TransferProposal>) {
  using P = TransferProposal;
  return std::tuple{
      model::Doc{"Two rows that look like the halves of one transfer."},
      model::Field{"row", &P::Row}.doc("The imported or unreviewed row."),
      model::Field{"counterpart", &P::Counterpart}.doc("Its match in another account."),
      model::Field{"days_apart", &P::DaysApart},
      model::Field{"exact", &P::Exact}.doc("The same amount in the same currency."),
      model::Field{"amount_gap", &P::AmountGap}.doc(
          "Across currencies: how far the converted amounts differ, relative (at most 0.02)."),
      model::Field{"checked", &P::Checked}.doc("Proposed ticked: exact and at most 3 days apart.")};
}

inline constexpr int64_t kCheckedWithinDays = 3;

class TransferMatching {
 public:
  TransferMatching(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // The import batch's rows that are not a transfer yet, each with its best match.
  Result<std::vector<TransferProposal>> forImport(const std::string& importId);
  // The same for the account's rows awaiting review.
  Result<std::vector<TransferProposal>> forAccount(const std::string& accountId);

 private:
  // The matches of the account's `rows` among the profile's other accounts.
  Result<std::vector<TransferProposal>> propose(const std::string& accountId,
                                                const std::vector<repo::MatchSource>& rows);

  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
