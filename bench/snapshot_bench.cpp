// The start-up snapshot over the generated ledger of 200,000 transactions: the copy itself
// (page batches through the program's connection, as at start), the part that stays on the
// start-up path, how long a stop takes, and the page's first read and writes while the copy
// runs. The ledger is a copy of FERNBOOK_BENCH_DB (made by generate_ledger) or is generated
// once per process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/startup_snapshot.h"
#include "bench_bridge.h"
#include "db/database_copy.h"
#include "ledger_generator.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using bench::BenchBridge;

struct LedgerFile {
  testing::TempDir dir;
  std::string path = dir.file("fernbook.db");
  [[nodiscard]] fs::path snapshots() const { return dir.path() / "snapshots"; }
};

const LedgerFile& ledgerFile() {
  static const LedgerFile* shared = [] {
    auto* l = new LedgerFile;
    if (const char* existing = std::getenv("FERNBOOK_BENCH_DB")) {
      fs::copy_file(existing, l->path);
      // Left in the system's cache, the copy's pages would be flushed by the first commit's
      // sync and charged to whichever write came first.
      ::sync();
      return l;
    }
    auto db = db::Database::open(l->path);
    if (!db || !bench::generateLedger(**db, bench::LedgerShape{})) {
      std::fprintf(stderr, "cannot generate the ledger\n");
      std::exit(1);
    }
    return l;
  }();
  return *shared;
}

// The median, 95th percentile and slowest of the write times, as counters.
void reportWrites(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) {
    return;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["writes"] = static_cast<double>(ms.size());
}

// One setting written through the bridge, timed, then 20 ms of quiet; false when it failed.
bool timedWrite(httplib::Client& client, std::vector<double>& times) {
  const auto start = std::chrono::steady_clock::now();
  if (!BenchBridge::call(client, "/api/call/AppSettings/Set", R"(["bench_marker", "y"])")) {
    return false;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  times.push_back(took.count());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return true;
}

// Whether the folder holds the finished snapshot and no copy in progress.
bool snapshotStandsWhole(const fs::path& folder) {
  return fs::exists(folder) && !fs::is_empty(folder) &&
         std::none_of(fs::directory_iterator(folder), fs::directory_iterator(),
                      [](const fs::directory_entry& e) {
                        return db::isPartialCopyName(e.path().filename().string());
                      });
}

void removeSnapshots() {
  fs::remove_all(ledgerFile().snapshots());
}

void StartupSnapshotCopy(benchmark::State& state) {
  const std::string target = (ledgerFile().dir.path() / "copy.db").string();
  auto source = db::Database::open(ledgerFile().path);
  for (auto _ : state) {
    if (!source || !db::copyDatabase(**source, target)) {
      state.SkipWithError("copy failed");
      break;
    }
    state.PauseTiming();
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
    fs::remove(target);
    state.ResumeTiming();
  }
}
BENCHMARK(StartupSnapshotCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the step adds to the start: the setting, the folder, the name and a thread.
void StartupSnapshotOnTheStartPath(benchmark::State& state) {
  auto db = db::Database::open(ledgerFile().path);
  for (auto _ : state) {
    std::jthread copy = app::startSnapshot(**db, timefmt::systemNow());
    state.PauseTiming();
    copy.join();
    removeSnapshots();
    state.ResumeTiming();
  }
}
BENCHMARK(StartupSnapshotOnTheStartPath)->Unit(benchmark::kMillisecond)->Iterations(3);

// Quitting 200 ms into the copy: from the stop to the thread's end, the unfinished file removed.
void StartupSnapshotStop(benchmark::State& state) {
  auto db = db::Database::open(ledgerFile().path);
  for (auto _ : state) {
    state.PauseTiming();
    std::jthread copy = app::startSnapshot(**db, timefmt::systemNow());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    state.ResumeTiming();
    copy.request_stop();
    copy.join();
    state.PauseTiming();
    removeSnapshots();
    state.ResumeTiming();
  }
}
BENCHMARK(StartupSnapshotStop)->Unit(benchmark::kMillisecond)->Iterations(5);

// One call from the page, idle or while the copy runs (started 50 ms before).
void callDuringSnapshot(benchmark::State& state, const char* path, const char* body, bool copying) {
  BenchBridge bridge(ledgerFile().path);
  httplib::Client client = bridge.client();
  BenchBridge::call(client, "/api/call/App/GetAppVersion", "[]");  // connected
  for (auto _ : state) {
    state.PauseTiming();
    std::jthread copy;
    if (copying) {
      copy = app::startSnapshot(bridge.db(), timefmt::systemNow());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    state.ResumeTiming();
    if (!BenchBridge::call(client, path, body)) {
      state.SkipWithError("call failed");
      break;
    }
    state.PauseTiming();
    if (copy.joinable()) {
      copy.join();
    }
    removeSnapshots();
    state.ResumeTiming();
  }
}

void BootstrapIdle(benchmark::State& state) {
  callDuringSnapshot(state, "/api/call/App/Bootstrap", "[]", false);
}
void BootstrapWhileTheSnapshotIsCopied(benchmark::State& state) {
  callDuringSnapshot(state, "/api/call/App/Bootstrap", "[]", true);
}
// A write waits for one batch of the copy at most.
void SettingWriteWhileTheSnapshotIsCopied(benchmark::State& state) {
  callDuringSnapshot(state, "/api/call/AppSettings/Set", R"(["bench_marker", "x"])", true);
}

// Writes every 20 ms for the whole copy: what a user typing during the first seconds after start
// would feel (median, 95th percentile and slowest).
void SettingWritesDuringTheWholeCopy(benchmark::State& state) {
  BenchBridge bridge(ledgerFile().path);
  httplib::Client client = bridge.client();
  BenchBridge::call(client, "/api/call/App/GetAppVersion", "[]");
  std::vector<double> times;
  for (auto _ : state) {
    std::jthread copy = app::startSnapshot(bridge.db(), timefmt::systemNow());
    const fs::path folder = ledgerFile().snapshots();
    // Until the snapshot stands whole (a minute at most).
    for (int i = 0; i < 3000 && !snapshotStandsWhole(folder); ++i) {
      if (!timedWrite(client, times)) {
        state.SkipWithError("call failed");
        break;
      }
    }
    copy.join();
    state.PauseTiming();
    removeSnapshots();
    state.ResumeTiming();
  }
  reportWrites(state, std::move(times));
}
BENCHMARK(BootstrapIdle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BootstrapWhileTheSnapshotIsCopied)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SettingWriteWhileTheSnapshotIsCopied)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SettingWritesDuringTheWholeCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same writes with no copy running: the machine's own figure to compare with.
void SettingWritesIdle(benchmark::State& state) {
  BenchBridge bridge(ledgerFile().path);
  httplib::Client client = bridge.client();
  BenchBridge::call(client, "/api/call/App/GetAppVersion", "[]");
  std::vector<double> times;
  for (auto _ : state) {
    for (int i = 0; i < 150; ++i) {
      if (!timedWrite(client, times)) {
        state.SkipWithError("call failed");
        break;
      }
    }
  }
  reportWrites(state, std::move(times));
}
BENCHMARK(SettingWritesIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
