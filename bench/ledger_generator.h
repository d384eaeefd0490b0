// A deterministic large ledger for benchmarks: five profiles with twenty accounts in several
// currencies (one account archived), the default category tree with a few deeper levels, and
// transactions over ten years with realistic descriptions and parties, including transfers,
// split transactions, balance adjustments, imported rows awaiting review, budget rows and
// planned expenses. The same seed gives the same rows and identifiers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "db/database.h"

namespace fernbook::bench {

struct LedgerShape {
  uint64_t seed = 20240601;
  // Rows of the transactions table to write (legs and split parts count one each).
  int64_t transactions = 200000;
  int firstYear = 2016;
  int lastYear = 2025;
};

struct GeneratedAccount {
  std::string id;
  std::string profileId;
  std::string name;
  std::string currency;
};

struct GeneratedLedger {
  // In creation order; the first profile holds most of the rows.
  std::vector<std::string> profiles;
  // The first account is the busiest account of the first profile.
  std::vector<GeneratedAccount> accounts;
  // Category ids of the first profile by name.
  std::map<std::string, std::string> categories;
  int64_t transactions = 0;
};

// What the ledger spends on and earns from: per leaf category, its share of the rows, the
// descriptions and parties its rows use, and the range of their amounts.
struct Spending {
  const char* category;
  int weight;
  std::vector<const char*> descriptions;
  std::vector<const char*> parties;  // a party is left out now and then
  double low;
  double high;
};
const std::vector<Spending>& spendingPlans();

// Writes the ledger into a migrated database, in one database transaction.
Result<GeneratedLedger> generateLedger(db::Database& db, const LedgerShape& shape);

}  // namespace fernbook::bench
