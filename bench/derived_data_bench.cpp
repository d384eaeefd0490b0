// The structures kept next to the 200,000-transaction ledger (bench_ledger.h): the check that
// runs at every open, and the rebuild of each when the check fails or it is missing (rolled
// back, so the file stays as it was).
#include <benchmark/benchmark.h>

#include "bench_ledger.h"
#include "db/database.h"
#include "db/month_totals.h"
#include "db/search_index.h"

namespace fernbook {
namespace {

void CheckAtOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto totals = db::monthTotalsAgree(*ledger().db);
    auto index = db::searchIndexAgrees(*ledger().db);
    if (!totals || !*totals || !index || !*index) {
      state.SkipWithError("the structures disagree with the rows");
    }
  }
}
BENCHMARK(CheckAtOpen)->Unit(benchmark::kMillisecond);

template <Result<void> (*Rebuild)(db::DBTX&)>
void RebuildRolledBack(benchmark::State& state) {
  for (auto _ : state) {
    auto tx = ledger().db->begin();
    if (!tx) {
      state.SkipWithError(tx.error().text().c_str());
      return;
    }
    if (auto rebuilt = Rebuild(*tx); !rebuilt) {
      state.SkipWithError(rebuilt.error().text().c_str());
    }
    (void)tx->rollback();
  }
}
BENCHMARK_TEMPLATE(RebuildRolledBack, db::rebuildMonthTotals)
    ->Name("RebuildMonthTotals")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_TEMPLATE(RebuildRolledBack, db::rebuildSearchIndex)
    ->Name("RebuildSearchIndex")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
