// The undo history against a model on a generated ledger: random writes of every kind, undos,
// redos and new writes interleaved, the book after each compared with the model's list of the
// books that came before (a dump of every table of the book); derived figures and searches
// checked against the plain computation as it goes; and undoing everything brings back the
// start, redoing everything the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "repo/book_tables.h"
#include "support/derived_structures.h"
#include "support/random_writes.h"
#include "support/table_dump.h"

namespace fernbook {
namespace {

using Json = model::Json;
using testing::Bridge;

std::string dumpBook(db::DBTX& db) {
  return testing::dumpTables(db, {repo::kBookTables.begin(), repo::kBookTables.end()});
}

// The lines of one dump missing from the other, each way: a whole dump is too long to read.
std::string difference(const std::string& is, const std::string& expected) {
  auto lines = [](const std::string& text) {
    std::multiset<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      out.insert(line);
    }
    return out;
  };
  const auto a = lines(is);
  const auto b = lines(expected);
  std::vector<std::string> extra, missing;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(extra));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(missing));
  return "rows there but not expected: " + ::testing::PrintToString(extra) +
         "\nrows expected but missing: " + ::testing::PrintToString(missing);
}

// What the history should hold: the book after each step, and where the page stands in them.
struct Model {
  std::vector<std::string> books;  // books[0]: before the first step
  size_t at = 0;

  void wrote(std::string book) {
    books.resize(at + 1);
    books.push_back(std::move(book));
    ++at;
  }
};

TEST(HistoryModel, InterleavedWritesUndosAndRedosFollowTheModel) {
  for (const uint64_t seed : {21U, 22U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::TempDir dir;
    Bridge bridge(testing::generatedLedger(dir, seed, 300));
    testing::RandomWrites writes(bridge, seed);
    std::mt19937_64 random(seed);
    Model model{{dumpBook(bridge.db())}};
    // Each call that changed the book is a step.
    writes.afterEachCall = [&] {
      std::string book = dumpBook(bridge.db());
      if (book != model.books[model.at]) {
        model.wrote(std::move(book));
      }
    };
    for (int i = 0; i < 150; ++i) {
      const int pick = std::uniform_int_distribution<int>(0, 9)(random);
      std::string last = pick < 5 ? "write" : pick < 8 ? "undo" : "redo";
      if (pick < 5) {
        writes.anyWrite();
      } else if (pick < 8) {
        const auto reply = bridge.call("History", "Undo", Json::array());
        ASSERT_EQ(reply.body["ok"], model.at > 0) << "at " << i << ": " << reply.text;
        if (model.at > 0) {
          --model.at;
        }
      } else {
        const auto reply = bridge.call("History", "Redo", Json::array());
        ASSERT_EQ(reply.body["ok"], model.at + 1 < model.books.size())
            << "at " << i << ": " << reply.text;
        if (model.at + 1 < model.books.size()) {
          ++model.at;
        }
      }
      const std::string book = dumpBook(bridge.db());
      ASSERT_TRUE(book == model.books[model.at]) << "after call " << i << " (" << last << ")\n"
                                                 << difference(book, model.books[model.at]);
      if (i % 25 == 24) {
        EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>())
            << "after call " << i;
      }
    }
    // Everything undone, then everything made again.
    while (model.at > 0) {
      ASSERT_EQ(bridge.call("History", "Undo", Json::array()).body["ok"], true);
      --model.at;
    }
    EXPECT_EQ(dumpBook(bridge.db()), model.books.front());
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    while (model.at + 1 < model.books.size()) {
      ASSERT_EQ(bridge.call("History", "Redo", Json::array()).body["ok"], true);
      ++model.at;
    }
    EXPECT_EQ(dumpBook(bridge.db()), model.books.back());
    EXPECT_EQ(testing::checkDerivedStructures(bridge.db()), std::vector<std::string>());
    EXPECT_EQ(bridge.fails("History", "Redo"), "There is nothing to redo.");
  }
}

}  // namespace
}  // namespace fernbook
