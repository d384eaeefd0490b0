// Server-sent events and the page-drawn dialogs of browser mode.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;

// Reads the event stream on its own thread until told to stop.
class StreamReader {
 public:
  // The thread starts in the constructor's body and not in the initialiser list because its lambda
  // uses members declared after it (the mutex, the text, the flags), which are constructed by
  // then. The token is captured by value since the parameter is gone long before the stream ends.
  StreamReader(int port, std::string token)
      : client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    client_->set_read_timeout(30, 0);
    thread_ = std::thread([this, token] {
      status_ = 0;
      auto res = client_->Get(
          "/api/events?token=" + token, httplib::Headers{},
          [this](const httplib::Response& r) {
            status_ = r.status;
            return true;
          },
          [this](const char* data, size_t n) {
            std::lock_guard lock(mu_);
            text_.append(data, n);
            // Returning false ends the request, but the flag is looked at only when a chunk
            // arrives, so it cannot end an idle stream by itself.
            return !stop_.load();
          });
      (void)res;
    });
  }
  // Raises the flag, closes the socket, then joins, in that order: the thread writes to members of
  // this object, so it must have ended before they are destroyed.
  ~StreamReader() {
    stop_ = true;
    // The stream may be idle: closing the socket ends the wait for the next chunk.
    client_->stop();
    if (thread_.joinable())
      thread_.join();
  }
  // Polls every 5 ms and searches the whole text received so far, so a needle that came before the
  // call or was split over two chunks is found as well. The lock is dropped before the sleep so
  // that the reader can append. A timeout of zero returns false without a look.
  bool waitFor(const std::string& needle, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mu_);
        if (text_.find(needle) != std::string::npos)
          return true;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  // Copies under the lock, since the reader thread may be appending meanwhile.
  std::string text() {
    std::lock_guard lock(mu_);
    return text_;
  }

 private:
  std::unique_ptr<httplib::Client> client_;
  std::thread thread_;
  std::mutex mu_;
  std::string text_;
  std::atomic<bool> stop_{false};
  std::atomic<int> status_{0};
};

// The readers connect on their own threads, so a test waits here before it emits or shuts down. Up
// to 500 rounds of 5 ms give about 2.5 s; the count must then match exactly, so more subscribers
// than n fail too.
void waitForSubscribers(Bridge& bridge, size_t n) {
  for (int i = 0; i < 500 && bridge.host().hub().subscriberCount() < n; ++i) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(bridge.host().hub().subscriberCount(), n);
}

TEST(BridgeEvents, EmittedEventsReachEveryStream) {
  Bridge bridge;
  StreamReader a(bridge.port(), Bridge::kToken);
  StreamReader b(bridge.port(), Bridge::kToken);
  waitForSubscribers(bridge, 2);
  bridge.host().context()->events->emit("fx:updated", nullptr);
  bridge.host().context()->events->emit("custom", Json{{"n", 1}});
  for (StreamReader* r : {&a, &b}) {
    // "custom" was emitted last, so once it has arrived the earlier "fx:updated" can be checked
    // without waiting. A null payload still gets its data line.
    EXPECT_TRUE(r->waitFor("event: custom\ndata: {\"n\":1}\n\n", 5s)) << r->text();
    EXPECT_NE(r->text().find("event: fx:updated\ndata: null\n\n"), std::string::npos);
  }
}

TEST(BridgeEvents, ShutdownEndsOpenStreams) {
  auto bridge = std::make_unique<Bridge>();
  StreamReader reader(bridge->port(), Bridge::kToken);
  waitForSubscribers(*bridge, 1);
  const auto started = std::chrono::steady_clock::now();
  bridge->host().shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(BrowserDialogs, PageAnswersAndCancels) {
  Bridge bridge;
  // The test takes the page's part by subscribing to the hub directly; with no subscriber the
  // dialog would fail at once instead of waiting.
  auto events = bridge.host().hub().subscribe();
  auto& dialogs = *bridge.host().context()->dialogs;

  service::DialogOptions options;
  options.title = "Choose a CSV file";
  options.filters = {{"CSV / text files", "*.csv;*.txt"}, {"All files", "*.*"}};
  options.startFolder = "/srv/statements";
  // openFile blocks until an answer comes, so it needs a thread of its own. std::launch::async is
  // required: a deferred call would start only at get(), and the event awaited below would never
  // be sent.
  auto chosen = std::async(std::launch::async, [&] { return dialogs.openFile(options); });

  bridge::Event event;
  ASSERT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
  EXPECT_EQ(event.name, "shell:dialog");
  const Json shown = Json::parse(event.data);
  EXPECT_EQ(shown["kind"], "open_file");
  EXPECT_EQ(shown["title"], "Choose a CSV file");
  EXPECT_EQ(shown["filters"][0], (Json{{"name", "CSV / text files"}, {"pattern", "*.csv;*.txt"}}));
  EXPECT_EQ(shown["folder"], "/srv/statements");
  const std::string id = shown["id"];

  const auto auth = httplib::Headers{{"Authorization", std::string("Bearer ") + Bridge::kToken}};
  EXPECT_EQ(bridge.request("POST", "/api/shell/dialog/unknown", auth, R"({"path":"/x"})").status,
            404);
  // A relative answer is refused and the dialog goes on waiting; an absolute one is normalised.
  const auto relative =
      bridge.request("POST", "/api/shell/dialog/" + id, auth, R"({"path":"statements/a.csv"})");
  EXPECT_EQ(relative.status, 400);
  EXPECT_EQ(relative.body["error"], "the path must be absolute");
  EXPECT_EQ(
      bridge.request("POST", "/api/shell/dialog/" + id, auth, R"({"path":"/tmp/./in/../a b.csv"})")
          .status,
      200);
  auto answer = chosen.get();
  ASSERT_TRUE(answer.ok());
  // "/tmp/./in/../a b.csv" loses the "." and the pair "in/..", which leaves "/tmp/a b.csv".
  EXPECT_EQ(*answer, "/tmp/a b.csv");

  // Cancelled by the page: an empty path.
  auto folder = std::async(std::launch::async, [&] { return dialogs.chooseFolder({}); });
  ASSERT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
  const std::string second = Json::parse(event.data)["id"];
  EXPECT_EQ(bridge.request("POST", "/api/shell/dialog/" + second, auth, R"({"path":""})").status,
            200);
  // A cancelled dialog is a success with an empty path, not an error.
  EXPECT_EQ(*folder.get(), "");

  // Still open at shutdown: answered as cancelled so the server can stop.
  auto saving = std::async(std::launch::async, [&] { return dialogs.saveFile({}); });
  ASSERT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
  bridge.host().shutdown();
  auto saved = saving.get();
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(*saved, "");
}

TEST(BrowserDialogs, AnswersAreAbsoluteAndNormalised) {
  // An empty answer is accepted because it means cancelled, which is why refusal is marked by null
  // and not by "". "~" is not expanded, so it counts as relative. The last row gives its length,
  // 8, to keep the NUL byte and what follows it.
  const struct Case {
    std::string_view answer;
    const char* path;  // null: refused
  } cases[] = {
      {"", ""},
      {"/", "/"},
      {"/home/me/statements/", "/home/me/statements"},
      {"/home/me/./x/../March.CSV", "/home/me/March.CSV"},
      {"//home//me", "/home/me"},
      {"March.CSV", nullptr},
      {"../etc/passwd", nullptr},
      {"~/March.CSV", nullptr},
      {std::string_view("/tmp/a\0b", 8), nullptr},
  };
  for (const auto& c : cases) {
    const auto path = bridge::answerPath(c.answer);
    if (c.path == nullptr) {
      ASSERT_FALSE(path.ok()) << c.answer;
      EXPECT_EQ(path.error().kind(), apperror::Kind::BadRequest);
    } else {
      ASSERT_TRUE(path.ok()) << c.answer << ": " << path.error().text();
      EXPECT_EQ(*path, c.path);
    }
  }
}

TEST(BrowserDialogs, NoConnectedPageIsAnError) {
  Bridge bridge;
  // Called on the test's own thread: it has to return by itself, for nobody is there to answer it.
  auto chosen = bridge.host().context()->dialogs->openFile({});
  ASSERT_FALSE(chosen.ok());
  EXPECT_EQ(chosen.error().text(), "no page is connected to show the dialog");
}

TEST(BrowserDialogs, FolderListingForThePagesFileBrowser) {
  Bridge bridge;
  const auto& dir = bridge.dir();
  std::filesystem::create_directories(dir.path() / "Statements");
  std::ofstream(dir.file("b.csv")) << "x";
  std::ofstream(dir.file("A.txt")) << "x";
  std::ofstream(dir.file(".hidden")) << "x";
  const auto auth = httplib::Headers{{"Authorization", std::string("Bearer ") + Bridge::kToken}};
  const auto reply = bridge.request("GET", "/api/shell/list?path=" + dir.path().string(), auth);
  ASSERT_EQ(reply.status, 200);
  const Json& result = reply.body["result"];
  EXPECT_EQ(result["path"], dir.path().string());
  EXPECT_EQ(result["parent"], dir.path().parent_path().string());
  std::vector<std::string> names;
  for (const auto& e : result["entries"]) {
    names.push_back(e["name"].get<std::string>() + (e["dir"].get<bool>() ? "/" : ""));
  }
  // Folders first, then files by name without regard to case; hidden entries left out. The
  // database and storage files of the bridge itself are there too.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "Statements/");
  EXPECT_EQ(names[1], "A.txt");
  EXPECT_EQ(names[2], "b.csv");
  EXPECT_EQ(bridge.request("GET", "/api/shell/list?path=relative", auth).body["ok"], false);
}

}  // namespace
}  // namespace fernbook
