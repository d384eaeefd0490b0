// A new database file per test, migrated by the real migration runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "db/database.h"
#include "support/temp_dir.h"

namespace fernbook::testing {

class TestDb {
 public:
  TestDb() {
    auto opened = db::Database::open(dir_.file("fernbook.db"));
    if (!opened) {
      ADD_FAILURE() << "open test database: " << opened.error().text();
      return;
    }
    db_ = std::move(*opened);
  }

  db::Database& operator*() { return *db_; }
  db::Database* operator->() { return db_.get(); }
  db::Database& get() { return *db_; }
  [[nodiscard]] std::string path() const { return dir_.file("fernbook.db"); }
  [[nodiscard]] const TempDir& dir() const { return dir_; }

  // The first column of a one-row query as an integer (test assertions on table contents).
  int64_t count(const std::string& sql, const db::Args& args = {}) {
    auto value = db::scalarInt(*db_, sql, args);
    EXPECT_TRUE(value.ok()) << sql << ": " << (value.ok() ? "" : value.error().text());
    return value.ok() ? *value : -1;
  }

 private:
  TempDir dir_;
  std::unique_ptr<db::Database> db_;
};

}  // namespace fernbook::testing
