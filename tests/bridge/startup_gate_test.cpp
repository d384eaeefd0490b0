// Calls that arrive while the application is still starting (window mode): they wait for the
// services, or are refused when the start fails; the page itself is served meanwhile.
#include "bridge/startup_gate.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>

#include "app/bridge_config.h"
#include "bridge/bridge_host.h"

namespace fernbook {
namespace {

constexpr const char* kToken = "gate-token-0123456789";

class Starting {
 public:
  Starting() {
    bridge::BridgeConfig config = app::bridgeConfig(registry_, kToken, "");
    config.gate = &gate_;
    host_ = std::make_unique<bridge::BridgeHost>(std::move(config));
    EXPECT_TRUE(host_->start(0));
  }

  // Posts a call on a thread of its own; the future holds the HTTP status.
  std::future<int> call(const std::string& path) {
    return std::async(std::launch::async, [this, path] {
      httplib::Client client("127.0.0.1", host_->port());
      client.set_read_timeout(30, 0);
      const auto reply = client.Post(path, {{"Authorization", std::string("Bearer ") + kToken}},
                                     "[]", "application/json");
      return reply ? reply->status : -1;
    });
  }

  int get(const std::string& path) {
    httplib::Client client("127.0.0.1", host_->port());
    const auto reply = client.Get(path);
    return reply ? reply->status : -1;
  }

  bridge::StartupGate& gate() { return gate_; }

 private:
  bind::Registry registry_;
  bridge::StartupGate gate_;
  std::unique_ptr<bridge::BridgeHost> host_;
};

bool stillWaiting(std::future<int>& reply) {
  return reply.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout;
}

TEST(StartupGate, CallsWaitForTheServicesWhileThePageIsServed) {
  Starting bridge;
  auto reply = bridge.call("/api/call/App/Bootstrap");
  EXPECT_EQ(bridge.get("/"), 200);
  EXPECT_TRUE(stillWaiting(reply));
  bridge.gate().open();
  // Dispatched once open: this registry is empty, so the service is unknown.
  EXPECT_EQ(reply.get(), 400);
}

TEST(StartupGate, AFailedStartRefusesWaitingAndLaterCalls) {
  Starting bridge;
  auto waiting = bridge.call("/api/call/App/Bootstrap");
  EXPECT_TRUE(stillWaiting(waiting));
  bridge.gate().fail();
  EXPECT_EQ(waiting.get(), 503);
  // A start that finishes after the program gave up on it opens nothing.
  bridge.gate().open();
  EXPECT_EQ(bridge.call("/api/call/App/Bootstrap").get(), 503);
}

}  // namespace
}  // namespace fernbook
