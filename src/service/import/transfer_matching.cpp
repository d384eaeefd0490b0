/*
 * Both entry points load source rows and pass them to propose, which reduces them to what the
 * matcher compares, fetches candidates from the profile's other accounts and runs the matcher. The
 * matcher answers with positions in the reduced lists, so these are traced back to source rows,
 * and from there to ids, before the full transactions are read for display. An empty stage ends
 * the work early with an empty list, whereas a failed read returns an error, except for the rate
 * table, which is replaced by an empty one.
 */
#include "service/import/transfer_matching.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "dates/dates.h"
#include "figures/rate_table.h"
#include "repo/accounts.h"
#include "repo/import_batches.h"
#include "service/import/transfer_matcher.h"

namespace fernbook::service {
namespace {

// Turns a day number counted from 1970-01-01 back into date text; day 31 is 1 February 1970. The
// chrono month and day types convert explicitly to unsigned only, hence the double casts.
std::string shiftedDate(int64_t day) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
  return dates::formatDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                           static_cast<int>(unsigned(ymd.day())));
}

struct AccountFacts {
  std::string name;
  std::string currency;
};

// The rows as the matcher takes them; a row whose date cannot be read is left out.
std::vector<MatchRow> matchRowsOf(const std::vector<repo::MatchSource>& sources,
                                  const std::unordered_map<std::string, AccountFacts>& accounts,
                                  std::vector<size_t>& kept) {
  std::vector<MatchRow> out;
  out.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const auto day = dates::dayNumber(sources[i].Date);
    const auto account = accounts.find(sources[i].AccountId);
    // A row whose account is not in the map is left out too, since it would have no currency to
    // compare.
    if (!day || account == accounts.end()) {
      continue;
    }
    out.push_back({sources[i].AccountId, account->second.currency, *day, sources[i].Amount});
    // Keeps the way back to the source: if the second of three sources is dropped, kept holds 0
    // and 2, so the row at position 1 of the result is source 2.
    kept.push_back(i);
  }
  return out;
}

}  // namespace

void TransferMatching::registerOperations(bind::Registry& r) {
  using M = TransferMatching;
  r.add("TransferMatching", "ForImport", this, &M::forImport, {"importId"}, bind::reads,
        "The import's rows that are not a transfer yet, each with its best match.");
  r.add("TransferMatching", "ForAccount", this, &M::forAccount, {"accountId"}, bind::reads,
        "The account's rows awaiting review, each with its best match.");
}

Result<std::vector<TransferProposal>> TransferMatching::forImport(const std::string& importId) {
  // The batch is read first because it names the account whose rows these are, which propose needs
  // to tell them from the other accounts' rows.
  auto batch = repo::ImportBatches(db_).get(importId);
  if (!batch) {
    return batch.error().wrap("read import " + importId);
  }
  auto rows = repo::TransferMatchRows(db_).ofImport(importId);
  if (!rows) {
    return rows.error().wrap("read the rows of import " + importId);
  }
  return propose(batch->AccountId, *rows);
}

Result<std::vector<TransferProposal>> TransferMatching::forAccount(const std::string& accountId) {
  auto rows = repo::TransferMatchRows(db_).unreviewed(accountId);
  if (!rows) {
    return rows.error().wrap("read the rows of account " + accountId);
  }
  return propose(accountId, *rows);
}

Result<std::vector<TransferProposal>> TransferMatching::propose(
    const std::string& accountId, const std::vector<repo::MatchSource>& sources) {
  std::vector<TransferProposal> out;
  if (sources.empty()) {
    return out;
  }
  auto account = repo::Accounts(db_).getStored(accountId);
  if (!account) {
    return account.error().wrap("read account " + accountId);
  }
  auto profileAccounts = repo::Accounts(db_).listStoredByProfile(account->ProfileId);
  if (!profileAccounts) {
    return profileAccounts.error().wrap("read the accounts");
  }
  // Serves twice: it gives the matcher each row's currency, and later the account names and
  // currencies shown in the proposals.
  std::unordered_map<std::string, AccountFacts> accounts;
  for (const auto& a : *profileAccounts) {
    accounts[a.ID] = {a.Name, a.Currency};
  }
  // Without rates, rows of different currencies are never paired.
  auto values = figures::rateTable(db_);
  const ValueMap table = values ? std::move(*values) : ValueMap{};

  std::vector<size_t> rowSources;
  const std::vector<MatchRow> rows = matchRowsOf(sources, accounts, rowSources);
  // Sources can all have been dropped by now, and the iterators from minmax_element below may only
  // be dereferenced for a non-empty list.
  if (rows.empty()) {
    return out;
  }
  const auto [first, last] = std::minmax_element(
      rows.begin(), rows.end(), [](const MatchRow& a, const MatchRow& b) { return a.day < b.day; });
  // One query covers the whole batch: rows dated from the 10th to the 20th ask for candidates from
  // the 5th to the 25th. The window is wider than a single row allows, so the matcher still checks
  // the distance for each pair.
  auto elsewhere = repo::TransferMatchRows(db_).elsewhere(account->ProfileId, accountId,
                                                          shiftedDate(first->day - kMatchDays),
                                                          shiftedDate(last->day + kMatchDays));
  if (!elsewhere) {
    return elsewhere.error().wrap("read the rows of the other accounts");
  }
  std::vector<size_t> candidateSources;
  const std::vector<MatchRow> candidates = matchRowsOf(*elsewhere, accounts, candidateSources);
  const std::vector<MatchedPair> pairs = matchTransfers(rows, candidates, table);
  if (pairs.empty()) {
    return out;
  }

  // Two ids per pair, the row at 2 * i and its counterpart at 2 * i + 1. The loop that builds the
  // proposals relies on this layout.
  std::vector<std::string> ids;
  ids.reserve(pairs.size() * 2);
  for (const MatchedPair& pair : pairs) {
    ids.push_back(sources[rowSources[pair.row]].ID);
    ids.push_back((*elsewhere)[candidateSources[pair.candidate]].ID);
  }
  auto full = repo::TransferMatchRows(db_).rows(ids);
  if (!full) {
    return full.error().wrap("read the matched rows");
  }
  // Looked up by id, so the proposals do not depend on the order in which the repository returns
  // the rows.
  std::unordered_map<std::string, model::Transaction> byId;
  for (auto& t : *full) {
    byId.emplace(t.ID, std::move(t));
  }
  const auto proposed = [&](const std::string& id) {
    const model::Transaction& t = byId[id];
    const AccountFacts& facts = accounts[t.AccountId];
    return ProposedRow{t.ID,   t.AccountId,   facts.name, facts.currency,
                       t.Date, t.Description, t.Party,    t.Amount};
  };
  out.reserve(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const MatchedPair& pair = pairs[i];
    TransferProposal p;
    p.Row = proposed(ids[2 * i]);
    p.Counterpart = proposed(ids[2 * i + 1]);
    p.DaysApart = pair.daysApart;
    p.Exact = pair.exact;
    p.AmountGap = pair.amountGap;
    // An exact pair 3 days apart starts ticked and one 4 days apart does not, although both are
    // proposed. A pair across currencies is never ticked, even with a gap of 0 on the same day.
    p.Checked = pair.exact && pair.daysApart <= kCheckedWithinDays;
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace fernbook::service
