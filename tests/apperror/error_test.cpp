#include <gtest/gtest.h>

#include "apperror/classification.h"

namespace fernbook::apperror {
namespace {

TEST(Error, WrappingAddsContextAndKeepsTheCauseReachable) {
  const Error inner("no such table: x", Kind::Filesystem);
  const Error outer = inner.wrap("apply 003.sql").wrap("open db");
  EXPECT_EQ(outer.text(), "open db: apply 003.sql: no such table: x");
  EXPECT_TRUE(outer.holds(Kind::Filesystem));
  EXPECT_FALSE(outer.holds(Kind::Network));
}

TEST(Classification, FirstMatchingRuleFromTheOutsideIn) {
  struct Case {
    std::optional<Error> error;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {Error("context canceled", Kind::Canceled).wrap("fetch"), "class=canceled"},
      {Error("deadline", Kind::Timeout), "class=timeout"},
      {Error("connection refused", Kind::Network).wrap("get"), "class=network"},
      {Error("exec: \"xdg-open\": not found", Kind::Filesystem), "class=filesystem"},
      {Error("exit status 3"), "class=error"},
      {Error::makePublic("shown", Error("timed out", Kind::Timeout)), "class=timeout"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Classification(c.error), c.expected) << (c.error ? c.error->text() : "none");
  }
}

}  // namespace
}  // namespace fernbook::apperror
