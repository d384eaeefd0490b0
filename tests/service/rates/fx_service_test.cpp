/*
 * Checks the exchange rate service from the built-in seed rates to rates fetched from a stub
 * server, mostly through the bridge that the page calls. Most tests build a fresh `Bridge`, call
 * operations of "Fx" by name and compare the JSON. Without a stored snapshot the seed is in force,
 * and a successful fetch replaces it. Fetching needs a synchroniser, which a plain `Bridge` lacks:
 * one test hands it over before startup to run the background loop, another passes it straight to
 * `Fx` for a manual refresh.
 */
#include <gtest/gtest.h>

#include <regex>

#include "bridge/format_for_frontend.h"
#include "fxsync/seed.h"
#include "repo/fx.h"
#include "repo/settings.h"
#include "service/rates/fx.h"
#include "support/bridge_fixture.h"
#include "support/test_db.h"
#include "support/vendor_stub.h"

namespace fernbook::service {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::StubReply;
using testing::VendorStub;
using Json = model::Json;

// A failed ASSERT leaves only this helper, not the calling test. It skips the remaining
// statements, and the test goes on with the failure recorded.
void run(db::Database& db, const std::vector<std::string>& statements) {
  for (const auto& sql : statements) {
    ASSERT_TRUE(db.exec(sql).ok()) << sql;
  }
}

// One profile in usd with accounts in eur and in a code no rate table knows, and an asset in usd.
void seedLedger(db::Database& db) {
  // The workspace is inserted first because the accounts and the asset refer to it.
  run(db,
      {"INSERT INTO workspaces (id, name, initials, color, base_currency) "
       "VALUES ('w1', 'Home', 'H', '#fff', 'usd')",
       "INSERT INTO accounts (id, workspace_id, name, type, currency) VALUES "
       "('a1', 'w1', 'Cash', 'cash', 'eur'), ('a2', 'w1', 'Odd', 'cash', 'xyz')",
       "INSERT INTO assets (id, workspace_id, name, currency) VALUES ('s1', 'w1', 'Car', 'usd')"});
}

// The syncer owns its store, but the store works on the caller's database, which must outlive it.
std::unique_ptr<fxsync::Syncer> syncerFor(db::Database& db, const VendorStub& stub) {
  return std::make_unique<fxsync::Syncer>(
      stub.baseUrl(), std::make_unique<fxsync::DatabaseStore>(db), httpclient::Client(2s));
}

TEST(FxService, SeedIsInForceOnANewDatabase) {
  Bridge bridge;
  EXPECT_EQ(bridge.ok("Fx", "Status"),
            Json::parse(R"({"date":"2026-09-29","fetched_at":"","in_use":[],"missing":[]})"));
  const Json values = bridge.ok("Fx", "LatestAll");
  EXPECT_EQ(values.size(), 339u);
  EXPECT_EQ(values["usd"], 1.0);
  // The seed counts units per dollar, while the page gets the value of one unit in the base
  // currency: 0.88022588 euros per dollar make one euro worth about 1.136 dollars.
  EXPECT_DOUBLE_EQ(values["eur"].get<double>(), 1 / 0.88022588);
}

TEST(FxService, StatusListsCurrenciesInUseAndThoseWithoutRate) {
  Bridge bridge;
  seedLedger(bridge.db());
  // The asset's usd is not listed because it is the base currency. Once the base becomes xyz
  // below, usd appears and xyz drops out.
  EXPECT_EQ(bridge.ok("Fx", "Status"),
            Json::parse(R"({"date":"2026-09-29","fetched_at":"","in_use":["eur","xyz"],)"
                        R"("missing":["xyz"]})"));

  // A base currency without a rate: nothing converts, everything in use is missing.
  EXPECT_EQ(bridge.ok("Fx", "SetBaseCurrency", Json::array({"XYZ"})), nullptr);
  EXPECT_EQ(*repo::Settings(bridge.db()).get("base_currency"), "xyz");
  EXPECT_EQ(bridge.ok("Fx", "Status"),
            Json::parse(R"({"date":"2026-09-29","fetched_at":"","in_use":["eur","usd"],)"
                        R"("missing":["eur","usd"]})"));
  EXPECT_EQ(bridge.ok("Fx", "LatestAll"), Json::parse(R"({"xyz":1.0})"));
}

TEST(FxService, SetBaseCurrencyStoresLowerCase) {
  Bridge bridge;
  bridge.ok("Fx", "SetBaseCurrency", Json::array({"CHF"}));
  EXPECT_EQ(*repo::Settings(bridge.db()).get("base_currency"), "chf");
  // With chf as the base, one dollar is worth as many francs as the seed lists per dollar, so no
  // inversion is needed here.
  EXPECT_DOUBLE_EQ(bridge.ok("Fx", "LatestAll")["usd"].get<double>(),
                   fxsync::seed().Rates.at("chf"));
}

TEST(FxService, AnUndecodableStoredSnapshotFailsUntilReplaced) {
  Bridge bridge;
  // The rates text breaks off after the colon and is not valid JSON. The service must report that
  // and not quietly fall back to the seed.
  run(bridge.db(), {"INSERT INTO fx_snapshot (id, date, rates, fetched_at) "
                    "VALUES (1, '2026-09-29', '{\"eur\":', '')"});
  for (const char* op : {"Status", "LatestAll", "Refresh"}) {
    EXPECT_EQ(bridge.fails("Fx", op), bridge::kGenericMessage) << op;
  }
}

TEST(FxService, RefreshWithoutSynchroniserAsksNobody) {
  VendorStub stub;
  // The stub offers a newer date, so a request made by mistake would show both in the date and in
  // the request count.
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01")});
  testing::ScopedEnv api("FERNBOOK_API", stub.baseUrl());
  Bridge bridge;  // built like the demo profile: no synchroniser
  EXPECT_EQ(bridge.ok("Fx", "Refresh")["date"], "2026-09-29");
  EXPECT_EQ(stub.requests("/api/rates"), 0);
}

TEST(FxService, LoopReplacesTheSeedAndTellsThePageOnce) {
  VendorStub stub;
  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01")});
  Bridge bridge;
  // Subscribing before startup ensures that the event of the first fetch cannot be missed.
  auto events = bridge.host().hub().subscribe();
  bridge.startup().setFxSyncer(syncerFor(bridge.db(), stub));
  bridge.startup().startup(bridge.host().context());

  bridge::Event event;
  ASSERT_EQ(events->next(10s, event), bridge::EventHub::Subscription::Wait::Event);
  EXPECT_EQ(event.name, "fx:updated");
  // The event carries no rates; it only tells the page to ask again.
  EXPECT_EQ(event.data, "null");
  // A further 300 ms without an event shows that a single update is announced once.
  EXPECT_EQ(events->next(300ms, event), bridge::EventHub::Subscription::Wait::Idle);

  const Json status = bridge.ok("Fx", "Status");
  EXPECT_EQ(status["date"], "2026-10-01");
  EXPECT_TRUE(std::regex_match(status["fetched_at"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
      << status;
  EXPECT_EQ(bridge.ok("Fx", "LatestAll")["eur"], 1 / 0.9);
  EXPECT_EQ(stub.requests("/api/rates"), 1);
}

// Records every event; a manual refresh must not send any.
class RecordingEvents : public Events {
 public:
  void emit(std::string_view name, const model::Json&) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

TEST(FxService, ManualRefreshStoresWithoutEventAndReportsFailures) {
  VendorStub stub;
  testing::TestDb db;
  auto syncer = syncerFor(*db, stub);
  RecordingEvents events;
  auto ctx = std::make_shared<Context>();
  ctx->events = &events;
  // `Fx` gets plain pointers to the syncer and, through the context, to the events, so both are
  // declared before it and destroyed after it.
  Fx fx(*db, {.ctx = [ctx] { return ctx; }}, syncer.get());

  stub.reply("/api/rates", StubReply{503, ""});
  auto failed = fx.refresh();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(bridge::formatForFrontend(failed.error()), bridge::kGenericMessage);
  // After the 503 the seed is still in force, so a failed refresh costs no usable rates.
  EXPECT_EQ(fx.status()->Date, "2026-09-29");

  stub.reply("/api/rates", StubReply{200, VendorStub::ratesBody("2026-10-01")});
  auto refreshed = fx.refresh();
  ASSERT_TRUE(refreshed.ok()) << refreshed.error().text();
  EXPECT_EQ(refreshed->Date, "2026-10-01");
  EXPECT_FALSE(refreshed->FetchedAt.empty());
  EXPECT_TRUE(events.names.empty());
}

}  // namespace
}  // namespace fernbook::service
