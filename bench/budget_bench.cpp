// The budget screen over the generated ledger of 200,000 transactions: the view of a month whose
// budget rows are stored, the view of a month read for the first time (it stores a row for every
// category), and the fill from average spending. Every write is undone, so the ledger file
// stays as generated.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ledger.h"
#include "dates/dates.h"
#include "service/budget/budget_view.h"
#include "service/budget/budgets.h"

namespace fernbook {
namespace {

// A month with three years of stored budget rows and ten years of history before it.
constexpr int kYear = 2025;
constexpr int kMonth = 6;
// A month no data reaches: every category carries its latest row forward into it.
constexpr int kNewYear = 2100;

int64_t scalar(const char* sql, const db::Args& args) {
  auto value = db::scalarInt(*ledger().db, sql, args);
  return value ? *value : -1;
}

void addLedgerCounters(benchmark::State& state) {
  const auto [first, last] = dates::monthBounds(kYear, kMonth);
  state.counters["categories"] = static_cast<double>(
      scalar("SELECT COUNT(*) FROM categories WHERE workspace_id = ?", {ledger().profile}));
  state.counters["month_rows"] = static_cast<double>(
      scalar("SELECT COUNT(*) FROM transactions WHERE workspace_id = ? AND date BETWEEN ? AND ?",
             {ledger().profile, first, last}));
}

void deleteMonth(int year, int month) {
  (void)ledger().db->exec("DELETE FROM category_budgets WHERE year = ? AND month = ?",
                          {year, month});
}

// Keeps a month's budget rows as they are now and puts them back when it ends.
class KeptMonth {
 public:
  KeptMonth(int year, int month) : year_(year), month_(month) {
    (void)ledger().db->exec(
        "CREATE TEMP TABLE kept AS SELECT * FROM category_budgets WHERE year = ? AND month = ?",
        {year, month});
  }
  ~KeptMonth() {
    deleteMonth(year_, month_);
    (void)ledger().db->exec("INSERT INTO category_budgets SELECT * FROM temp.kept");
    (void)ledger().db->exec("DROP TABLE temp.kept");
  }
  KeptMonth(const KeptMonth&) = delete;
  KeptMonth& operator=(const KeptMonth&) = delete;

 private:
  int year_;
  int month_;
};

void BudgetViewStoredMonth(benchmark::State& state) {
  const KeptMonth kept(kYear, kMonth);
  service::BudgetView view(*ledger().db, {});
  // The first read stores the rows the generator left out; the month is stored from then on.
  (void)view.view(ledger().profile, kYear, kMonth);
  for (auto _ : state) {
    auto v = view.view(ledger().profile, kYear, kMonth);
    if (!v) {
      state.SkipWithError(v.error().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(v);
  }
  addLedgerCounters(state);
}
BENCHMARK(BudgetViewStoredMonth)->Unit(benchmark::kMillisecond);

void BudgetViewFirstRead(benchmark::State& state) {
  service::BudgetView view(*ledger().db, {});
  for (auto _ : state) {
    auto v = view.view(ledger().profile, kNewYear, 1);
    state.PauseTiming();
    if (!v) {
      state.SkipWithError(v.error().text().c_str());
      break;
    }
    deleteMonth(kNewYear, 1);
    state.ResumeTiming();
  }
  addLedgerCounters(state);
}
BENCHMARK(BudgetViewFirstRead)->Unit(benchmark::kMillisecond);

// Three months of history averaged into every leaf of the month, in one transaction.
void BudgetsFillFromAverageSpending(benchmark::State& state) {
  const KeptMonth kept(kYear, kMonth);
  service::Budgets budgets(*ledger().db, {});
  for (auto _ : state) {
    auto filled = budgets.fillFromAverageSpending(ledger().profile, kYear, kMonth, 3);
    if (!filled) {
      state.SkipWithError(filled.error().text().c_str());
      break;
    }
  }
  addLedgerCounters(state);
}
BENCHMARK(BudgetsFillFromAverageSpending)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
