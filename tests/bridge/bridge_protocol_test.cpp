// The bridge as the page and as foreign programs see it: tokens, hosts, origins, dispatch
// errors, faults inside operations, and which files can be served.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "logging/logger.h"
#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

using testing::Bridge;
using testing::Json;

std::string bearer() {
  return std::string("Bearer ") + Bridge::kToken;
}

TEST(BridgeAuth, EveryApiRequestNeedsTheRunsToken) {
  Bridge bridge;
  struct Case {
    const char* name;
    httplib::Headers headers;
  };
  // Each row breaks the credentials in one way. The longer token begins with the right one, so a
  // comparison over the expected length alone would let it in.
  const Case cases[] = {
      {"no token", {}},
      {"wrong token", {{"Authorization", "Bearer wrong"}}},
      {"token without scheme", {{"Authorization", Bridge::kToken}}},
      {"longer token", {{"Authorization", bearer() + "0"}}},
  };
  for (const auto& c : cases) {
    const auto reply = bridge.request("POST", "/api/call/App/GetAppVersion", c.headers, "[]");
    EXPECT_EQ(reply.status, 401) << c.name;
    // The default is true, so a reply without an "ok" field fails the check.
    EXPECT_EQ(reply.body.value("ok", true), false) << c.name;
  }
  EXPECT_EQ(bridge.request("GET", "/api/events?token=wrong", {}).status, 401);
  EXPECT_EQ(bridge.request("GET", "/api/shell/list?path=/", {}).status, 401);
  EXPECT_EQ(bridge.request("POST", "/api/shell/storage", {}, "{}").status, 401);
  EXPECT_EQ(bridge.ok("App", "GetAppVersion"), "0.10.0");
}

TEST(BridgeAuth, ForeignHostOrOriginIsForbidden) {
  Bridge bridge;
  const std::string port = std::to_string(bridge.port());
  struct Case {
    httplib::Headers headers;
    int status;
  };
  const Case cases[] = {
      {{{"Host", "evil.example:" + port}}, 403},
      {{{"Host", "127.0.0.1:1"}}, 403},
      {{{"Origin", "http://evil.example"}}, 403},
      {{{"Origin", "http://127.0.0.1:1"}}, 403},
      {{{"Origin", "null"}}, 403},
      {{{"Host", "localhost:" + port}, {"Origin", "http://localhost:" + port}}, 200},
      {{{"Origin", "http://127.0.0.1:" + port}}, 200},
  };
  for (const auto& c : cases) {
    httplib::Headers headers = c.headers;
    // The right token goes with every case, so a 403 can only come from the Host or the Origin.
    headers.emplace("Authorization", bearer());
    EXPECT_EQ(bridge.request("POST", "/api/call/App/GetAppVersion", headers, "[]").status,
              c.status);
  }
  // The page itself is refused to foreign hosts too (DNS rebinding).
  EXPECT_EQ(bridge.request("GET", "/", {{"Host", "evil.example:" + port}}).status, 403);
}

TEST(BridgeCalls, UndispatchableCallsAnswer400WithTheProblem) {
  Bridge bridge;
  struct Case {
    const char* path;
    const char* body;
    const char* error;
  };
  // The rows fail on the service, the method, the form of the body, the number of arguments and
  // their type. "[]" is a valid array but holds 0 arguments where 1 is needed; "[42]" has the
  // right number and fails on the type. An empty body is not taken for an empty list of arguments.
  const Case cases[] = {
      {"/api/call/Nope/List", "[]", "unknown service \"Nope\""},
      {"/api/call/App/Nope", "[]", "unknown method \"Nope\" of service \"App\""},
      {"/api/call/App/Bootstrap", "{}", "the request body must be a JSON array of arguments"},
      {"/api/call/App/Bootstrap", "not json", "the request body must be a JSON array of arguments"},
      {"/api/call/App/Bootstrap", "", "the request body must be a JSON array of arguments"},
      {"/api/call/App/SetActiveProfile", "[]", "App.SetActiveProfile takes 1 argument(s), got 0"},
      {"/api/call/App/SetActiveProfile", "[42]",
       "argument 1 of App.SetActiveProfile: expected a string, got number"},
  };
  for (const auto& c : cases) {
    const auto reply = bridge.request("POST", c.path, {{"Authorization", bearer()}}, c.body);
    EXPECT_EQ(reply.status, 400) << c.path << " " << c.body;
    // The whole reply is compared, so an extra field would fail the test as well.
    EXPECT_EQ(reply.body, (Json{{"ok", false}, {"error", c.error}, {"kind", "validation"}}));
  }
}

// An operation that fails in the two ways an operation can.
class Faulty {
 public:
  // Throws instead of returning an Error, so whatever dispatches the call has to catch it.
  Result<void> throwFault() { throw std::runtime_error("index out of range"); }
  // wrap puts its context in front of the text: the log shows "insert transaction: disk I/O
  // error".
  Result<void> failInDatabase() { return Error("disk I/O error").wrap("insert transaction"); }
  // The page is shown the public text alone, without the context "split t_1" that wrap adds.
  Result<void> failPublicly() {
    return Error::makePublic("a split needs at least two parts").wrap("split t_1");
  }
};

TEST(BridgeCalls, FailuresReachThePageAsPublicOrGenericMessages) {
  Bridge bridge;
  Faulty faulty;
  bridge.registry().add("Faulty", "Throw", &faulty, &Faulty::throwFault, {}, bind::reads);
  bridge.registry().add("Faulty", "Database", &faulty, &Faulty::failInDatabase, {}, bind::reads);
  bridge.registry().add("Faulty", "Public", &faulty, &Faulty::failPublicly, {}, bind::reads);

  logging::Capture log;
  EXPECT_EQ(bridge.fails("Faulty", "Throw"), "Something went wrong. Please try again.");
  EXPECT_TRUE(log.contains("backend call failed: index out of range"));
  EXPECT_EQ(bridge.fails("Faulty", "Database"), "Something went wrong. Please try again.");
  EXPECT_TRUE(log.contains("backend call failed: insert transaction: disk I/O error"));
  EXPECT_EQ(bridge.fails("Faulty", "Public"), "a split needs at least two parts");
  // Three calls have failed but only two messages were logged: a public failure goes to the page
  // and leaves no trace here.
  EXPECT_EQ(log.messages().size(), 2u);
  // The server keeps serving after a fault.
  EXPECT_EQ(bridge.ok("App", "GetAppVersion"), "0.10.0");
}

TEST(BridgeCalls, FailuresCarryTheirKindBesideTheText) {
  Bridge bridge;
  Faulty faulty;
  bridge.registry().add("Faulty", "Throw", &faulty, &Faulty::throwFault, {}, bind::reads);
  bridge.registry().add("Faulty", "Database", &faulty, &Faulty::failInDatabase, {}, bind::reads);
  bridge.registry().add("Faulty", "Public", &faulty, &Faulty::failPublicly, {}, bind::reads);
  struct Case {
    const char* method;
    const char* body;
    int status;
    const char* kind;
  };
  // Status 200 means the operation ran and failed, 400 that the call never reached it. "Public"
  // takes no arguments, so "[1]" is refused before failPublicly runs and its kind is "validation",
  // not "public".
  const Case cases[] = {
      {"Throw", "[]", 200, "internal"},  {"Database", "[]", 200, "internal"},
      {"Public", "[]", 200, "public"},   {"Public", "[1]", 400, "validation"},
      {"Nope", "[]", 400, "validation"}, {"Public", "{}", 400, "validation"},
  };
  for (const auto& c : cases) {
    const auto reply = bridge.request("POST", std::string("/api/call/Faulty/") + c.method,
                                      {{"Authorization", bearer()}}, c.body);
    EXPECT_EQ(reply.status, c.status) << c.method << " " << c.body;
    EXPECT_EQ(reply.body.value("kind", ""), c.kind) << c.method << " " << reply.text;
  }
}

TEST(BridgeFiles, OnlyEmbeddedFilesAreServed) {
  Bridge bridge;
  const auto index = bridge.request("GET", "/", {});
  EXPECT_EQ(index.status, 200);
  EXPECT_NE(index.text.find("<title>Fernbook</title>"), std::string::npos);
  EXPECT_EQ(bridge.request("GET", "/index.html", {}).status, 200);
  const char* refused[] = {
      "/etc/passwd",
      "/../../../../etc/passwd",
      "/assets/../../../etc/passwd",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/assets/missing.js",
      "/assets/",
      "/CMakeLists.txt",
      "/src/app/main.cpp",
      "//etc/passwd",
  };
  for (const char* path : refused) {
    const auto reply = bridge.request("GET", path, {});
    EXPECT_NE(reply.status, 200) << path;
    EXPECT_EQ(reply.text.find("root:"), std::string::npos) << path;
  }
  // Sent with the right token, so the 404 shows that the path is unknown; without it the answer
  // would be 401.
  EXPECT_EQ(bridge.request("GET", "/api/nothing", {{"Authorization", bearer()}}).status, 404);
}

TEST(BridgeStorage, WritesAreKeptAndInjectedBeforeThePageScripts) {
  Bridge bridge;
  const auto auth = httplib::Headers{{"Authorization", bearer()}};
  EXPECT_EQ(
      bridge.request("POST", "/api/shell/storage", auth, R"({"key":"theme-dark","value":"1"})")
          .status,
      200);
  EXPECT_EQ(
      bridge
          .request("POST", "/api/shell/storage", auth, R"({"key":"report","value":"</script><b>"})")
          .status,
      200);
  // A missing value is refused and not taken for a removal; only an explicit null removes a key,
  // as further down. The stored "1" stays as it was.
  EXPECT_EQ(bridge.request("POST", "/api/shell/storage", auth, R"({"key":"theme-dark"})").status,
            400);
  const auto page = bridge.request("GET", "/", {});
  EXPECT_NE(
      page.text.find(
          R"(window.__FERNBOOK_STORAGE__={"report":"\u003c/script>\u003cb>","theme-dark":"1"})"),
      std::string::npos)
      << page.text;

  // Read while the bridge is still running, so the write must be on disk without waiting for a
  // shutdown.
  std::ifstream file(bridge.dir().file("ui-storage.json"));
  std::stringstream stored;
  stored << file.rdbuf();
  EXPECT_EQ(Json::parse(stored.str())["theme-dark"], "1");

  EXPECT_EQ(
      bridge.request("POST", "/api/shell/storage", auth, R"({"key":"report","value":null})").status,
      200);
  // Searches the whole page, so this holds only as long as the page's own HTML does not contain
  // the word "report".
  EXPECT_EQ(bridge.request("GET", "/", {}).text.find("report"), std::string::npos);
}

}  // namespace
}  // namespace fernbook
