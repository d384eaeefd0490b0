// Eight clients call the bridge at once for a minute (FERNBOOK_LOAD_SECONDS to change it), a mix
// of reads and writes as pages would send them, against the sanitizer build it runs under (the
// tsan preset: `make load`). Afterwards: every client stopped within 5 seconds of the stop, every
// write that answered success is in the file with its amount, each account's balance is its
// starting balance plus what the clients wrote, and the ledger's structure holds. The call
// times' percentiles are printed. Not part of `make test`: it runs long on purpose.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "db/dbtx.h"
#include "support/bridge_fixture.h"
#include "support/ledger_invariants.h"
#include "support/onboarding.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;
constexpr int kAccounts = 4;

std::chrono::seconds loadDuration() {
  const char* given = std::getenv("FERNBOOK_LOAD_SECONDS");
  return std::chrono::seconds(given != nullptr ? std::atoi(given) : 60);
}

// What one client did and saw. Amounts are whole cents, so sums compare exactly.
struct Row {
  int64_t cents = 0;
  // Index into the test's account list, not the bridge's identifier.
  int account = 0;
};
// Written by one client thread without a lock. Until the threads are joined the test reads only
// finished, which is why that field alone is atomic.
struct ClientLog {
  std::map<std::string, Row> live;  // transaction id → its row, for the client's rows standing
  // Net cents per account index, changed only after a call has succeeded; the test adds it to the
  // balance read before the load.
  std::vector<int64_t> balanceChange = std::vector<int64_t>(kAccounts, 0);
  std::vector<double> callMillis;
  int64_t writes = 0;
  // Transfers are only counted, since the identifiers of their two rows are not kept; each one
  // also counts in writes.
  int64_t transfers = 0;
  std::vector<std::string> failures;
  std::atomic<bool> finished{false};
};

// One simulated client with its own connection, random sequence and log. It updates and deletes
// only rows it created itself, so its record of them stays exact while other clients write to the
// same accounts.
class Client {
 public:
  Client(int port, unsigned seed, const std::vector<std::string>& accounts, std::string profile,
         ClientLog& log)
      : http_("127.0.0.1", port),
        random_(seed),
        accounts_(accounts),
        profile_(std::move(profile)),
        log_(log) {
    // Longer than the 5 seconds the test waits after the stop, so a call that hangs from then on
    // shows up as a stuck client and not as a timeout.
    http_.set_read_timeout(30, 0);
    http_.set_tcp_nodelay(true);
    http_.set_keep_alive(true);
  }

  void run(const std::atomic<bool>& stop) {
    // The stop is looked at only between calls, so a call under way is finished and its effect
    // recorded. Ten failures also end the client, which then counts as finished.
    while (!stop.load() && log_.failures.size() < 10) {
      step();
    }
    log_.finished.store(true);
  }

 private:
  // One call: its result, or nothing with the failure noted.
  std::optional<Json> call(const std::string& service, const std::string& method,
                           const Json& args) {
    const auto started = Clock::now();
    auto res = http_.Post("/api/call/" + service + "/" + method,
                          {{"Authorization", std::string("Bearer ") + Bridge::kToken}}, args.dump(),
                          "application/json");
    // Taken before the outcome is examined, so failed calls are part of the percentiles too.
    log_.callMillis.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!res) {
      log_.failures.push_back(method + ": " + httplib::to_string(res.error()));
      return std::nullopt;
    }
    // With false as the last argument a malformed body gives a discarded value instead of an
    // exception. That value is not an object, so the check below notes it as a failure; value()
    // would throw on a non-object, hence the order of the conditions.
    Json body = Json::parse(res->body, nullptr, false);
    if (res->status != 200 || !body.is_object() || body.value("ok", false) != true) {
      log_.failures.push_back(method + " " + args.dump() + ": " + std::to_string(res->status) +
                              " " + res->body);
      return std::nullopt;
    }
    // A reply without a result yields a JSON null inside a filled optional, so callers testing the
    // optional still see success.
    return std::move(body["result"]);
  }

  // The distribution includes both ends, hence n - 1; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int64_t cents() { return std::uniform_int_distribution<int64_t>(-50000, 50000)(random_); }
  static double money(int64_t c) { return static_cast<double>(c) / 100.0; }

  // Needs at least one live row, because pick(0) has no valid range; the update and delete cases
  // return early when there is none.
  std::map<std::string, Row>::iterator anyLiveRow() {
    return std::next(log_.live.begin(), pick(static_cast<int>(log_.live.size())));
  }

  void step() {
    const int account = pick(kAccounts);
    const int64_t amount = cents();
    // Of ten equally likely values, 0 and 1 create, 2 updates, 3 deletes, 4 transfers and 5 to 9
    // read. Update and delete make no call while the client has no rows.
    switch (pick(10)) {
      case 0:
      case 1: {
        const auto created = call("Transactions", "Create",
                                  Json::array({{{"profile_id", profile_},
                                                {"account_id", accounts_[account]},
                                                {"date", "2026-03-14"},
                                                {"amount", money(amount)},
                                                {"description", "load"},
                                                {"party", "Shop " + std::to_string(pick(20))}}}));
        if (created) {
          // The record changes only once the bridge has confirmed the write, so the later
          // comparison holds the bridge to what it answered.
          log_.live[(*created)["id"]] = {amount, account};
          log_.balanceChange[account] += amount;
          ++log_.writes;
        }
        return;
      }
      case 2: {
        if (log_.live.empty()) {
          return;
        }
        auto it = anyLiveRow();
        if (call("Transactions", "Update",
                 Json::array({{{"id", it->first},
                               {"account_id", accounts_[account]},
                               {"date", "2026-03-15"},
                               {"amount", money(amount)},
                               {"description", "load, edited"}}}))) {
          // The row may move to another account, so its old amount is taken off the old account
          // before the row is overwritten. A row of 500 cents in account 1 changed to -200 in
          // account 3 gives -500 on account 1 and -200 on account 3.
          log_.balanceChange[it->second.account] -= it->second.cents;
          it->second = {amount, account};
          log_.balanceChange[account] += amount;
          ++log_.writes;
        }
        return;
      }
      case 3: {
        if (log_.live.empty()) {
          return;
        }
        auto it = anyLiveRow();
        if (call("Transactions", "Delete", Json::array({it->first}))) {
          // The row's account and amount must be read before the erase, which invalidates the
          // iterator.
          log_.balanceChange[it->second.account] -= it->second.cents;
          log_.live.erase(it);
          ++log_.writes;
        }
        return;
      }
      case 4: {
        // Adds 1 to 3 and wraps around, so the target is never the source: from account 3 with a
        // pick of 1, (3 + 1 + 1) % 4 gives 1.
        const int to = (account + 1 + pick(kAccounts - 1)) % kAccounts;
        // Between 1 and 50001 cents: the added cent keeps a transfer from being zero when the
        // amount drawn is 0.
        const int64_t size = std::abs(amount) + 1;
        if (call("Transactions", "CreateTransfer",
                 Json::array({{{"profile_id", profile_},
                               {"from_account_id", accounts_[account]},
                               {"to_account_id", accounts_[to]},
                               {"date", "2026-03-16"},
                               {"from_amount", money(-size)},
                               {"to_amount", money(size)},
                               {"description", "load transfer"}}}))) {
          log_.balanceChange[account] -= size;
          log_.balanceChange[to] += size;
          ++log_.transfers;
          ++log_.writes;
        }
        return;
      }
      case 5:
        // The reads drop their results; call() still records their time and any failure.
        call("Transactions", "ListByAccount", Json::array({accounts_[account], "", 50, 0}));
        return;
      case 6:
        call("Transactions", "ListParties", Json::array({profile_}));
        return;
      case 7:
        call("Categories", "ListByProfile", Json::array({profile_}));
        return;
      case 8:
        call("App", "Bootstrap", Json::array());
        return;
      default:
        call("Accounts", "ListByProfile", Json::array({profile_}));
        return;
    }
  }

  httplib::Client http_;
  std::mt19937 random_;
  // Refers to the test's own list, which is complete before the first thread starts and is only
  // read after that.
  const std::vector<std::string>& accounts_;
  std::string profile_;
  ClientLog& log_;
};

// Nearest-rank percentile, sorting its own copy. For five values and p = 0.50, ceil(2.5) - 1 picks
// index 2, the middle one; p = 1.0 picks the largest. The clamp keeps the index inside the list if
// rounding goes past its end.
double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) {
    return 0;
  }
  std::sort(sorted.begin(), sorted.end());
  const auto at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

// Rounds rather than truncates, since most cent amounts have no exact double: 1.15 * 100.0 comes
// out just under 115, and a cast would give 114.
int64_t toCents(double amount) {
  return std::llround(amount * 100.0);
}

TEST(BridgeLoad, EightClientsReadAndWriteWithoutLossOrDeadlock) {
  Bridge bridge;
  const auto onboarded = testing::onboard(bridge);
  ASSERT_FALSE(onboarded.profile.empty());
  std::vector<std::string> accounts = {onboarded.account};
  while (accounts.size() < kAccounts) {
    const Json account =
        bridge.ok("Accounts", "Create",
                  Json::array({{{"profile_id", onboarded.profile},
                                {"name", "Account " + std::to_string(accounts.size())},
                                {"type", "checking"},
                                {"currency", "usd"},
                                {"starting_balance", 100.25}}}));
    ASSERT_TRUE(account.is_object());
    accounts.push_back(account["id"]);
  }
  // Read before any client starts, so these balances already hold whatever onboarding and the
  // starting balances put there.
  std::vector<int64_t> before;
  for (const auto& id : accounts) {
    before.push_back(toCents(bridge.ok("Accounts", "Get", Json::array({id}))["balance"]));
  }

  // Given its full size at once: the atomic makes a log impossible to move or copy, and the
  // threads keep references to the elements.
  std::vector<ClientLog> logs(kClients);
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // The index is captured by value because the loop variable changes while the threads start. It
    // also sets the seed, so each client draws from its own repeatable sequence.
    threads.emplace_back([&, i] {
      Client client(bridge.port(), 1000u + static_cast<unsigned>(i), accounts, onboarded.profile,
                    logs[i]);
      client.run(stop);
    });
  }
  std::this_thread::sleep_for(loadDuration());
  stop.store(true);
  const auto stopped = Clock::now();
  const auto allFinished = [&] {
    return std::all_of(logs.begin(), logs.end(),
                       [](const ClientLog& l) { return l.finished.load(); });
  };
  // Polls instead of joining, because a join on a stuck client would block forever.
  while (!allFinished() && Clock::now() - stopped < 5s) {
    std::this_thread::sleep_for(10ms);
  }
  if (!allFinished()) {
    // A client stuck in a call: nothing can be joined or checked; end here.
    ADD_FAILURE() << "a client did not finish within 5 s of the stop (deadlock?)";
    // _Exit neither flushes streams nor runs destructors, so the failure text has to be flushed
    // first. Returning normally would destroy threads that are still joinable, which ends in
    // std::terminate.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  for (auto& t : threads) {
    t.join();
  }

  std::vector<double> millis;
  int64_t writes = 0;
  int64_t transfers = 0;
  std::map<std::string, Row> live;
  // Starts from the balances before the load; the loop below adds the changes of every client to
  // it.
  std::vector<int64_t> expected = before;
  for (const auto& log : logs) {
    for (const auto& failure : log.failures) {
      ADD_FAILURE() << failure;
    }
    millis.insert(millis.end(), log.callMillis.begin(), log.callMillis.end());
    writes += log.writes;
    transfers += log.transfers;
    live.insert(log.live.begin(), log.live.end());
    for (int a = 0; a < kAccounts; ++a) {
      expected[a] += log.balanceChange[a];
    }
  }

  // The rows are the clients' own plus two legs per transfer: none lost, none left over.
  const auto rows = db::scalarInt(bridge.db(), "SELECT COUNT(*) FROM transactions");
  ASSERT_TRUE(rows) << rows.error().text();
  EXPECT_EQ(*rows, static_cast<int64_t>(live.size()) + 2 * transfers);
  // Every row a client still holds is stored with its amount and account.
  for (const auto& [id, row] : live) {
    const Json stored = bridge.ok("Transactions", "Get", Json::array({id}));
    ASSERT_TRUE(stored.is_object()) << id;
    EXPECT_EQ(toCents(stored["amount"]), row.cents) << id;
    EXPECT_EQ(stored["account_id"], accounts[row.account]) << id;
  }
  // Clients share the accounts, so an update lost between two of them would show here even when
  // each row is stored correctly.
  for (int a = 0; a < kAccounts; ++a) {
    EXPECT_EQ(toCents(bridge.ok("Accounts", "Get", Json::array({accounts[a]}))["balance"]),
              expected[a])
        << accounts[a];
  }
  EXPECT_EQ(testing::ledgerViolations(bridge.db()), std::vector<std::string>{});

  std::printf(
      "bridge load: %d clients, %lld s, %zu calls (%lld writes), call time p50 %.2f ms, "
      "p99 %.2f ms, max %.2f ms\n",
      kClients, static_cast<long long>(loadDuration().count()), millis.size(),
      static_cast<long long>(writes), percentile(millis, 0.50), percentile(millis, 0.99),
      percentile(millis, 1.0));
}

}  // namespace
}  // namespace fernbook
