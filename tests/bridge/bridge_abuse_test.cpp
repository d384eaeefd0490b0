// The program itself under what a hostile local program can send without the token: bodies
// without end, heads without end, heads that drip, more connections than it will wait for, and
// event streams by the dozen. Each is refused or cut off, and the page's calls keep answering.
// (What the backend's memory and a call's time do meanwhile is measured on the release build by
// bench/bridge_abuse_bench.)
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "support/hostile_client.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::HostileConnection;
using testing::normalCall;
using testing::requestHead;

constexpr const char* kToken = "abuse-test-token-5f1c";
constexpr size_t kMiB = 1024 * 1024;
// The body the attacks offer; the server must stop taking it long before.
constexpr size_t kOffered = 300 * kMiB;
// What loopback's socket buffers may hold of it once the server has stopped reading.
constexpr size_t kBuffered = 48 * kMiB;

class BridgeAbuse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = std::make_unique<testing::TempDir>();
    program_ = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{FERNBOOK_BINARY, "--serve"},
        std::map<std::string, std::optional<std::string>>{{"HOME", home_->path().string()},
                                                          {"XDG_CONFIG_HOME", std::nullopt},
                                                          {"XDG_STATE_HOME", std::nullopt},
                                                          {"FERNBOOK_PROFILE", std::nullopt},
                                                          {"FERNBOOK_DB", std::nullopt},
                                                          {"FERNBOOK_API", "http://127.0.0.1:9"},
                                                          {"FERNBOOK_TOKEN", kToken},
                                                          {"DISPLAY", std::nullopt},
                                                          {"WAYLAND_DISPLAY", std::nullopt}},
        home_->path().string());
    const auto line = program_->waitForOutputLine("Fernbook is running at", 30s);
    std::smatch m;
    if (line && std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+)/)"))) {
      port_ = std::stoi(m[1]);
    }
  }
  static void TearDownTestSuite() {
    program_->signal(SIGTERM);
    EXPECT_EQ(program_->wait(30s), 0) << program_->err();
    program_.reset();
    home_.reset();
  }
  void SetUp() override { ASSERT_NE(port_, 0) << program_->err(); }

  static std::string head(std::string_view method, std::string_view target,
                          std::string_view headers = "") {
    return requestHead(method, target, port_, headers);
  }

  static inline std::unique_ptr<testing::TempDir> home_;
  static inline std::unique_ptr<testing::ChildProcess> program_;
  static inline int port_ = 0;
};

TEST_F(BridgeAbuse, BodiesThatAreNotThePagesAreAnsweredUnread) {
  const std::string auth = std::string("Authorization: Bearer ") + kToken + "\r\n";
  const std::string length = "Content-Length: " + std::to_string(kOffered) + "\r\n";
  const std::string chunk = "1000\r\n" + std::string(4096, 'a') + "\r\n";
  const std::string plain(64 * 1024, 'a');
  struct Case {
    const char* name;
    std::string head;
    const std::string& body;
    int status;
  };
  const Case cases[] = {
      {"a streamed body to the page", head("POST", "/", "Transfer-Encoding: chunked\r\n"), chunk,
       400},
      {"a streamed body to a file", head("GET", "/index.html", "Transfer-Encoding: chunked\r\n"),
       chunk, 400},
      {"a streamed call without the token",
       head("POST", "/api/call/App/GetAppVersion", "Transfer-Encoding: chunked\r\n"), chunk, 401},
      {"a long body to the page", head("POST", "/", length), plain, 404},
      {"a long body with a request for the page", head("GET", "/", length), plain, 200},
      {"a long call without the token", head("POST", "/api/call/App/GetAppVersion", length), plain,
       401},
      {"a long body to a foreign host",
       "POST /api/call/App/GetAppVersion HTTP/1.1\r\nHost: evil.example\r\n" + length + "\r\n",
       plain, 403},
      {"a call with the token past the limit",
       head("POST", "/api/call/App/GetAppVersion", auth + length), plain, 413},
  };
  for (const auto& c : cases) {
    HostileConnection connection(port_);
    ASSERT_TRUE(connection.send(c.head)) << c.name;
    const size_t taken = connection.sendRepeated(c.body, kOffered);
    EXPECT_LT(taken, kBuffered) << c.name;
    EXPECT_EQ(connection.replyStatus(), c.status) << c.name;
    EXPECT_TRUE(connection.closedWithin(10s)) << c.name;
  }
  EXPECT_EQ(normalCall(port_, kToken), 200);
}

TEST_F(BridgeAbuse, HeadsAreLimitedInLinesAndInSize) {
  const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";
  struct Case {
    const char* name;
    std::string head;
    int status;
  };
  const Case cases[] = {
      {"a hundred lines", start + testing::headerLines(99, 40) + "\r\n", 200},
      {"a hundred and one lines", start + testing::headerLines(100, 40) + "\r\n", 431},
      {"one line of 70 KiB", start + testing::headerLines(1, 70 * 1024) + "\r\n", 431},
      {"a target of 100,000 bytes", "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n", 414},
  };
  for (const auto& c : cases) {
    HostileConnection connection(port_);
    connection.send(c.head);
    EXPECT_EQ(connection.replyStatus(), c.status) << c.name;
  }
  // 50,000 lines of 4 KB: refused once the head passes what a connection may hold, long before
  // the 200 MB are sent.
  HostileConnection endless(port_);
  ASSERT_TRUE(endless.send(start));
  const size_t taken = endless.sendRepeated(testing::headerLines(1, 4096), 50000 * 4096);
  EXPECT_LT(taken, kBuffered);
  EXPECT_EQ(endless.replyStatus(), 431);
  EXPECT_EQ(normalCall(port_, kToken), 200);
}

TEST_F(BridgeAbuse, DrippingHeadsAreCutOffWhileCallsKeepAnswering) {
  // Sixteen connections each sending one header line a second, never ending their heads.
  std::vector<std::unique_ptr<HostileConnection>> dripping;
  for (int i = 0; i < 16; ++i) {
    dripping.push_back(std::make_unique<HostileConnection>(port_));
    dripping.back()->send("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n");
  }
  const auto until = std::chrono::steady_clock::now() + 13s;
  while (std::chrono::steady_clock::now() < until) {
    for (auto& connection : dripping) {
      connection->send("X-Drip: 1\r\n");
    }
    EXPECT_EQ(normalCall(port_, kToken), 200);
    std::this_thread::sleep_for(1s);
  }
  // Within the head's deadline every one of them has been closed.
  for (auto& connection : dripping) {
    EXPECT_TRUE(connection->closedWithin(2s));
  }
}

TEST_F(BridgeAbuse, ANinthConnectionWithoutAHeadClosesTheOneThatWaitedLongest) {
  std::vector<std::unique_ptr<HostileConnection>> waiting;
  for (int i = 0; i < 8; ++i) {
    waiting.push_back(std::make_unique<HostileConnection>(port_));
    waiting.back()->send("GET / HTTP/1.1\r\n");
    std::this_thread::sleep_for(20ms);  // an order of arrival
  }
  EXPECT_FALSE(waiting.front()->closedWithin(300ms));
  HostileConnection ninth(port_);
  ninth.send("GET / HTTP/1.1\r\n");
  EXPECT_TRUE(waiting.front()->closedWithin(5s));
  EXPECT_FALSE(waiting[1]->closedWithin(300ms));
  // A page's call on a new connection takes a place too, and is answered.
  EXPECT_EQ(normalCall(port_, kToken), 200);
}

TEST_F(BridgeAbuse, EventStreamsByTheDozenLeaveCallsTheirWorkers) {
  std::vector<std::unique_ptr<HostileConnection>> streams;
  for (int i = 0; i < 48; ++i) {
    streams.push_back(std::make_unique<HostileConnection>(port_));
    streams.back()->send(head("GET", std::string("/api/events?token=") + kToken));
    EXPECT_EQ(streams.back()->replyStatus(), 200) << i;
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(normalCall(port_, kToken), 200);
  }
}

}  // namespace
}  // namespace fernbook
