/*
 * Checks how an Error keeps its kind, HTTP status and cause while context is added around it, and
 * how classification and failureDetail turn it into a short text. Both look through wrapped,
 * public and summarised errors to what lies beneath, so the added wording does not change the
 * class.
 */
#include <gtest/gtest.h>

#include "apperror/classification.h"

namespace fernbook::apperror {
namespace {

TEST(Error, WrappingAddsContextAndKeepsTheCauseReachable) {
  const Error inner("no such table: x", Kind::Filesystem);
  // Each wrap puts its text in front, so the last one applied is read first.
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
  // No error at all gives an empty text, while an error without a kind gives "class=error". The
  // public error takes its class from the timeout it was made from.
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
    EXPECT_EQ(classification(c.error), c.expected) << (c.error ? c.error->text() : "none");
  }
}

// The status is added whenever one was received, whatever the class: a read that stalls after a
// 200 gives "class=timeout status=200". A refused connection has none and shows its class alone.
TEST(FailureDetail, TheClassThenTheHttpStatusReceived) {
  const Error refused("connection refused", Kind::Network);
  const Error unavailable = Error("HTTP status 503", Kind::Http).withHttpStatus(503);
  const struct Case {
    Error error;
    const char* expected;
  } cases[] = {
      {refused, "class=network"},
      {unavailable, "class=http status=503"},
      {unavailable.wrap("GET /api/rates"), "class=http status=503"},
      {Error("stalled", Kind::Timeout).withHttpStatus(200).wrap("read"),
       "class=timeout status=200"},
      {Error::summarize("exchange rates: class=http status=503", unavailable),
       "class=http status=503"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureDetail(c.error), c.expected) << c.error.text();
  }
  // A summary shows its own text only; its cause stays reachable.
  const Error summary = Error::summarize("exchange rates: class=network", refused);
  EXPECT_EQ(summary.text(), "exchange rates: class=network");
  EXPECT_TRUE(summary.holds(Kind::Network));
}

}  // namespace
}  // namespace fernbook::apperror
