// The bridge: the loopback HTTP server that serves the embedded interface, runs bound
// operations, streams events and answers the page's dialogs and storage writes. Every /api/
// request needs the run's token; every request needs our own Host (and Origin, when sent), so
// other local programs, web pages in the user's browser and DNS rebinding cannot use it.
#pragma once

#include <memory>
#include <string>

#include "bind/registry.h"
#include "bridge/browser_dialogs.h"
#include "bridge/call_dispatch.h"
#include "bridge/event_hub.h"
#include "bridge/startup_gate.h"
#include "bridge/ui_storage.h"
#include "bridge/web_assets.h"

namespace httplib {
class Server;
}

namespace fernbook::bridge {

struct BridgeOptions {
  std::string token;
  const bind::Registry* registry = nullptr;
  ErrorFormatter formatError;
  WebAssets assets{std::span<const embed::EmbeddedFile>{}};
  UiStorage* storage = nullptr;
  EventHub* hub = nullptr;
  BrowserDialogs* dialogs = nullptr;  // browser mode only
  StartupGate* gate = nullptr;        // null: the services are bound
};

class BridgeServer {
 public:
  explicit BridgeServer(BridgeOptions options);
  ~BridgeServer();
  BridgeServer(const BridgeServer&) = delete;
  BridgeServer& operator=(const BridgeServer&) = delete;

  // Binds 127.0.0.1 on the port (0 picks a free one) and returns the port.
  Result<int> bind(int port);
  // Serves until stop(); call after bind().
  void serve();
  void stop();
  [[nodiscard]] bool running() const;
  [[nodiscard]] int port() const { return port_; }

  static constexpr int kWorkerThreads = 16;

 private:
  void routes();
  [[nodiscard]] bool hostAllowed(const std::string& host) const;
  [[nodiscard]] bool originAllowed(const std::string& origin) const;

  BridgeOptions options_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

}  // namespace fernbook::bridge
