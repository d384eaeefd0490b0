// The commit's category suggestion served from memory against the repository's suggestion asked
// for every row, on a generated history full of ties: same dates, the commit's own creation
// time, parties differing in case, rows added by the commit itself. Both run on the same
// database, each in a transaction that is rolled back afterwards.
#include "service/import/statement_commit.h"

#include <gtest/gtest.h>

#include <random>

#include "db/database.h"
#include "repo/transactions.h"
#include "suggestion/category_pick.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"
#include "text/trim.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

constexpr const char* kCommitTime = "2024-06-01 12:00:00";

// Records what a suggestion source answered, in order.
class Logged : public service::CommitSuggestions {
 public:
  explicit Logged(service::CommitSuggestions& inner) : inner_(inner) {}
  std::optional<std::string> suggest(const std::string& party,
                                     const std::string& description) override {
    auto answer = inner_.suggest(party, description);
    log.push_back(party + " / " + description + " -> " + answer.value_or("(none)"));
    return answer;
  }
  void inserted(const model::Transaction& t) override { inner_.inserted(t); }
  std::vector<std::string> log;

 private:
  service::CommitSuggestions& inner_;
};

// The suggestion as the Transactions service gives it, asked anew for every row: the party's
// history read by the repository, then the picking rule.
class PerRowQuery : public service::CommitSuggestions {
 public:
  PerRowQuery(db::DBTX& q, std::string profileId) : q_(q), profileId_(std::move(profileId)) {}
  std::optional<std::string> suggest(const std::string& party,
                                     const std::string& description) override {
    const std::string_view trimmed = text::trimUnicodeSpace(party);
    if (trimmed.empty()) {
      return std::nullopt;
    }
    auto history = repo::Transactions(q_).partyHistory(profileId_, trimmed);
    EXPECT_TRUE(history.ok());
    return history.ok() ? suggestion::pickCategory(*history, description) : std::nullopt;
  }
  void inserted(const model::Transaction&) override {}

 private:
  db::DBTX& q_;
  std::string profileId_;
};

TEST(StatementCommitSuggestion, FromMemoryEqualsTheQueryForEveryRow) {
  TestDb db;
  LedgerRows rows(*db);
  std::mt19937 rng(11);
  const auto pick = [&](const auto& pool) { return pool[rng() % std::size(pool)]; };
  const std::string profile = rows.profile();
  const std::string history = rows.account(profile, "History");
  const std::string imported = rows.account(profile, "Imported");
  std::vector<std::string> categories;
  for (const char* name : {"Groceries", "Coffee", "Fuel", "Dining", "Gifts"}) {
    categories.push_back(rows.category(profile, name));
  }
  const char* parties[] = {"Lidl", "LIDL", "lidl ", "Café Nord", "CAFÉ NORD", "Shell", "Anna"};
  const char* words[] = {"weekly", "shop", "coffee", "cake", "fuel",
                         "gift",   "4711", "ref9",   "Nord", "shop!"};
  const char* dates[] = {"2024-05-30", "2024-05-31", "2024-06-01"};
  const char* created[] = {"2024-01-01 00:00:00", "2024-06-01 11:59:59", kCommitTime,
                           "2024-06-01 12:00:01"};
  const auto description = [&] {
    std::string text = pick(words);
    for (size_t n = rng() % 3; n > 0; --n) {
      text += std::string(" ") + pick(words);
    }
    return text;
  };
  for (int i = 0; i < 1500; ++i) {
    // Most parties lean to one category, with exceptions, so every step of the rule is used.
    const size_t partyIndex = rng() % std::size(parties);
    const std::string& category =
        categories[rng() % 4 == 0 ? rng() % categories.size() : partyIndex % categories.size()];
    const std::string id = rows.tx({.account = history,
                                    .amount = -1,
                                    .date = pick(dates),
                                    .description = description(),
                                    .category = category,
                                    .party = parties[partyIndex]});
    rows.createdAt("transactions", id, pick(created));
  }

  csvimport::CsvRecords file;
  for (int i = 0; i < 800; ++i) {
    const bool blankParty = rng() % 10 == 0;
    file.records.push_back({pick(dates), description(),
                            std::to_string(-1 - static_cast<int>(rng() % 40)),
                            blankParty ? " " : pick(parties)});
    file.lines.push_back(i + 1);
  }
  model::ImportConfig config;
  config.DateFormat = "yyyy-mm-dd";
  config.StartAtRow = 1;
  config.ColDate = 1;
  config.ColDescription = 2;
  config.ColAmount = 3;
  config.ColParty = 4;

  const auto run = [&](auto makeSuggestions) {
    auto tx = db->begin();
    EXPECT_TRUE(tx.ok());
    auto inner = makeSuggestions(*tx);
    Logged logged(inner);
    const auto outcome = service::commitStatementRows(
        *tx, {profile, imported, config, file, csvimport::TwoDigitYears(2025), kCommitTime, "si_1"},
        logged, [](int64_t, int64_t) {});
    EXPECT_FALSE(outcome.stoppedBy.has_value());
    EXPECT_TRUE(tx->rollback().ok());
    return std::pair{logged.log, outcome.result.Inserted};
  };
  const auto [fromMemory, insertedFromMemory] =
      run([&](db::DBTX& q) { return service::RememberedSuggestions(q, profile, kCommitTime); });
  const auto [perRow, insertedPerRow] = run([&](db::DBTX& q) { return PerRowQuery(q, profile); });

  EXPECT_EQ(insertedFromMemory, insertedPerRow);
  ASSERT_EQ(fromMemory.size(), perRow.size());
  for (size_t i = 0; i < perRow.size(); ++i) {
    ASSERT_EQ(fromMemory[i], perRow[i]) << "row " << i;
  }
  // The history gave real answers, of several categories.
  std::set<std::string> answers;
  for (const auto& line : perRow) {
    answers.insert(line.substr(line.find(" -> ")));
  }
  EXPECT_GE(answers.size(), 5u);
  EXPECT_GT(perRow.size(), 700u);
}

}  // namespace
}  // namespace fernbook
