// The bridge's port: one taken by another program is refused, never shared, and a named port
// that is freed within a few seconds is taken over, as a relaunched Fernbook takes over its own.
#include <gtest/gtest.h>

#include <thread>

#include "app/bridge_config.h"
#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;

TEST(BridgePort, ANamedPortIsTakenOverOnceFreedButNeverShared) {
  Bridge first;
  const int port = first.port();

  bridge::BridgeHost second(app::bridgeConfig(first.registry(), "second-token", ""));
  auto refused = second.start(port);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().text(),
            "listen on 127.0.0.1:" + std::to_string(port) + ": address in use");

  bridge::BridgeHost third(app::bridgeConfig(first.registry(), "third-token", ""));
  std::thread leave([&] {
    std::this_thread::sleep_for(300ms);
    first.host().shutdown();
  });
  auto taken = third.start(port);
  leave.join();
  ASSERT_TRUE(taken.ok()) << taken.error().text();
  EXPECT_EQ(*taken, port);
  httplib::Client client("127.0.0.1", port);
  auto res = client.Post("/api/call/App/GetAppVersion", {{"Authorization", "Bearer third-token"}},
                         "[]", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  third.shutdown();
}

}  // namespace
}  // namespace fernbook
