// Round trip of one bound-operation call through the real bridge: HTTP on loopback, token and
// host checks, JSON in and out, dispatch, and a database read.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/bridge_config.h"
#include "app/services.h"
#include "bridge/bridge_host.h"

namespace fernbook {
namespace {

constexpr const char* kToken = "bench-token";

class BenchBridge {
 public:
  BenchBridge() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fernbook-bench-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    const std::string dbPath = (dir_ / "fernbook.db").string();
    auto db = db::Database::open(dbPath);
    if (!db) {
      std::abort();
    }
    app_ = std::make_unique<app::App>(std::move(*db), paths::Resolved{dbPath, dir_, "env", ""});
    services_ = std::make_unique<app::Services>(app::services(*app_));
    services_->registerAll(registry_);
    host_ = std::make_unique<bridge::BridgeHost>(app::bridgeConfig(registry_, kToken, ""));
    if (!host_->start(0)) {
      std::abort();
    }
    app_->startup(host_->context());
  }
  ~BenchBridge() {
    host_->shutdown();
    app_->shutdown();
    std::filesystem::remove_all(dir_);
  }
  [[nodiscard]] int port() const { return host_->port(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<app::Services> services_;
  bind::Registry registry_;
  std::unique_ptr<bridge::BridgeHost> host_;
};

void roundTrip(benchmark::State& state, const char* path) {
  BenchBridge bridge;
  httplib::Client client("127.0.0.1", bridge.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);  // as browsers do
  const httplib::Headers headers{{"Authorization", std::string("Bearer ") + kToken}};
  for (auto _ : state) {
    auto res = client.Post(path, headers, "[]", "application/json");
    if (!res || res->status != 200) {
      state.SkipWithError("call failed");
      break;
    }
    benchmark::DoNotOptimize(res->body.data());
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
