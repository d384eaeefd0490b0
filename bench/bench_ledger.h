// The generated ledger of 200,000 transactions that the benchmark programs share: generated once
// per process into a temporary folder, or opened from FERNBOOK_BENCH_DB when that names a file
// made by generate_ledger. Benchmarks that write undo their writes, so the file can be reused.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "ledger_generator.h"
#include "support/temp_dir.h"

namespace fernbook {

struct Ledger {
  testing::TempDir dir;
  std::unique_ptr<db::Database> db;
  std::string path;  // the database file, for a second connection (the bridge's)
  std::string profile;
  std::string account;
  // Leaf categories of the first profile by name.
  std::map<std::string, std::string> leaves;
};

inline Ledger& ledger() {
  static Ledger* shared = [] {
    auto* l = new Ledger;
    const char* existing = std::getenv("FERNBOOK_BENCH_DB");
    const std::string path = existing != nullptr ? existing : l->dir.file("ledger.db");
    auto opened = db::Database::open(path);
    if (!opened) {
      std::fprintf(stderr, "open %s: %s\n", path.c_str(), opened.error().text().c_str());
      std::exit(1);
    }
    l->db = std::move(*opened);
    l->path = path;
    if (existing != nullptr) {
      // The generator's first profile, its busiest account and its categories.
      auto q = [&](const char* sql) {
        auto row = l->db->queryRow(sql);
        return row ? row->text(0) : std::string();
      };
      l->profile = q("SELECT id FROM workspaces ORDER BY id LIMIT 1");
      l->account =
          q("SELECT account_id FROM transactions GROUP BY account_id "
            "ORDER BY COUNT(*) DESC LIMIT 1");
      auto rows =
          l->db->query("SELECT name, id FROM categories WHERE workspace_id = ?", {l->profile});
      while (rows && rows->next()) {
        l->leaves[rows->text(0)] = rows->text(1);
      }
      return l;
    }
    auto generated = bench::generateLedger(*l->db, bench::LedgerShape{});
    if (!generated) {
      std::fprintf(stderr, "generate: %s\n", generated.error().text().c_str());
      std::exit(1);
    }
    l->profile = generated->profiles.front();
    l->account = generated->accounts.front().id;
    l->leaves = generated->categories;
    return l;
  }();
  return *shared;
}

}  // namespace fernbook
