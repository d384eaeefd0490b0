/*
 * Wires the server to the hub, dialogs and storage it serves from, and builds the context that
 * operations receive. The context is published twice: without a port at construction, and with it
 * once the server is listening.
 */
#include "bridge/bridge_host.h"

#include <utility>

namespace fernbook::bridge {

// The parameter is moved into config_ first, so the later initialisers must read config_. The
// server holds pointers to members declared before it, which are therefore destroyed after it.
BridgeHost::BridgeHost(BridgeConfig config)
    : config_(std::move(config)),
      browserDialogs_(hub_),
      storage_(config_.storagePath),
      server_(BridgeOptions{config_.token, config_.registry, config_.formatError,
                            WebAssets(config_.webFiles), &storage_, &hub_, &browserDialogs_,
                            config_.gate}) {
  auto context = std::make_shared<service::Context>();
  context->stop = stop_.get_token();
  context->events = &hub_;
  context->dialogs = config_.nativeDialogs != nullptr ? config_.nativeDialogs : &browserDialogs_;
  context->token = config_.token;
  context->quit = config_.quit;
  context->releaseListener = [this] { return server_.releaseListener(); };
  context_ = std::move(context);
}

BridgeHost::~BridgeHost() {
  shutdown();
}

Result<int> BridgeHost::start(int port) {
  // The exchange hands the socket over once; config_ keeps -1 afterwards.
  auto bound = server_.start(port, std::exchange(config_.listener, -1));
  if (!bound) {
    return bound.error();
  }
  // The port is known now; the start-up hook, which hands the context on, runs after this.
  auto withPort = std::make_shared<service::Context>(*context_);
  // Published contexts are const, so the port goes into a copy; a pointer taken before start()
  // still sees the old one.
  withPort->port = *bound;
  context_ = std::move(withPort);
  return bound;
}

std::string BridgeHost::address() const {
  return "http://127.0.0.1:" + std::to_string(server_.port()) + "/#token=" + config_.token;
}

void BridgeHost::shutdown() {
  // The destructor calls this too, so a second run must do nothing.
  if (stopped_) {
    return;
  }
  stopped_ = true;
  server_.refuseRequests();
  stop_.request_stop();
  browserDialogs_.cancelAll(true);
  hub_.close();
  server_.stop();
}

}  // namespace fernbook::bridge
