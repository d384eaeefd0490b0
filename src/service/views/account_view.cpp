/*
 * Builds the account screen from repository reads: a header of converted balance, counts and month
 * totals, and a page of the register. The header returns at the first read that fails, so a caller
 * never gets a half-filled one. A register page is assembled in two passes, first the top-level
 * rows with their names, then the parts of the split parents among them. No state is kept between
 * calls, so each page reads the account and the names again.
 */
#include "service/views/account_view.h"

#include <cstdio>
#include <map>

#include "dates/dates.h"
#include "model/enums.h"
#include "repo/accounts.h"
#include "repo/transactions.h"
#include "service/ledger/transactions/meta.h"
#include "service/ledger/transactions/register_search.h"
#include "service/views/in_base.h"

namespace fernbook::service {
namespace {

// "1.0850 usd/eur": base-currency units per unit of the account's currency.
std::string rateText(double rate, const std::string& base, const std::string& currency) {
  char buf[32];
  // snprintf never writes past the buffer; a number too long for it is cut short.
  std::snprintf(buf, sizeof buf, "%.4f", rate);
  return std::string(buf) + " " + base + "/" + currency;
}

// The first and last day of the month `today` ("YYYY-MM-DD") falls in.
std::pair<std::string, std::string> monthOf(const std::string& today) {
  // The fixed positions need a well-formed date: "2024-09-15" gives 2024 and 9. std::stoi reads
  // base 10, so the leading zero does no harm, but it throws on text that does not start with a
  // number.
  return dates::monthBounds(std::stoi(today.substr(0, 4)), std::stoi(today.substr(5, 2)));
}

}  // namespace

void AccountView::registerOperations(bind::Registry& r) {
  r.add("AccountView", "Header", this, &AccountView::header, {"accountId"}, bind::reads);
  r.add("AccountView", "Transactions", this, &AccountView::transactions,
        {"accountId", "search", "filter", "limit", "offset"}, bind::reads,
        "One page of top-level rows, newest first; filter \"\", \"unreviewed\" or "
        "\"uncategorized\".");
  r.add("AccountView", "RegisterPosition", this, &AccountView::registerPosition, {"transactionId"},
        bind::reads, "The offset of a top-level row in its account's unfiltered register.");
}

Result<AccountHeaderDto> AccountView::header(const std::string& accountId) {
  auto account = repo::Accounts(db_).get(accountId);
  if (!account) {
    return account.error().wrap("get account " + accountId);
  }
  AccountHeaderDto out;
  const InBase balance = inBase(db_, account->ProfileId, account->Balance, account->Currency);
  out.BalanceInBase = balance.value;
  out.HasRate = balance.hasRate;
  out.BaseCurrency = balance.baseCurrency;
  // A rate of 0 means there is none to show, and the text stays empty.
  if (balance.rate != 0) {
    out.RateText = rateText(balance.rate, balance.baseCurrency, account->Currency);
  }

  repo::Transactions transactions(db_);
  // Pairs a repository count with the header field it fills and the words put on its error, so
  // that one loop handles them alike. Another count needs just another entry.
  struct Count {
    Result<int64_t> (repo::Transactions::*read)(const std::string&);
    int64_t AccountHeaderDto::*into;
    const char* what;
  };
  for (const Count& c : {Count{&repo::Transactions::countByAccount, &AccountHeaderDto::TxnCount,
                               "count transactions"},
                         Count{&repo::Transactions::countUnreviewed,
                               &AccountHeaderDto::UnreviewedCount, "count unreviewed"},
                         Count{&repo::Transactions::countUncategorized,
                               &AccountHeaderDto::UncategorizedCount, "count uncategorized"}}) {
    auto n = (transactions.*c.read)(accountId);
    if (!n) {
      return n.error().wrap(c.what);
    }
    out.*c.into = *n;
  }

  const auto [first, last] = monthOf(env_.today());
  auto month = transactions.listByAccountInRange(accountId, first, last);
  if (!month) {
    return month.error().wrap("list this month's transactions");
  }
  // Adjustments correct a balance and move no money, so they are left out. Outflow keeps its sign:
  // rows of 100, -30 and an adjustment of 500 give an inflow of 100 and an outflow of -30.
  for (const auto& t : *month) {
    if (t.Kind == model::tx_kind::kAdjustment) {
      continue;
    }
    (t.Amount > 0 ? out.InflowMonth : out.OutflowMonth) += t.Amount;
  }
  // Moved last, because the conversion and the rate text above still read the account's fields.
  out.Account = std::move(*account);
  return out;
}

Result<std::vector<TransactionWithMeta>> AccountView::transactions(const std::string& accountId,
                                                                   const std::string& search,
                                                                   const std::string& status,
                                                                   int64_t limit, int64_t offset) {
  // The account is read for its profile id, which the name lookup below needs.
  auto account = repo::Accounts(db_).getStored(accountId);
  if (!account) {
    return account.error().wrap("get account " + accountId);
  }
  repo::Transactions transactions(db_);
  auto page =
      transactions.listByAccount(accountId, searchTerms(db_, search), status, limit, offset);
  if (!page) {
    return page.error().wrap("list transactions");
  }
  auto names = profileNames(db_, account->ProfileId);
  if (!names) {
    return names.error();
  }
  // The ids are collected now because the page is moved away when the names are added.
  std::vector<std::string> parentIds;
  for (const auto& t : *page) {
    if (t.Kind == model::tx_kind::kSplitParent) {
      parentIds.push_back(t.ID);
    }
  }
  auto rows = withNames(db_, std::move(*page), *names);
  if (!rows) {
    return rows.error();
  }
  // Without a split parent on the page the two further reads are skipped.
  if (parentIds.empty()) {
    return rows;
  }
  auto parts = transactions.childrenByParentIds(parentIds);
  if (!parts) {
    return parts.error().wrap("read split parts");
  }
  // All parts of the page are enriched together (one counterpart query), then handed to their
  // parents in created_at order.
  std::vector<model::Transaction> allParts;
  // Flattening loses the grouping by parent; it is restored below from the parent id each part
  // carries.
  for (auto& [parent, list] : *parts) {
    allParts.insert(allParts.end(), std::make_move_iterator(list.begin()),
                    std::make_move_iterator(list.end()));
  }
  auto enriched = withNames(db_, std::move(allParts), *names);
  if (!enriched) {
    return enriched.error();
  }
  // Maps a parent's id to its row index, so that each part finds its row without a search through
  // the page.
  std::map<std::string, size_t> rowOfParent;
  for (size_t i = 0; i < rows->size(); ++i) {
    rowOfParent.emplace((*rows)[i].Transaction.ID, i);
  }
  for (auto& part : *enriched) {
    // The parts were queried by the ids of this page's parents, so the parent id is set and at()
    // finds its row. A part of some other parent would make at() throw.
    const std::string parent = *part.Transaction.ParentTransactionId;
    (*rows)[rowOfParent.at(parent)].Splits.push_back(std::move(part));
  }
  return rows;
}

Result<int64_t> AccountView::registerPosition(const std::string& transactionId) {
  auto position = repo::Transactions(db_).registerPosition(transactionId);
  if (!position) {
    return position.error().wrap("find transaction " + transactionId + " in its register");
  }
  return position;
}

}  // namespace fernbook::service
