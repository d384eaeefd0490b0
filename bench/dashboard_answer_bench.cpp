// The busiest profile's dashboard for the generated ledger's last month, as the page gets it: the
// view computed, its answer turned into JSON text, and the whole call through the real bridge
// (HTTP on the loopback, dispatch, the JSON in and out). Beside it, the dialog's call for the
// largest category's transactions, which the page makes when that dialog opens.
#include <benchmark/benchmark.h>

#include "bench_bridge.h"
#include "bench_ledger.h"
#include "service/views/dashboard.h"

namespace fernbook {
namespace {

using bench::BenchBridge;

constexpr int kYear = 2025;
constexpr int kMonth = 12;

std::string dashboardArgs() {
  return model::Json::array({ledger().profile, kYear, kMonth}).dump();
}

BenchBridge& bridge() {
  static BenchBridge* shared = new BenchBridge(ledger().path);
  return *shared;
}

void DashboardAnswerAsJsonText(benchmark::State& state) {
  service::Dashboard dashboard(*ledger().db, {});
  auto view = dashboard.view(ledger().profile, kYear, kMonth);
  if (!view) {
    state.SkipWithError(view.error().text().c_str());
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text =
        model::encode(*view).dump(-1, ' ', false, model::Json::error_handler_t::replace);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(DashboardAnswerAsJsonText)->Unit(benchmark::kMillisecond);

void timedCall(benchmark::State& state, const std::string& path, const std::string& args) {
  httplib::Client client = bridge().client();
  size_t bytes = 0;
  for (auto _ : state) {
    auto res = client.Post(path, {{"Authorization", std::string("Bearer ") + BenchBridge::kToken}},
                           args, "application/json");
    if (!res || res->status != 200 || !res->body.starts_with(R"({"ok":true)")) {
      state.SkipWithError(res ? res->body.substr(0, 200).c_str() : "no answer");
      return;
    }
    bytes = res->body.size();
  }
  state.counters["kB"] = static_cast<double>(bytes) / 1000;
}

void DashboardThroughTheBridge(benchmark::State& state) {
  timedCall(state, "/api/call/Dashboard/View", dashboardArgs());
}
BENCHMARK(DashboardThroughTheBridge)->Unit(benchmark::kMillisecond);

void LargestCategoryTransactionsThroughTheBridge(benchmark::State& state) {
  auto view = service::Dashboard(*ledger().db, {}).view(ledger().profile, kYear, kMonth);
  if (!view || view->SpendByCategory.empty()) {
    state.SkipWithError("no category spending in the month");
    return;
  }
  timedCall(state, "/api/call/Dashboard/CategoryTransactions",
            model::Json::array(
                {ledger().profile, kYear, kMonth, view->SpendByCategory.front().CategoryId})
                .dump());
}
BENCHMARK(LargestCategoryTransactionsThroughTheBridge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
