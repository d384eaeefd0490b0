// Writes a large deterministic ledger into a new database file:
//   generate_ledger --out PATH [--seed N] [--transactions N]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ledger_generator.h"

namespace {

// Builds a ledger shape from pairs of flag and value, then opens a new database and has the
// generator fill it. The command line and the output path are checked before the database is
// opened, so a refused run creates nothing. The exit code is 2 for a bad command line, 1 for a
// failed run and 0 on success.
int usage() {
  std::fprintf(stderr, "usage: generate_ledger --out PATH [--seed N] [--transactions N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fernbook;
  bench::LedgerShape shape;
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--out") {
      out = value;
    } else if (flag == "--seed") {
      shape.seed = std::stoull(value);
    } else if (flag == "--transactions") {
      shape.transactions = std::stoll(value);
    } else {
      return usage();
    }
  }
  // Complete pairs plus the program name make argc odd. With "--out x --seed" argc is 4: the loop
  // stops before the lone flag, and this test rejects it.
  if (out.empty() || argc % 2 == 0) {
    return usage();
  }
  if (std::filesystem::exists(out)) {
    std::fprintf(stderr, "%s exists already\n", out.c_str());
    return 1;
  }
  auto db = db::Database::open(out);
  if (!db) {
    std::fprintf(stderr, "open %s: %s\n", out.c_str(), db.error().text().c_str());
    return 1;
  }
  auto ledger = bench::generateLedger(**db, shape);
  if (!ledger) {
    std::fprintf(stderr, "generate: %s\n", ledger.error().text().c_str());
    return 1;
  }
  std::printf("%s: %zu profiles, %zu accounts, %lld transactions (seed %llu)\n", out.c_str(),
              ledger->profiles.size(), ledger->accounts.size(),
              static_cast<long long>(ledger->transactions),
              static_cast<unsigned long long>(shape.seed));
  return 0;
}
