/*
 * Drives the rate syncer against a stub service, a test database and a captured log. A refresh
 * logs an attempt, fetches and parses the document, stores it unless the stored snapshot has a
 * later date, and logs the outcome. The loop refreshes at start and again when a tick finds the
 * snapshot due. The fixture's clock is a value the tests move, so 24 hours pass without waiting,
 * while timeouts and cancellation run in real time and are held to upper bounds.
 */
#include "fxsync/syncer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "apperror/classification.h"
#include "logging/logger.h"
#include "repo/fx.h"
#include "support/test_db.h"
#include "support/vendor_stub.h"

namespace fernbook::fxsync {
namespace {

using namespace std::chrono_literals;
using testing::StubReply;
using testing::VendorStub;
using Lines = std::vector<std::string>;

constexpr const char* kAttempted = "operation=fx_sync outcome=attempted";
const timefmt::TimePoint kNoon = *timefmt::parse("2026-09-30T12:00:00Z");

class SyncerTest : public ::testing::Test {
 protected:
  // An empty baseUrl means the stub's address. The clock captures the fixture and reads now at
  // each call, so a test can move the time under a running syncer; the syncer must therefore not
  // outlive the fixture.
  std::unique_ptr<Syncer> syncer(std::chrono::milliseconds timeout = 2s,
                                 std::chrono::milliseconds period = kCheckPeriod,
                                 std::string baseUrl = "") {
    return std::make_unique<Syncer>(
        baseUrl.empty() ? stub.baseUrl() : baseUrl, std::make_unique<fxsync::DatabaseStore>(*db),
        httpclient::Client(timeout), [this] { return now.load(); }, period);
  }
  // Saves eur at 0.5, while the stub serves 0.9, so the rate tells which of the two tables is in
  // the database.
  void store(const std::string& date, const std::string& fetchedAt) {
    ASSERT_TRUE(repo::Fx(*db).saveSnapshot({date, {{"usd", 1}, {"eur", 0.5}}, fetchedAt}).ok());
  }
  // When the read fails or finds nothing, this records a failure and returns an empty snapshot, so
  // the caller's checks can go on without dereferencing a missing value.
  model::FxSnapshot stored() {
    auto got = repo::Fx(*db).snapshot();
    EXPECT_TRUE(got.ok() && got->has_value());
    return got.ok() && got->has_value() ? **got : model::FxSnapshot{};
  }
  void serveRates(const std::string& date) {
    stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody(date)});
  }

  testing::TestDb db;
  VendorStub stub;
  logging::Capture log;
  // Atomic because the loop's thread reads it while the test sets it.
  std::atomic<timefmt::TimePoint> now{kNoon};
};

TEST_F(SyncerTest, FirstRefreshStoresTheDocumentWithTheFetchTime) {
  serveRates("2026-09-30");
  auto stored = syncer()->refresh({});
  ASSERT_TRUE(stored.ok()) << stored.error().text();
  // The Result tells whether the refresh worked, the bool inside it whether the document was
  // stored.
  EXPECT_TRUE(*stored);
  // The local variable stored hides the fixture's method, hence this->.
  const model::FxSnapshot snapshot = this->stored();
  EXPECT_EQ(snapshot.Date, "2026-09-30");
  EXPECT_EQ(snapshot.FetchedAt, "2026-09-30T12:00:00Z");
  EXPECT_EQ(snapshot.Rates.size(), 150u);
  EXPECT_EQ(log.messages(),
            (Lines{kAttempted, "operation=fx_sync outcome=succeeded stored=true date=2026-09-30"}));
}

TEST_F(SyncerTest, SameDateReplacesTheSnapshotWithANewFetchTime) {
  store("2026-09-30", "2026-09-30T10:00:00Z");
  serveRates("2026-09-30");
  auto stored = syncer()->refresh({});
  ASSERT_TRUE(stored.ok() && *stored);
  // An equal date is stored again: the fetch time moves from 10:00 to 12:00 and eur from 0.5 to
  // 0.9.
  EXPECT_EQ(this->stored().FetchedAt, "2026-09-30T12:00:00Z");
  EXPECT_EQ(this->stored().Rates.at("eur"), 0.9);
}

TEST_F(SyncerTest, OlderDateIsNotStored) {
  store("2026-09-30", "2026-09-30T10:00:00Z");
  serveRates("2026-09-29");
  auto stored = syncer()->refresh({});
  ASSERT_TRUE(stored.ok()) << stored.error().text();
  // An older document counts as a success that stores nothing. The fetch time stays at 10:00 as
  // well, so this refresh does not put off the next one.
  EXPECT_FALSE(*stored);
  EXPECT_EQ(this->stored().FetchedAt, "2026-09-30T10:00:00Z");
  EXPECT_EQ(this->stored().Rates.at("eur"), 0.5);
  EXPECT_EQ(log.messages(), (Lines{kAttempted,
                                   "operation=fx_sync outcome=succeeded stored=false "
                                   "date=2026-09-29 stored_date=2026-09-30"}));
}

TEST_F(SyncerTest, EveryFetchFailureIsClassifiedLoggedAndStoresNothing) {
  // One case pads this text with spaces to kMaxBody + 1 bytes. Cut at the limit it would still be
  // valid JSON, so its failure shows that a body too long is refused, not trimmed. The 404 case
  // sends it too, so there the status alone must cause the failure.
  const std::string valid = VendorStub::ratesBody("2026-10-01");
  const struct Case {
    const char* name;
    StubReply reply;
    // Picks a base URL that refuses connections in place of the stub.
    bool refused;
    const char* klass;
    // The class plus the HTTP status, if one arrived; it ends both the error text and the log
    // line, while klass is the class alone.
    const char* diagnostic;
  } cases[] = {
      {"refused connection", {}, true, "class=network", "class=network"},
      {"no answer within the time limit",
       {200, valid, 5s},
       false,
       "class=timeout",
       "class=timeout"},
      {"a body that stalls after the status",
       {200, "{", 0ms, false, true},
       false,
       "class=timeout",
       "class=timeout status=200"},
      {"service unavailable", {503, "busy"}, false, "class=http", "class=http status=503"},
      {"not found", {404, valid}, false, "class=http", "class=http status=404"},
      {"a body that never ends",
       {200, valid, 0ms, true},
       false,
       "class=response",
       "class=response status=200"},
      {"a valid document cut at 1 MiB",
       {200, valid + std::string(httpclient::kMaxBody + 1 - valid.size(), ' ')},
       false,
       "class=response",
       "class=response status=200"},
      {"not JSON",
       {200, "<html>down for maintenance</html>"},
       false,
       "class=response",
       "class=response status=200"},
      {"an empty body", {200, ""}, false, "class=response", "class=response status=200"},
      {"149 rates",
       {201, VendorStub::ratesBody("2026-10-01", 149)},
       false,
       "class=response",
       "class=response status=201"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestDb caseDb;
    // No refresh would write x as a fetch time, so finding it afterwards proves that the snapshot
    // was left alone.
    ASSERT_TRUE(repo::Fx(*caseDb).saveSnapshot({"2026-09-30", {{"eur", 0.5}}, "x"}).ok());
    VendorStub caseStub;
    caseStub.reply("/api/rates", c.reply);
    logging::Capture caseLog;
    const auto started = std::chrono::steady_clock::now();

    Syncer caseSyncer(c.refused ? testing::refusedBaseUrl() : caseStub.baseUrl(),
                      std::make_unique<fxsync::DatabaseStore>(*caseDb), httpclient::Client(300ms),
                      timefmt::systemNow);
    auto result = caseSyncer.refresh({});

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), std::string("exchange rates: ") + c.diagnostic);
    EXPECT_EQ(apperror::classification(result.error()), c.klass);
    EXPECT_EQ(caseLog.messages(),
              (Lines{kAttempted,
                     std::string("operation=fx_sync outcome=failed retry=true ") + c.diagnostic}));
    // The client gives up after 300 ms. The limit of 2 s leaves room for a slow machine but is
    // well short of the 5 s answer, so a time limit that did not work would show.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    auto kept = repo::Fx(*caseDb).snapshot();
    ASSERT_TRUE(kept.ok() && kept->has_value());
    EXPECT_EQ((*kept)->FetchedAt, "x");
  }
}

TEST_F(SyncerTest, ExactlyOneMebibyteIsStillRead) {
  std::string body = VendorStub::ratesBody("2026-10-01");
  // JSON allows white space after the object, so line breaks can fill the body to exactly kMaxBody
  // bytes. With the case one byte longer, this fixes the limit from both sides.
  body.append(httpclient::kMaxBody - body.size(), '\n');
  stub.reply("/api/rates", StubReply{200, body});
  auto stored = syncer()->refresh({});
  ASSERT_TRUE(stored.ok()) << stored.error().text();
  EXPECT_TRUE(*stored);
}

TEST_F(SyncerTest, QuittingCancelsARequestInFlight) {
  // The answer and the client's time limit both take 10 s, so a return within 1 s can only come
  // from the stop request.
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01"), 10s});
  auto s = syncer(10s);
  std::stop_source quit;
  std::optional<Result<bool>> result;
  // The thread writes result and the test reads it only after the join, so no lock is needed.
  std::thread refresh([&] { result = s->refresh(quit.get_token()); });
  ASSERT_TRUE(stub.waitForRequests("/api/rates", 1));
  const auto asked = std::chrono::steady_clock::now();
  quit.request_stop();
  refresh.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  ASSERT_TRUE(result.has_value());
  ASSERT_FALSE(result->ok());
  EXPECT_EQ(apperror::classification(result->error()), "class=canceled");
  EXPECT_EQ(log.messages(),
            (Lines{kAttempted, "operation=fx_sync outcome=failed retry=true class=canceled"}));
}

// A store whose reads or writes fail, as a broken database would.
class FailingStore : public Store {
 public:
  FailingStore(bool readFails, bool writeFails) : readFails_(readFails), writeFails_(writeFails) {}
  Result<std::optional<model::FxSnapshot>> snapshot() override {
    if (readFails_) {
      return Error("database is locked");
    }
    // With nothing stored, no later date can hold the document back, so the refresh goes on to the
    // save and its failure can show.
    return std::optional<model::FxSnapshot>();
  }
  Result<void> saveSnapshot(const model::FxSnapshot&) override {
    if (writeFails_) {
      return Error("disk I/O error");
    }
    return {};
  }

 private:
  bool readFails_;
  bool writeFails_;
};

TEST_F(SyncerTest, StoreFailuresAreReturnedAndLoggedAsStore) {
  serveRates("2026-10-01");
  const struct Case {
    bool readFails;
    bool writeFails;
    const char* error;
  } cases[] = {{true, false, "database is locked"}, {false, true, "disk I/O error"}};
  for (const auto& c : cases) {
    logging::Capture caseLog;
    Syncer s(stub.baseUrl(), std::make_unique<FailingStore>(c.readFails, c.writeFails));
    auto result = s.refresh({});
    ASSERT_FALSE(result.ok());
    // The caller gets the store's own text, while the log line names only the class.
    EXPECT_EQ(result.error().text(), c.error);
    EXPECT_EQ(caseLog.messages(),
              (Lines{kAttempted, "operation=fx_sync outcome=failed retry=true class=store"}));
  }
}

TEST_F(SyncerTest, DueAfterTwentyFourHoursOrWithoutAUsableFetchTime) {
  auto s = syncer();
  EXPECT_TRUE(s->due()) << "nothing stored";

  // 14:00:00+02:00 is the same moment as noon UTC, so both spellings fall due at exactly 24 h, and
  // 23:59:59 is still too early. A fetch time that is empty or cannot be read is due at once.
  const struct Case {
    const char* fetchedAt;
    std::chrono::seconds sinceNoon;
    bool due;
  } cases[] = {
      {"2026-09-30T12:00:00Z", 23h + 59min, false},
      {"2026-09-30T12:00:00Z", 24h, true},
      {"2026-09-30T12:00:00Z", 25h, true},
      {"2026-09-30T14:00:00+02:00", 23h + 59min + 59s, false},
      {"2026-09-30T14:00:00+02:00", 24h, true},
      {"", 0s, true},
      {"yesterday", 0s, true},
  };
  for (const auto& c : cases) {
    store("2026-09-30", c.fetchedAt);
    now = kNoon + c.sinceNoon;
    EXPECT_EQ(s->due(), c.due) << c.fetchedAt << " +" << c.sinceNoon.count() << "s";
  }
  // A failed read counts as due, so a broken store leads to an attempt and not to silence.
  EXPECT_TRUE(Syncer(stub.baseUrl(), std::make_unique<FailingStore>(true, false)).due());
}

// Counts onUpdated calls and lets the test wait for them.
struct Notices {
  std::mutex mu;
  std::condition_variable cv;
  int count = 0;
  std::function<void()> callback() {
    // Captures this, so the object must outlive the loop that holds the callback; the tests join
    // the loop's thread first.
    return [this] {
      std::lock_guard lock(mu);
      ++count;
      cv.notify_all();
    };
  }
  bool waitFor(int n) {
    std::unique_lock lock(mu);
    // The condition is tested before the first wait, so a notice that came earlier is not missed.
    // The result is false if fewer than n have come after 10 s.
    return cv.wait_for(lock, 10s, [&] { return count >= n; });
  }
  int seen() {
    std::lock_guard lock(mu);
    return count;
  }
};

TEST_F(SyncerTest, LoopRefreshesAtStartThenOnlyWhenATickFindsItDue) {
  serveRates("2026-09-30");
  // Ticks come every 20 ms of real time, while the clock they are judged by stands still at noon.
  auto s = syncer(2s, 20ms);
  Notices notices;
  std::stop_source quit;
  std::thread loop([&] { s->run(quit.get_token(), notices.callback()); });

  ASSERT_TRUE(notices.waitFor(1));
  // About ten ticks with a fresh snapshot: none of them asks again.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(stub.requests("/api/rates"), 1);
  EXPECT_EQ(notices.seen(), 1);

  // Exactly 24 h makes the snapshot due at the next tick. The service still sends 2026-09-30, and
  // an equal date is stored again, so a second notice follows.
  now = kNoon + 24h;
  ASSERT_TRUE(notices.waitFor(2));
  EXPECT_EQ(stub.requests("/api/rates"), 2);
  EXPECT_EQ(this->stored().FetchedAt, "2026-10-01T12:00:00Z");

  const auto asked = std::chrono::steady_clock::now();
  quit.request_stop();
  loop.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
}

TEST_F(SyncerTest, LoopNotifiesNobodyWhenNothingWasStored) {
  stub.reply("/api/rates", StubReply{503, ""});
  auto s = syncer();
  Notices notices;
  std::stop_source quit;
  std::thread loop([&] { s->run(quit.get_token(), notices.callback()); });
  // The loop has finished its first refresh once the outcome is logged.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Two lines make a finished refresh: the attempt and its outcome. The deadline keeps a loop that
  // never logs from hanging the test.
  while (log.messages().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  quit.request_stop();
  loop.join();
  // Read after the join, so no late notice can follow.
  EXPECT_EQ(notices.seen(), 0);
  EXPECT_EQ(
      log.messages(),
      (Lines{kAttempted, "operation=fx_sync outcome=failed retry=true class=http status=503"}));
}

TEST_F(SyncerTest, ARefreshWaitsForTheOneRunning) {
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-09-30"), 10s});
  auto s = syncer(10s);
  std::thread first([&] { EXPECT_TRUE(s->refresh({}).ok()); });
  ASSERT_TRUE(stub.waitForRequests("/api/rates", 1));
  std::thread second([&] { EXPECT_TRUE(s->refresh({}).ok()); });
  // Long enough for the second thread to send its request if nothing held it back.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(stub.requests("/api/rates"), 1) << "the second request must wait for the lock";
  // Ends the stub's 10 s delay, so the first refresh can finish and let the second one through.
  stub.release();
  first.join();
  second.join();
  // The second refresh does not share the first one's answer: it sends its own request once its
  // turn comes.
  EXPECT_EQ(stub.requests("/api/rates"), 2);
}

}  // namespace
}  // namespace fernbook::fxsync
