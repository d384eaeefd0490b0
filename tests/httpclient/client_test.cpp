/*
 * Drives the HTTP client against a stub server that serves prepared replies and counts the
 * requests for each path. Failures are told apart by the kind of error in the result, while a body
 * over the limit is still a success with a flag set. The request counts show that a refused or
 * canceled fetch never reached its target. The last test covers where the service's base address
 * comes from.
 */
#include "httpclient/client.h"

#include <gtest/gtest.h>

#include "httpclient/vendor.h"
#include "support/temp_dir.h"
#include "support/vendor_stub.h"
#include "version/version.h"

namespace fernbook::httpclient {
namespace {

using namespace std::chrono_literals;
using testing::StubReply;
using testing::VendorStub;

TEST(HttpClient, BodyLimitIsInclusive) {
  VendorStub stub;
  stub.reply("/exact", StubReply{200, std::string(64, 'a')});
  stub.reply("/over", StubReply{200, std::string(65, 'a')});
  // The limit is 64 bytes: a body of 64 arrives whole, one of 65 is cut to its first 64 and marked
  // truncated.
  const Client client(2s, 64);

  auto exact = client.get(stub.baseUrl() + "/exact", {});
  ASSERT_TRUE(exact.ok()) << exact.error().text();
  EXPECT_EQ(exact->status, 200);
  EXPECT_FALSE(exact->truncated);
  EXPECT_EQ(exact->body.size(), 64u);

  auto over = client.get(stub.baseUrl() + "/over", {});
  ASSERT_TRUE(over.ok()) << over.error().text();
  EXPECT_TRUE(over->truncated);
  EXPECT_EQ(over->body.size(), 64u);
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
  testing::TempDir dir;
  auto got = Client(2s).get("file://" + dir.file("secret"), {});
  ASSERT_FALSE(got.ok());
  EXPECT_TRUE(got.error().holds(apperror::Kind::Network)) << got.error().text();
}

// The stub itself is fetched over plain http, so the https rule binds the redirect's target and
// not the first address.
TEST(HttpClient, RedirectsAreFollowedOnlyToHttps) {
  VendorStub stub;
  const std::string there = stub.baseUrl() + "/there";
  stub.reply("/there", StubReply{200, "followed"});
  stub.redirect("/to-http", 302, there);
  stub.redirect("/to-file", 301, "file:///etc/passwd");
  for (const char* path : {"/to-http", "/to-file"}) {
    auto got = Client(2s).get(stub.baseUrl() + path, {});
    ASSERT_FALSE(got.ok()) << path << " answered " << got->status << " " << got->body;
    EXPECT_TRUE(got.error().holds(apperror::Kind::Network)) << got.error().text();
  }
  // Zero requests means the target was never contacted, not merely that its answer was dropped.
  EXPECT_EQ(stub.requests("/there"), 0);
}

TEST(HttpClient, StopBeforeTheRequestIsCanceledWithoutConnecting) {
  VendorStub stub;
  std::stop_source stop;
  stop.request_stop();
  auto got = Client(2s).get(stub.baseUrl() + "/api/rates", stop.get_token());
  ASSERT_FALSE(got.ok());
  EXPECT_TRUE(got.error().holds(apperror::Kind::Canceled));
  EXPECT_EQ(stub.requests("/api/rates"), 0);
}

TEST(VendorServiceBaseUrl, EnvironmentReplacesTheBuildSettingUnlessEmpty) {
  {
    testing::ScopedEnv api("FERNBOOK_API", "http://127.0.0.1:8080");
    EXPECT_EQ(vendorServiceBaseUrl(), "http://127.0.0.1:8080");
  }
  // An empty variable counts as unset and falls back to the built-in address.
  testing::ScopedEnv api("FERNBOOK_API", "");
  EXPECT_EQ(vendorServiceBaseUrl(), version::vendorBaseUrl());
}

}  // namespace
}  // namespace fernbook::httpclient
