// The real bridge with the program's services, for benchmarks: on a new database in a temporary
// folder, or on an existing database file.
#pragma once

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/bridge_config.h"
#include "app/services.h"
#include "bridge/bridge_host.h"
#include "support/temp_dir.h"

namespace fernbook::bench {

class BenchBridge {
 public:
  static constexpr const char* kToken = "bench-token";

  explicit BenchBridge(std::optional<std::string> dbPath = std::nullopt) {
    const std::string path = dbPath.value_or(dir_.file("fernbook.db"));
    auto db = db::Database::open(path);
    if (!db) {
      std::abort();
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    app_ = std::make_unique<app::App>(std::move(*db), paths::Resolved{path, folder, "env", ""});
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
  }
  BenchBridge(const BenchBridge&) = delete;
  BenchBridge& operator=(const BenchBridge&) = delete;

  [[nodiscard]] int port() const { return host_->port(); }
  db::Database& db() { return app_->db(); }

  // A keep-alive client with TCP_NODELAY, as browsers use.
  [[nodiscard]] httplib::Client client() const {
    httplib::Client c("127.0.0.1", port());
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    return c;
  }
  // Posts one call with the token; false when it did not answer 200.
  static bool call(httplib::Client& client, const std::string& path, const std::string& body) {
    auto res = client.Post(path, {{"Authorization", std::string("Bearer ") + kToken}}, body,
                           "application/json");
    return res && res->status == 200;
  }

 private:
  testing::TempDir dir_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<app::Services> services_;
  bind::Registry registry_;
  std::unique_ptr<bridge::BridgeHost> host_;
};

}  // namespace fernbook::bench
