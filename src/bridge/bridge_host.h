// Owns the bridge and everything it serves from (event hub, browser dialogs, page storage),
// and stops it in the order that cannot hang: refuse new requests, cancel the context, answer
// open dialogs as cancelled, wake the event streams, then stop the server.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "bind/registry.h"
#include "bridge/bridge_server.h"
#include "bridge/startup_gate.h"
#include "service/context.h"

namespace fernbook::bridge {

struct BridgeConfig {
  const bind::Registry* registry = nullptr;
  ErrorFormatter formatError;
  std::string token;
  std::string storagePath;  // empty: page storage in memory only
  std::span<const embed::EmbeddedWebFile> webFiles;
  // Native dialogs (window mode); null uses the page-drawn dialogs of browser mode.
  service::Dialogs* nativeDialogs = nullptr;
  // Calls wait here until the services are bound (window mode); null: they already are.
  StartupGate* gate = nullptr;
  // How the shell that runs the bridge is asked to quit; set by that shell.
  std::function<void()> quit;
  // The listening socket the Fernbook that started this one handed over; -1 listens anew.
  int listener = -1;
};

class BridgeHost {
 public:
  explicit BridgeHost(BridgeConfig config);
  ~BridgeHost();
  BridgeHost(const BridgeHost&) = delete;
  BridgeHost& operator=(const BridgeHost&) = delete;

  // Listens on 127.0.0.1:port (0 picks one), or on the socket handed over, and starts serving
  // on threads of its own. The operations' context exists from then on.
  Result<int> start(int port);
  void shutdown();

  [[nodiscard]] std::shared_ptr<const service::Context> context() const { return context_; }
  [[nodiscard]] int port() const { return server_.port(); }
  [[nodiscard]] const std::string& token() const { return config_.token; }
  [[nodiscard]] std::string address() const;
  EventHub& hub() { return hub_; }
  BrowserDialogs& browserDialogs() { return browserDialogs_; }

 private:
  BridgeConfig config_;
  EventHub hub_;
  BrowserDialogs browserDialogs_;
  UiStorage storage_;
  BridgeServer server_;
  std::stop_source stop_;
  std::shared_ptr<const service::Context> context_;
  bool stopped_ = false;
};

}  // namespace fernbook::bridge
