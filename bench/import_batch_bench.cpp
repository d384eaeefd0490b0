// After a large import: a generated 100,000-row statement dated within the benchmark ledger's
// years, committed into a new account of its busiest profile (a copy of the ledger each round);
// then the transfer matcher over the import's rows against the profile, and the undo of the
// whole import. Prints the time of each and the proposals found.
//   import_batch_bench LEDGER.db [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/database.h"
#include "idgen/idgen.h"
#include "repo/accounts.h"
#include "service/import/csv_import.h"
#include "service/import/import_history.h"
#include "service/import/transfer_matching.h"
#include "statement_generator.h"
#include "support/import_form_defaults.h"
#include "support/temp_dir.h"

namespace {

using namespace fernbook;
namespace fs = std::filesystem;

// Both the size of the generated statement and the count that the commit and the undo must reach.
constexpr int64_t kRows = 100000;

template <typename T>
T must(Result<T> result, const char* what) {
  if (!result) {
    std::fprintf(stderr, "import_batch_bench: %s: %s\n", what, result.error().text().c_str());
    std::exit(1);
  }
  // The parameter is a named object, so a plain dereference would copy the value; the move hands
  // it over and also allows types that can't be copied.
  return std::move(*result);
}

// For a plain Result<void> argument this non-template overload wins over the template, whose
// dereference has no value to return.
void must(Result<void> result, const char* what) {
  if (!result) {
    std::fprintf(stderr, "import_batch_bench: %s: %s\n", what, result.error().text().c_str());
    std::exit(1);
  }
}

// The work returns nothing, so callers assign their results to captured variables. A steady clock
// keeps system time changes out of the figure.
double secondsOf(const auto& work) {
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

struct Round {
  double commit = 0;
  double matching = 0;
  double undo = 0;
  size_t proposals = 0;
  int64_t profileRows = 0;
};

// The order matters: matching needs the ImportId that the commit yields and must run while the
// imported rows still exist, so the undo comes last.
Round runRound(const std::string& ledger, const std::string& statement, const fs::path& folder) {
  const fs::path copy = folder / "ledger.db";
  // Every round uses the same file name, so overwriting discards what the previous round left
  // behind and each one starts from the untouched ledger.
  fs::copy_file(ledger, copy, fs::copy_options::overwrite_existing);
  auto db = must(db::Database::open(copy.string()), "open ledger copy");
  const std::string profile =
      must(db->queryRow("SELECT workspace_id FROM transactions GROUP BY workspace_id "
                        "ORDER BY COUNT(*) DESC LIMIT 1"),
           "busiest profile")
          .text(0);
  model::Account account;
  account.ID = idgen::newId("a");
  account.ProfileId = profile;
  account.Name = "Imported statement";
  account.Type = "checking";
  account.Currency = "eur";
  must(repo::Accounts(*db).insert(account), "create account");

  // Detecting and saving the column mapping stays outside the timed part; commit is given just the
  // account and the path.
  service::CsvImport import(*db, service::Env{});
  must(import.saveConfig(
           must(import.autodetect(statement, testing::importFormDefaults(account.ID)), "detect")),
       "save mapping");
  Round round;
  // Counted before the commit, so the figure leaves out the imported rows: a profile of 200,000 is
  // reported as 200,000, not 300,000.
  round.profileRows = must(
      db::scalarInt(*db, "SELECT COUNT(*) FROM transactions WHERE workspace_id = ?", {profile}),
      "count the profile");
  service::CommitResult committed;
  round.commit =
      secondsOf([&] { committed = must(import.commit(account.ID, statement), "commit"); });
  // A partial import would make all three times measure less work, so the run stops instead of
  // printing them.
  if (committed.Inserted != kRows) {
    std::fprintf(stderr, "import_batch_bench: inserted %lld\n",
                 static_cast<long long>(committed.Inserted));
    std::exit(1);
  }
  service::TransferMatching matching(*db, service::Env{});
  // The proposal list is a temporary inside the timed lambda, so freeing it counts towards the
  // matching time.
  round.matching = secondsOf(
      [&] { round.proposals = must(matching.forImport(committed.ImportId), "match").size(); });
  service::ImportHistory history(*db, service::Env{});
  service::UndoImportResult undone;
  round.undo = secondsOf([&] { undone = must(history.undo({committed.ImportId, {}}), "undo"); });
  if (undone.Removed != kRows) {
    std::fprintf(stderr, "import_batch_bench: removed %lld\n",
                 static_cast<long long>(undone.Removed));
    std::exit(1);
  }
  return round;
}

// Takes a copy because sorting reorders it. The list must not be empty; an even count gives the
// upper middle value, so 1, 2, 3, 4 yields 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_batch_bench LEDGER.db [ROUNDS]\n");
    return 2;
  }
  const std::string ledger = argv[1];
  // atoi gives 0 for text that isn't a number, so "abc", "0" and "-4" all run one round, which
  // also keeps the medians' lists filled.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  testing::TempDir folder;
  bench::StatementShape shape;
  shape.rows = kRows;
  shape.firstYear = 2023;  // within the ledger's years, so that there is something to match
  const std::string statement = folder.file("statement.csv");
  // Written once, so all rounds import identical rows and their times can be compared.
  must(bench::writeStatement(statement, shape), "write statement");

  std::vector<double> commits, matchings, undos;
  for (int i = 0; i < rounds; ++i) {
    const Round round = runRound(ledger, statement, folder.path());
    std::printf(
        "round %d: commit %.3f s, matching %lld new rows against the profile's %lld: %.3f s "
        "(%zu proposals), undo %.3f s\n",
        i + 1, round.commit, static_cast<long long>(kRows),
        static_cast<long long>(round.profileRows), round.matching, round.proposals, round.undo);
    commits.push_back(round.commit);
    matchings.push_back(round.matching);
    undos.push_back(round.undo);
  }
  std::printf("commit median %.3f s\n", median(commits));
  // The targets are only printed for the reader; missing one doesn't change the exit status.
  std::printf("matching median %.3f s (target 0.3 s)\n", median(matchings));
  std::printf("undo median %.3f s (target 2 s)\n", median(undos));
  return 0;
}
