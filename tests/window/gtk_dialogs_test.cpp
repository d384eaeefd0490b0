// The waiting side of the native dialogs, which needs no display: a call waits for the GTK main
// thread, and shutting down answers it as cancelled so the server can stop.
#include "window/gtk_dialogs.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <future>

namespace fernbook::window {
namespace {

using namespace std::chrono_literals;

// Runs whatever the dialogs queued for the main thread; after cancelAll nothing may be shown.
void drainMainContext() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

TEST(GtkDialogs, WaitingCallsAreCancelledAtShutdown) {
  GtkDialogs dialogs;
  auto open = std::async(std::launch::async, [&] { return dialogs.openFile({}); });
  auto save = std::async(std::launch::async, [&] { return dialogs.saveFile({}); });
  // Nothing answers while the main thread has not shown the choosers.
  EXPECT_EQ(open.wait_for(200ms), std::future_status::timeout);

  dialogs.cancelAll();
  for (auto* call : {&open, &save}) {
    ASSERT_EQ(call->wait_for(5s), std::future_status::ready);
    auto answer = call->get();
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(*answer, "");
  }
  // Calls after shutdown are cancelled at once.
  auto late = dialogs.chooseFolder({});
  ASSERT_TRUE(late.ok());
  EXPECT_EQ(*late, "");
  drainMainContext();
}

}  // namespace
}  // namespace fernbook::window
