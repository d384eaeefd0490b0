// Round trip of one bound-operation call through the real bridge: HTTP on loopback, token and
// host checks, JSON in and out, dispatch, and a database read.
#include <benchmark/benchmark.h>

#include "bench_bridge.h"

namespace fernbook {
namespace {

using bench::BenchBridge;

void roundTrip(benchmark::State& state, const char* path) {
  BenchBridge bridge;
  httplib::Client client = bridge.client();
  for (auto _ : state) {
    if (!BenchBridge::call(client, path, "[]")) {
      state.SkipWithError("call failed");
      break;
    }
  }
}

// The smallest call: no database work.
void BM_EmptyCall(benchmark::State& state) {
  roundTrip(state, "/api/call/App/GetAppVersion");
}
// A call that reads the settings and profiles tables.
void BM_BootstrapCall(benchmark::State& state) {
  roundTrip(state, "/api/call/App/Bootstrap");
}

BENCHMARK(BM_EmptyCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BootstrapCall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
