// The statement import's commit on a large ledger: a generated 100,000-row statement committed
// into a new, empty account of the busiest profile of a copy of the benchmark ledger, then
// committed again (every row a duplicate); the same rows as an OFX file and as a CAMT.053
// document likewise, each into a fresh copy. Prints the time of each, how the OFX and CAMT.053
// imports compare with the CSV one of the same round, and the peak resident memory of this
// whole process.
//   import_commit_bench LEDGER.db [ROUNDS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "csvimport/autodetect.h"
#include "csvimport/reader.h"
#include "db/database.h"
#include "idgen/idgen.h"
#include "repo/accounts.h"
#include "service/import/csv_import.h"
#include "statement_formats.h"
#include "statement_generator.h"
#include "support/import_form_defaults.h"
#include "support/temp_dir.h"

namespace {

using namespace fernbook;
namespace fs = std::filesystem;

constexpr int64_t kRows = 100000;

[[noreturn]] void fail(const std::string& what, const Error& error) {
  std::fprintf(stderr, "import_commit_bench: %s: %s\n", what.c_str(), error.text().c_str());
  std::exit(1);
}

template <typename T>
T must(Result<T> result, const std::string& what) {
  if (!result) {
    fail(what, result.error());
  }
  return std::move(*result);
}

void must(Result<void> result, const std::string& what) {
  if (!result) {
    fail(what, result.error());
  }
}

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall-clock and processor time (user and system) of the work; the host is shared, so the
// processor time shows the work's own cost when other programs make the wall clock wait.
struct Timing {
  double wall = 0;
  double processor = 0;
};

Timing timingOf(const auto& work) {
  const auto started = std::chrono::steady_clock::now();
  const double processorStart = processorSeconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
          processorSeconds() - processorStart};
}

struct Round {
  Timing first;
  Timing again;
};

struct Statement {
  const char* name;
  std::string path;
  bool needsMapping;  // a CSV file: its mapping is detected and saved first
};

Round runRound(const std::string& ledger, const Statement& statement, const fs::path& folder) {
  const fs::path copy = folder / "ledger.db";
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

  service::CsvImport import(*db, service::Env{});
  if (statement.needsMapping) {
    auto mapping =
        must(import.autodetect(statement.path, testing::importFormDefaults(account.ID)), "detect");
    must(import.saveConfig(mapping), "save mapping");
  }
  Round round;
  service::CommitResult first;
  round.first =
      timingOf([&] { first = must(import.commit(account.ID, statement.path), "commit"); });
  service::CommitResult again;
  round.again =
      timingOf([&] { again = must(import.commit(account.ID, statement.path), "commit again"); });
  if (first.Inserted != kRows || again.Skipped != kRows || again.Inserted != 0) {
    std::fprintf(stderr, "import_commit_bench: %s: unexpected counts %lld/%lld\n", statement.name,
                 static_cast<long long>(first.Inserted), static_cast<long long>(again.Skipped));
    std::exit(1);
  }
  return round;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_commit_bench LEDGER.db [ROUNDS]\n");
    return 2;
  }
  const std::string ledger = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  testing::TempDir folder;
  bench::StatementShape shape;
  shape.rows = kRows;
  const std::vector<Statement> statements = {{"CSV", folder.file("statement.csv"), true},
                                             {"OFX", folder.file("statement.ofx"), false},
                                             {"CAMT.053", folder.file("statement.xml"), false}};
  must(bench::writeStatement(statements[0].path, shape), "write statement");
  must(bench::writeStatementAs(statements[1].path, shape, bench::StatementFormat::kOfxSgml),
       "write OFX statement");
  must(bench::writeStatementAs(statements[2].path, shape, bench::StatementFormat::kCamt053),
       "write CAMT.053 statement");

  std::vector<std::vector<double>> firsts(statements.size());
  std::vector<std::vector<double>> agains(statements.size());
  std::vector<std::vector<double>> ratios(statements.size());
  for (int i = 0; i < rounds; ++i) {
    double csvFirst = 0;
    for (size_t s = 0; s < statements.size(); ++s) {
      const Round round = runRound(ledger, statements[s], folder.path());
      std::printf(
          "round %d, %s: first commit %.3f s (processor %.3f s), re-commit %.3f s (%.3f s)\n",
          i + 1, statements[s].name, round.first.wall, round.first.processor, round.again.wall,
          round.again.processor);
      if (s == 0) {
        csvFirst = round.first.wall;
      }
      firsts[s].push_back(round.first.wall);
      agains[s].push_back(round.again.wall);
      ratios[s].push_back(round.first.wall / csvFirst);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first commit of %lld rows (CSV): median %.3f s (target 1.0 s)\n",
              static_cast<long long>(kRows), median(firsts[0]));
  std::printf("re-commit (all duplicates, CSV): median %.3f s (target 0.5 s)\n", median(agains[0]));
  for (size_t s = 1; s < statements.size(); ++s) {
    std::printf(
        "%s: first commit median %.3f s, %.2fx the CSV commit of the same round (target 1.5x); "
        "re-commit median %.3f s\n",
        statements[s].name, median(firsts[s]), median(ratios[s]), median(agains[s]));
  }
  std::printf("peak resident memory: %.1f MB (target 150 MB)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
