// The views over the generated ledger of 200,000 transactions (bench_ledger.h): the busiest
// profile's dashboard for the ledger's last month, the overview of all five profiles, the
// busiest profile's category report over all ten years with every category selected, and the
// busiest account's header with the first page of its register.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench_ledger.h"
#include "repo/categories.h"
#include "service/views/account_view.h"
#include "service/views/dashboard.h"
#include "service/views/everyone.h"
#include "service/views/reports.h"

namespace fernbook {
namespace {

template <typename T>
void check(benchmark::State& state, const Result<T>& r) {
  if (!r) {
    state.SkipWithError(r.error().text().c_str());
  }
}

void DashboardView(benchmark::State& state) {
  service::Dashboard dashboard(*ledger().db, {});
  for (auto _ : state) {
    auto view = dashboard.view(ledger().profile, 2025, 12);
    check(state, view);
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(DashboardView)->Unit(benchmark::kMillisecond);

// The busiest profile's dashboard for each of the ledger's 120 months, its ring checked on the
// way: the category slices and the uncategorised one add up to the month's spending, or the
// benchmark fails with the month.
void DashboardEveryMonthRingAddsUp(benchmark::State& state) {
  service::Dashboard dashboard(*ledger().db, {});
  int64_t views = 0;
  for (auto _ : state) {
    for (int year = 2016; year <= 2025; ++year) {
      for (int month = 1; month <= 12; ++month) {
        auto view = dashboard.view(ledger().profile, year, month);
        check(state, view);
        if (!view) {
          return;
        }
        double slices = view->UncategorizedSpend.Amount;
        for (const auto& entry : view->SpendByCategory) {
          slices += entry.Amount;
        }
        if (std::abs(slices - view->MonthSpend) > 1e-6) {
          const std::string what = std::to_string(year) + "-" + std::to_string(month) +
                                   ": the slices add up to " + std::to_string(slices) +
                                   ", the month spent " + std::to_string(view->MonthSpend);
          state.SkipWithError(what.c_str());
          return;
        }
        ++views;
      }
    }
  }
  // Seconds per view, printed with its SI prefix ("2.9m" is 2.9 ms).
  state.counters["s_per_view"] = benchmark::Counter(
      static_cast<double>(views), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DashboardEveryMonthRingAddsUp)->Unit(benchmark::kMillisecond);

void EveryoneView(benchmark::State& state) {
  service::Everyone everyone(*ledger().db, {});
  for (auto _ : state) {
    auto view = everyone.view(2025, 12);
    check(state, view);
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(EveryoneView)->Unit(benchmark::kMillisecond);

void ReportsCategoryTotalsTenYears(benchmark::State& state) {
  // As the page asks by default: every category and the rows without one.
  std::vector<std::string> every{std::string(service::kUncategorizedId)};
  const auto categories = repo::Categories(*ledger().db).listByProfile(ledger().profile);
  for (const auto& c : *categories) {
    every.push_back(c.ID);
  }
  service::Reports reports(*ledger().db, {});
  size_t rows = 0;
  for (auto _ : state) {
    auto report = reports.categoryTotals(ledger().profile, "2016-01-01", "2025-12-31", every);
    check(state, report);
    rows = report ? report->Rows.size() : 0;
    benchmark::DoNotOptimize(report);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ReportsCategoryTotalsTenYears)->Unit(benchmark::kMillisecond);

// What the account screen asks for when it opens: the header, then the first 50 rows.
void AccountViewHeaderAndFirstPage(benchmark::State& state) {
  service::AccountView view(*ledger().db, {});
  for (auto _ : state) {
    auto header = view.header(ledger().account);
    check(state, header);
    auto page = view.transactions(ledger().account, "", "", 50, 0);
    check(state, page);
    benchmark::DoNotOptimize(header);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(AccountViewHeaderAndFirstPage)->Unit(benchmark::kMillisecond);

void AccountViewHeader(benchmark::State& state) {
  service::AccountView view(*ledger().db, {});
  for (auto _ : state) {
    auto header = view.header(ledger().account);
    check(state, header);
    benchmark::DoNotOptimize(header);
  }
}
BENCHMARK(AccountViewHeader)->Unit(benchmark::kMillisecond);

void AccountViewFirstPage(benchmark::State& state) {
  service::AccountView view(*ledger().db, {});
  for (auto _ : state) {
    auto page = view.transactions(ledger().account, "", "", 50, 0);
    check(state, page);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(AccountViewFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
