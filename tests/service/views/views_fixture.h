// Small books for the view tests, written through the repositories beside a running bridge:
// profiles in chosen base currencies, accounts of any type (archived or not), assets, and a
// rate table with round numbers, so the expected figures can be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "idgen/idgen.h"
#include "repo/accounts.h"
#include "repo/assets.h"
#include "repo/fx.h"
#include "repo/profiles.h"
#include "support/bridge_fixture.h"
#include "support/ledger_rows.h"

namespace fernbook::testing {

class ViewsTest : public ::testing::Test {
 protected:
  Bridge bridge;
  LedgerRows rows{bridge.db()};

  // Units per US dollar, as the vendor sends them.
  void rates(const std::map<std::string, double>& perDollar) {
    expectOk(repo::Fx(bridge.db()).saveSnapshot({"2025-03-01", perDollar, "2025-03-01T00:00:00Z"}),
             "save rates");
  }

  std::string profile(const std::string& name, const std::string& baseCurrency,
                      int64_t sortOrder = 0) {
    const model::Profile p{idgen::newId("ws"), name, "P", "#7a8aa8", baseCurrency, sortOrder};
    expectOk(repo::Profiles(bridge.db()).insert(p), "insert profile");
    return p.ID;
  }

  struct AccountSpec {
    std::string name = "Checking";
    std::string type = "checking";
    std::string currency = "usd";
    double startingBalance = 0;
    bool archived = false;
  };
  std::string account(const std::string& profileId, const AccountSpec& spec) {
    model::Account a;
    a.ID = idgen::newId("a");
    a.ProfileId = profileId;
    a.Name = spec.name;
    a.Type = spec.type;
    a.Currency = spec.currency;
    a.StartingBalance = spec.startingBalance;
    repo::Accounts accounts(bridge.db());
    expectOk(accounts.insert(a), "insert account");
    if (spec.archived) {
      expectOk(accounts.setArchived(a.ID, true), "archive account");
    }
    return a.ID;
  }

  std::string asset(const std::string& profileId, double value, const std::string& currency) {
    const model::Asset a{idgen::newId("as"), profileId, "Flat", value, currency, 0};
    expectOk(repo::Assets(bridge.db()).insert(a), "insert asset");
    return a.ID;
  }

  // Both legs of a transfer; the outgoing one may carry a category.
  void transfer(const std::string& from, double out, const std::string& to, double in,
                const std::string& date,
                const std::optional<std::string>& category = std::nullopt) {
    const std::string id = idgen::newId("xfer");
    rows.tx({.account = from, .amount = out, .date = date, .category = category, .transferId = id});
    rows.tx({.account = to, .amount = in, .date = date, .transferId = id});
  }

  // A split parent with its parts, each {amount, category}.
  std::string split(const std::string& account, const std::string& date,
                    const std::vector<std::pair<double, std::string>>& parts) {
    double total = 0;
    for (const auto& part : parts) {
      total += part.first;
    }
    const std::string parent =
        rows.tx({.account = account, .amount = total, .date = date, .kind = "split_parent"});
    int second = 0;
    for (const auto& [amount, category] : parts) {
      const std::string part = rows.tx(
          {.account = account,
           .amount = amount,
           .date = date,
           .category = category.empty() ? std::nullopt : std::optional<std::string>(category),
           .parent = parent});
      rows.createdAt("transactions", part, "2025-01-01 00:00:0" + std::to_string(second++));
    }
    return parent;
  }

 private:
  static void expectOk(const Result<void>& r, const char* what) {
    EXPECT_TRUE(r.ok()) << what << ": " << (r.ok() ? "" : r.error().text());
  }
};

}  // namespace fernbook::testing
