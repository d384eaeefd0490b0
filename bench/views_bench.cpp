// The views over the generated ledger of 200,000 transactions (bench_ledger.h): the busiest
// profile's dashboard for the ledger's last month, the overview of all five profiles, the
// busiest profile's category report over all ten years with every category selected, and the
// busiest account's header with the first page of its register.
#include <benchmark/benchmark.h>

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
  std::vector<std::string> every;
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
