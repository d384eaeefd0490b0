// The one text a failed operation shows the page.
#include "bridge/format_for_frontend.h"

#include <gtest/gtest.h>

#include "logging/logger.h"

namespace fernbook::bridge {
namespace {

TEST(FormatForFrontend, PublicMessageReachesThePageUnchangedAndUnlogged) {
  const Error plain = Error::makePublic("a split needs at least two parts");
  // The public message sits between an inner cause and an outer wrap, so formatting must find it
  // inside the chain.
  const Error wrapped =
      Error::makePublic("a split needs at least two parts", Error("cause")).wrap("split t_1");
  for (const Error& e : {plain, wrapped}) {
    // A new capture on each pass ties the emptiness check to this error alone.
    logging::Capture log;
    EXPECT_EQ(formatForFrontend(e), "a split needs at least two parts");
    EXPECT_TRUE(log.messages().empty());
  }
  // The full text keeps the wrap's context, which the page text drops; "cause" appears in neither.
  EXPECT_EQ(wrapped.text(), "split t_1: a split needs at least two parts");
}

TEST(FormatForFrontend, OtherErrorsBecomeTheGenericSentenceAndAreLogged) {
  logging::Capture log;
  const Error e = Error("UNIQUE constraint failed: accounts.id").wrap("insert account");
  EXPECT_EQ(formatForFrontend(e), "Something went wrong. Please try again.");
  // The constraint detail goes to the log with its context first, while the page gets none of it.
  EXPECT_TRUE(
      log.contains("backend call failed: insert account: UNIQUE constraint failed: accounts.id"));
}

}  // namespace
}  // namespace fernbook::bridge
