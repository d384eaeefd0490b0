// The ledger's hot reads and the category tree's heaviest write over the generated ledger of
// 200,000 transactions (bench_ledger.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

#include "bench_ledger.h"
#include "repo/transactions.h"
#include "service/ledger/accounts.h"
#include "service/ledger/categories.h"
#include "service/ledger/category_repair.h"
#include "service/ledger/transactions/transactions.h"
#include "service/views/account_view.h"

namespace fernbook {
namespace {

void AccountsListByProfile(benchmark::State& state) {
  service::Accounts accounts(*ledger().db, {});
  for (auto _ : state) {
    auto list = accounts.listByProfile(ledger().profile);
    if (!list) {
      state.SkipWithError(list.error().text().c_str());
    }
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(AccountsListByProfile)->Unit(benchmark::kMillisecond);

// The first page of the register as the page asks for it: 50 rows.
void TransactionsListByAccount(benchmark::State& state, const char* search) {
  service::Transactions transactions(*ledger().db, {});
  size_t rows = 0;
  for (auto _ : state) {
    auto page = transactions.listByAccount(ledger().account, search, 50, 0);
    if (!page) {
      state.SkipWithError(page.error().text().c_str());
    }
    rows = page ? page->size() : 0;
    benchmark::DoNotOptimize(page);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(TransactionsListByAccount, no_search, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, common_word, "coffee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, amount, "12.5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, amount_as_shown, "47.80")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, grouped_amount, "1,250.00")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, rare_party, "northwind")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccount, no_match, "zzqx")->Unit(benchmark::kMillisecond);

// The palette's search of every account of the profile: the eight rows it shows.
void TransactionsSearch(benchmark::State& state, const char* text) {
  service::Transactions transactions(*ledger().db, {});
  size_t rows = 0;
  for (auto _ : state) {
    auto found = transactions.search(ledger().profile, text, 8, 0);
    if (!found) {
      state.SkipWithError(found.error().text().c_str());
    }
    rows = found ? found->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(TransactionsSearch, common_word, "coffee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsSearch, amount, "12.5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsSearch, rare_party, "northwind")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsSearch, no_match, "zzqx")->Unit(benchmark::kMillisecond);

// Where the busiest account's oldest row stands in its register: the most rows to count.
void AccountViewRegisterPosition(benchmark::State& state) {
  service::AccountView view(*ledger().db, {});
  // The row is read and let go of before the loop: it holds the connection while it lives.
  const std::string id = [] {
    auto oldest = ledger().db->queryRow(
        "SELECT id FROM transactions WHERE account_id = ? AND parent_transaction_id IS NULL "
        "ORDER BY date, created_at, id LIMIT 1",
        {ledger().account});
    return oldest ? oldest->text(0) : std::string();
  }();
  int64_t position = 0;
  for (auto _ : state) {
    auto found = view.registerPosition(id);
    if (!found) {
      state.SkipWithError(found.error().text().c_str());
    }
    position = found ? *found : 0;
  }
  state.counters["position"] = static_cast<double>(position);
}
BENCHMARK(AccountViewRegisterPosition)->Unit(benchmark::kMillisecond);

// The status filters go through the repository, as the account view calls it.
void TransactionsListByAccountStatus(benchmark::State& state, const char* status) {
  repo::Transactions repo(*ledger().db);
  size_t rows = 0;
  for (auto _ : state) {
    auto page = repo.listByAccount(ledger().account, {}, status, 50, 0);
    if (!page) {
      state.SkipWithError(page.error().text().c_str());
    }
    rows = page ? page->size() : 0;
    benchmark::DoNotOptimize(page);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(TransactionsListByAccountStatus, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccountStatus, unreviewed, "unreviewed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TransactionsListByAccountStatus, uncategorized, "uncategorized")
    ->Unit(benchmark::kMillisecond);

// A first child under a leaf with data: the "Other" child is created and the leaf's
// transactions, budget rows and planned expenses move into it, in one database transaction.
// Deleting the child afterwards (untimed) folds the data back, so every iteration starts from
// the same leaf. "Internet" holds about a thousand transactions, "Supermarket" (the busiest
// leaf) about thirty thousand.
void CategoriesCreateUnderLeafWithData(benchmark::State& state, const char* leafName) {
  service::Categories categories(*ledger().db, {});
  const std::string leaf = ledger().leaves.at(leafName);
  const int64_t moved = *repo::Transactions(*ledger().db).countByCategory(leaf);
  for (auto _ : state) {
    auto child = categories.create({ledger().profile, leaf, "Organic", "#7aa89a"});
    state.PauseTiming();
    if (!child) {
      state.SkipWithError(child.error().text().c_str());
      break;
    }
    if (auto undone = categories.remove(child->ID); !undone) {
      state.SkipWithError(undone.error().text().c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["moved_rows"] = static_cast<double>(moved);
}
BENCHMARK_CAPTURE(CategoriesCreateUnderLeafWithData, internet, "Internet")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CategoriesCreateUnderLeafWithData, supermarket, "Supermarket")
    ->Unit(benchmark::kMillisecond);

// A transaction entered in the editor of the busiest account: a single row written with
// everything kept beside it (month totals, search index).
service::CreateTransactionInput enteredRow() {
  return {.ProfileId = ledger().profile,
          .AccountId = ledger().account,
          .Date = "2025-06-14",
          .Amount = -23.4,
          .Description = "Café du Marché",
          .CategoryId = std::nullopt,
          .Party = "Marché Saint-Honoré"};
}

// Each entered row is deleted again, untimed, so the ledger stays as it was.
void TransactionsCreate(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  for (auto _ : state) {
    auto created = transactions.create(enteredRow());
    state.PauseTiming();
    if (!created) {
      state.SkipWithError(created.error().text().c_str());
      break;
    }
    if (auto removed = transactions.remove(created->ID); !removed) {
      state.SkipWithError(removed.error().text().c_str());
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(TransactionsCreate)->Unit(benchmark::kMillisecond);

// The entered row edited again and again: another amount and description each time.
void TransactionsUpdate(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  auto created = transactions.create(enteredRow());
  if (!created) {
    state.SkipWithError(created.error().text().c_str());
    return;
  }
  int edits = 0;
  for (auto _ : state) {
    ++edits;
    auto updated = transactions.update({.ID = created->ID,
                                        .AccountId = ledger().account,
                                        .Date = "2025-06-14",
                                        .Amount = -23.4 - edits % 7,
                                        .Description = edits % 2 == 0 ? "Café" : "Épicerie",
                                        .CategoryId = std::nullopt,
                                        .Party = "Marché Saint-Honoré"});
    if (!updated) {
      state.SkipWithError(updated.error().text().c_str());
      break;
    }
  }
  (void)transactions.remove(created->ID);
}
BENCHMARK(TransactionsUpdate)->Unit(benchmark::kMillisecond);

// The start-up repair over a ledger that needs none: it asks every folder whether it holds
// data of its own.
void NormalizeCategoriesAtStartup(benchmark::State& state) {
  for (auto _ : state) {
    if (auto repaired = service::normalizeCategories(*ledger().db); !repaired) {
      state.SkipWithError(repaired.error().text().c_str());
      break;
    }
  }
}
BENCHMARK(NormalizeCategoriesAtStartup)->Unit(benchmark::kMillisecond);

// The party of the first profile whose categorised history is closest to 5,000 rows, the
// size the category suggestion is held to.
struct BusyParty {
  std::string party;
  int64_t rows = 0;
};

const BusyParty& partyWithAbout5000Rows() {
  static const BusyParty busy = [] {
    BusyParty out;
    auto row = ledger().db->queryRow(
        "SELECT party, COUNT(*) AS n FROM transactions WHERE workspace_id = ? "
        "AND party IS NOT NULL AND category_id IS NOT NULL GROUP BY lower(party) "
        "ORDER BY abs(COUNT(*) - 5000) LIMIT 1",
        {ledger().profile});
    if (row) {
      out = {row->text(0), row->integer(1)};
    }
    return out;
  }();
  return busy;
}

// As the transaction editor asks: the party typed in lower case with a stray space.
void TransactionsSuggestCategory(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  const BusyParty& busy = partyWithAbout5000Rows();
  std::string typed = busy.party;
  std::transform(typed.begin(), typed.end(), typed.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  typed = " " + typed + " ";
  for (auto _ : state) {
    auto picked = transactions.suggestCategory(ledger().profile, typed, "Iced latte to go 2");
    if (!picked || !picked->has_value()) {
      state.SkipWithError("no suggestion");
      break;
    }
    benchmark::DoNotOptimize(picked);
  }
  state.counters["history_rows"] = static_cast<double>(busy.rows);
}
BENCHMARK(TransactionsSuggestCategory)->Unit(benchmark::kMillisecond);

void TransactionsListParties(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  size_t parties = 0;
  for (auto _ : state) {
    auto list = transactions.listParties(ledger().profile);
    if (!list) {
      state.SkipWithError(list.error().text().c_str());
      break;
    }
    parties = list->size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["parties"] = static_cast<double>(parties);
}
BENCHMARK(TransactionsListParties)->Unit(benchmark::kMillisecond);

// The transfer editor between the two accounts with the most categorised transfers.
void TransactionsSuggestTransferCategory(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  std::string from, to;
  int64_t history = 0;
  {
    // The cursor holds the connection; it is read and let go before the timed calls.
    auto pair = ledger().db->queryRow(
        "SELECT f.account_id, p.account_id, COUNT(*) FROM transactions f JOIN transactions p "
        "ON p.transfer_id = f.transfer_id AND p.id != f.id WHERE f.workspace_id = ? "
        "AND f.amount < 0 AND f.category_id IS NOT NULL GROUP BY 1, 2 ORDER BY 3 DESC LIMIT 1",
        {ledger().profile});
    if (!pair) {
      state.SkipWithError("no categorised transfers");
      return;
    }
    from = pair->text(0);
    to = pair->text(1);
    history = pair->integer(2);
  }
  for (auto _ : state) {
    auto picked =
        transactions.suggestTransferCategory(ledger().profile, from, to, "Transfer to savings");
    if (!picked || !picked->has_value()) {
      state.SkipWithError(picked ? "no suggestion" : picked.error().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(picked);
  }
  state.counters["history_rows"] = static_cast<double>(history);
}
BENCHMARK(TransactionsSuggestTransferCategory)->Unit(benchmark::kMillisecond);

// The transaction editor opening a transfer leg of the busiest account: the row with the names
// of both accounts and the other leg.
void TransactionsGetTransferLeg(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  const std::string id = [] {
    auto row = ledger().db->queryRow(
        "SELECT id FROM transactions WHERE account_id = ? AND transfer_id IS NOT NULL "
        "ORDER BY date DESC LIMIT 1",
        {ledger().account});
    return row ? row->text(0) : std::string();
  }();
  for (auto _ : state) {
    auto got = transactions.get(id);
    if (!got || got->TransferAccountName.empty()) {
      state.SkipWithError("no transfer leg");
      break;
    }
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(TransactionsGetTransferLeg)->Unit(benchmark::kMillisecond);

// The link dialog of the busiest account's newest standalone row.
void TransactionsTransferCandidates(benchmark::State& state) {
  service::Transactions transactions(*ledger().db, {});
  const std::string id = [] {
    auto row = ledger().db->queryRow(
        "SELECT id FROM transactions WHERE account_id = ? AND transfer_id IS NULL "
        "AND parent_transaction_id IS NULL AND kind = 'regular' ORDER BY date DESC LIMIT 1",
        {ledger().account});
    return row ? row->text(0) : std::string();
  }();
  for (auto _ : state) {
    auto offered = transactions.transferCandidates(id);
    if (!offered) {
      state.SkipWithError(offered.error().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(offered);
  }
}
BENCHMARK(TransactionsTransferCandidates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
