/*
 * Connects the server to the objects it serves from and runs its blocking loop on a background
 * thread. The constructor wires the pointers and builds the context, start binds and then waits
 * until the loop runs, and shutdown ends the loop and joins the thread.
 */
#include "bridge/bridge_host.h"

#include <atomic>
#include <chrono>

namespace fernbook::bridge {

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
  context_ = std::move(context);
}

BridgeHost::~BridgeHost() {
  shutdown();
}

Result<int> BridgeHost::start(int port) {
  auto bound = server_.bind(port);
  if (!bound) {
    return bound.error();
  }
  // Set when serve() returns, so the wait below also ends if the loop stops at once. Shared,
  // because the thread may set it after start() has returned.
  auto returned = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, returned] {
    server_.serve();
    returned->store(true);
  });
  // stop() is ignored until the server runs, so a quick shutdown must wait for that.
  while (!server_.running() && !returned->load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return bound;
}

std::string BridgeHost::address() const {
  // Browsers do not send the part after '#' in requests, so the token stays out of them.
  return "http://127.0.0.1:" + std::to_string(server_.port()) + "/#token=" + config_.token;
}

void BridgeHost::shutdown() {
  // A repeated call does nothing, so the destructor may follow an explicit shutdown.
  if (stopped_) {
    return;
  }
  stopped_ = true;
  stop_.request_stop();
  browserDialogs_.cancelAll(true);
  hub_.close();
  server_.stop();
  if (thread_.joinable()) {
    thread_.join();
  }
}

}  // namespace fernbook::bridge
