// What the bridge answers, apart from the server library. Every request is judged on its head
// alone, before any of its body is read: a request that is neither a GET of an embedded file
// nor one of the bridge's own routes carrying the token is answered at once, and its body (if
// it announced one) is never read. The routes that take a body, and the folder listing, run on
// a worker thread once the body has arrived.
#pragma once

#include <cstddef>
#include <string>

#include "bind/registry.h"
#include "bridge/browser_dialogs.h"
#include "bridge/call_dispatch.h"
#include "bridge/event_hub.h"
#include "bridge/http_exchange.h"
#include "bridge/startup_gate.h"
#include "bridge/ui_storage.h"
#include "bridge/web_assets.h"

namespace fernbook::bridge {

struct BridgeOptions {
  std::string token;
  const bind::Registry* registry = nullptr;
  ErrorFormatter formatError;
  WebAssets assets{std::span<const embed::EmbeddedWebFile>{}};
  UiStorage* storage = nullptr;
  EventHub* hub = nullptr;
  BrowserDialogs* dialogs = nullptr;  // browser mode only
  StartupGate* gate = nullptr;        // null: the services are bound
};

// A route of the page's that carries the token and runs on a worker.
struct TrustedRoute {
  enum class Kind { Call, FolderListing, DialogAnswer, Storage };
  Kind kind = Kind::Call;
  std::string service;  // Call
  std::string method;   // Call
  std::string dialog;   // DialogAnswer
  std::string folder;   // FolderListing
};

struct Admission {
  enum class Kind { Answer, EventStream, ReadBody };
  Kind kind = Kind::Answer;
  bool trusted = false;  // the request carried the run's token
  HttpReply reply;       // Answer
  TrustedRoute route;    // ReadBody
};

class BridgeRoutes {
 public:
  static constexpr size_t kMaxHeadLines = 100;
  static constexpr size_t kMaxHeadBytes = 64 * 1024;
  static constexpr size_t kMaxBody = 64 * 1024 * 1024;

  explicit BridgeRoutes(BridgeOptions options) : options_(std::move(options)) {}

  void setPort(int port) { port_ = port; }
  // What becomes of a request whose head has arrived; `closing` answers every one 503.
  [[nodiscard]] Admission admit(const RequestHead& head, bool closing) const;
  // A trusted route's answer, once its body has arrived.
  [[nodiscard]] HttpReply handle(const TrustedRoute& route, const std::string& body) const;

  [[nodiscard]] const BridgeOptions& options() const { return options_; }

 private:
  [[nodiscard]] bool hostAllowed(std::string_view host) const;
  [[nodiscard]] bool originAllowed(std::string_view origin) const;
  [[nodiscard]] Admission routeTrusted(const RequestHead& head) const;
  [[nodiscard]] HttpReply file(const RequestHead& head) const;

  BridgeOptions options_;
  int port_ = 0;
};

// 200 or another status with a JSON body the page reads; never cached.
HttpReply jsonReply(int status, const model::Json& body);
// 503 {"ok": false, "error": "Fernbook is closing"}, ending the connection.
HttpReply closingReply();

}  // namespace fernbook::bridge
