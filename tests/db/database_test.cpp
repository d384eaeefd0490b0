/*
 * Exercises the database handle, its transactions and its row cursor with real statements. Each
 * test builds its own TestDb, whose settings table starts with nine rows, and the later counts
 * rest on that. An open transaction or an unfinished cursor holds the connection: using the handle
 * from the same thread meanwhile gives an error, while other threads take turns. Failures come
 * back as results carrying a kind and a text, so the tests check both what was reported and what
 * the tables hold afterwards.
 */
#include "db/database.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::TestDb;

TEST(Database, ValuesAreBoundNeverSpliced) {
  TestDb db;
  // A value shaped like SQL is stored as text and changes nothing else.
  const std::string hostile = "x'); DROP TABLE settings; --";
  // The text is bound as key and as value, and the lookup below binds it again, so it has to
  // survive both writing and matching unchanged.
  ASSERT_TRUE(db->exec("INSERT INTO settings (key, value) VALUES (?, ?)", {hostile, hostile}).ok());
  auto row = db->queryRow("SELECT value FROM settings WHERE key = ?", {hostile});
  ASSERT_TRUE(row.ok());
  EXPECT_EQ(row->text(0), hostile);
}

TEST(Database, QueryRowReportsNoRowsAsNotFound) {
  TestDb db;
  auto row = db->queryRow("SELECT value FROM settings WHERE key = ?", {"missing"});
  ASSERT_FALSE(row.ok());
  // An empty result has a kind of its own, which lets callers tell a missing row from a failing
  // store.
  EXPECT_EQ(row.error().kind(), apperror::Kind::NotFound);
}

TEST(Database, WrongArgumentCountIsAnError) {
  TestDb db;
  // SQLite treats an unbound parameter as NULL, so without a count check the missing value would
  // reach the statement as NULL.
  auto done = db->exec("INSERT INTO settings (key, value) VALUES (?, ?)", {"only-one"});
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error().text(), "sql: expected 2 arguments, got 1");
}

TEST(Database, EveryFailureOfTheStoreIsAStoreError) {
  TestDb db;
  // Committed at once and kept, so that a case below can run a statement on a transaction that is
  // already finished.
  auto finished = db->begin();
  ASSERT_TRUE(finished.ok());
  ASSERT_TRUE(finished->commit().ok());
  const struct Case {
    const char* name;
    // asStatus drops the value of a successful result, which gives the cases one common return
    // type.
    std::function<Result<void>()> run;
  } cases[] = {
      {"syntax", [&] { return db::asStatus(db->exec("INSERT INTO nowhere VALUES (1)")); }},
      {"constraint",
       [&] { return db::asStatus(db->exec("INSERT INTO accounts (id) VALUES (NULL)")); }},
      {"arguments", [&] { return db::asStatus(db->exec("SELECT ?", {})); }},
      {"finished transaction", [&] { return db::asStatus(finished->exec("SELECT 1")); }},
      {"closed",
       [&] {
         // Closes the handle that the other cases use as well, so this case has to stay last.
         db->close();
         return db::asStatus(db->exec("SELECT 1"));
       }},
  };
  for (const auto& c : cases) {
    const auto failed = c.run();
    ASSERT_FALSE(failed.ok()) << c.name;
    EXPECT_EQ(failed.error().kind(), apperror::Kind::Store)
        << c.name << ": " << failed.error().text();
  }
}

TEST(Transaction, CommitKeepsAndFailureRollsBackWithTheStepsOwnError) {
  TestDb db;
  // The step's result decides the outcome: a value commits and is handed on to the caller, an
  // error rolls back and is returned.
  auto committed = db::withTransaction(*db, [](db::Tx& tx) -> Result<int> {
    auto done = tx.exec("INSERT INTO settings (key, value) VALUES ('a', '1')");
    if (!done) {
      return done.error();
    }
    return 7;
  });
  ASSERT_TRUE(committed.ok());
  EXPECT_EQ(*committed, 7);

  const Error stepError = Error::makePublic("a split needs at least two parts");
  auto failed = db::withTransaction(*db, [&](db::Tx& tx) -> Result<void> {
    EXPECT_TRUE(tx.exec("INSERT INTO settings (key, value) VALUES ('b', '2')").ok());
    // The insert above succeeded, yet the returned error undoes it. wrap puts its context before
    // the text, giving "split: a split needs at least two parts".
    return stepError.wrap("split");
  });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().text(), "split: a split needs at least two parts");
  // Only 'a' from the committed step is left.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings WHERE key IN ('a', 'b')"), 1);
}

TEST(Transaction, DroppedWithoutCommitRollsBack) {
  TestDb db;
  {
    // The inner scope destroys the transaction before the count below, which undoes the delete and
    // frees the connection for the query.
    auto tx = db->begin();
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(tx->exec("DELETE FROM settings").ok());
  }
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings"), 9);
}

TEST(Transaction, HandleUsedInsideATransactionFailsInsteadOfHanging) {
  TestDb db;
  auto tx = db->begin();
  ASSERT_TRUE(tx.ok());
  auto direct = db->exec("DELETE FROM settings");
  ASSERT_FALSE(direct.ok());
  EXPECT_EQ(direct.error().text(), "database connection is already held by this thread");
  // The transaction has to finish before the count, which needs the connection it holds. The nine
  // rows show that the refused delete changed nothing.
  ASSERT_TRUE(tx->commit().ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings"), 9);
}

TEST(Database, ConcurrentCallersAreSerialised) {
  TestDb db;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes it while earlier threads are
    // running. It is part of the key, so no two threads insert the same one.
    threads.emplace_back([&db, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
        // Transactions and single statements from several threads interleave safely.
        auto done = db::withTransaction(*db, [&](db::Tx& tx) {
          return db::asStatus(
              tx.exec("INSERT INTO settings (key, value) VALUES (?, ?)", {key, "v"}));
        });
        EXPECT_TRUE(done.ok()) << done.error().text();
        // A single statement on the handle after the transaction has ended, so both ways of taking
        // the connection compete across the threads.
        EXPECT_TRUE(db::scalarInt(*db, "SELECT COUNT(*) FROM settings").ok());
      }
    });
  }
  // All threads must end before the count is taken and before db goes out of scope, as they hold a
  // reference to it. The expected total is 4 * 50 = 200 rows.
  for (auto& th : threads) {
    th.join();
  }
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM settings WHERE key LIKE 'k%'"), kThreads * kPerThread);
}

TEST(Database, CursorHoldsTheConnectionUntilExhausted) {
  TestDb db;
  auto rows = db->query("SELECT key FROM settings");
  ASSERT_TRUE(rows.ok());
  ASSERT_TRUE(rows->next());
  // Refused because the cursor still has rows to give.
  EXPECT_FALSE(db->exec("DELETE FROM settings").ok());
  // Reading to the end releases the connection, although rows itself is still in scope, so the
  // next delete succeeds.
  while (rows->next()) {
  }
  EXPECT_TRUE(db->exec("DELETE FROM settings WHERE key = 'theme'").ok());
}

// A statement on a closed handle returns an error with a fixed text.
TEST(Database, ClosedHandleRefusesStatements) {
  TestDb db;
  db->close();
  auto done = db->exec("SELECT 1");
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error().text(), "sql: database is closed");
}

}  // namespace
}  // namespace fernbook
