// The statement import's commit on a large ledger: a generated statement of 10,000, 50,000 and
// 100,000 rows committed into a new, empty account of the busiest profile of a copy of the
// benchmark ledger, then committed again (every row a duplicate); the same rows as an OFX file
// and as a CAMT.053 document likewise, each into a fresh copy. Prints the time of each, how the
// OFX and CAMT.053 imports compare with the CSV one of the same round and size, the time per
// 1,000 rows at each size (equal when the time grows linearly), and the peak resident memory of
// the import of each format (the largest during any of its commits).
//   import_commit_bench LEDGER.db [ROUNDS]
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

constexpr int64_t kRows = 100000;  // the size the targets are for
constexpr std::array<int64_t, 3> kSizes{10000, 50000, kRows};

// Must not return: the callers below use the result's value right after their check.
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

// Result<void> has no value to move out, so this overload only checks. It is preferred to the
// template for such results.
void must(Result<void> result, const std::string& what) {
  if (!result) {
    fail(what, result.error());
  }
}

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    // Joins whole seconds and microseconds: 2 s and 500000 µs give 2.5.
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
  // Braces evaluate from left to right, so the wall clock is read before the processor time is
  // queried.
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
          processorSeconds() - processorStart};
}

// The second timing depends on the first: its rows are duplicates only because the first commit
// stored them in the same account.
struct Round {
  Timing first;
  Timing again;
};

struct Statement {
  const char* name;
  std::string path;
  bool needsMapping;  // a CSV file: its mapping is detected and saved first
  int64_t rows = 0;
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
  if (first.Inserted != statement.rows || again.Skipped != statement.rows || again.Inserted != 0) {
    std::fprintf(stderr, "import_commit_bench: %s: unexpected counts %lld/%lld\n", statement.name,
                 static_cast<long long>(first.Inserted), static_cast<long long>(again.Skipped));
    std::exit(1);
  }
  return round;
}

// Starts the process's peak resident memory over from what it holds now, with the freed heap
// given back first, so that each import's peak is its own.
void resetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The process's peak resident memory since the last reset, in MB.
double peakMemoryMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) {
      return std::stod(line.substr(6)) / 1024.0;
    }
  }
  return 0;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with an
// even count the upper middle value is returned, for example the third smallest of four.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One statement of each format for each size, written into the folder.
std::vector<std::vector<Statement>> writeStatements(const testing::TempDir& folder) {
  std::vector<std::vector<Statement>> bySize;
  for (const int64_t rows : kSizes) {
    const std::string stem = "statement-" + std::to_string(rows);
    std::vector<Statement> statements = {{"CSV", folder.file(stem + ".csv"), true, rows},
                                         {"OFX", folder.file(stem + ".ofx"), false, rows},
                                         {"CAMT.053", folder.file(stem + ".xml"), false, rows}};
    bench::StatementShape shape;
    shape.rows = rows;
    must(bench::writeStatement(statements[0].path, shape), "write statement");
    must(bench::writeStatementAs(statements[1].path, shape, bench::StatementFormat::kOfxSgml),
         "write OFX statement");
    must(bench::writeStatementAs(statements[2].path, shape, bench::StatementFormat::kCamt053),
         "write CAMT.053 statement");
    bySize.push_back(std::move(statements));
  }
  return bySize;
}

// The medians of one format at one size over the rounds.
struct Medians {
  std::vector<double> firsts;
  std::vector<double> agains;
  std::vector<double> ratios;  // to the CSV commit of the same round and size
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_commit_bench LEDGER.db [ROUNDS]\n");
    return 2;
  }
  const std::string ledger = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  testing::TempDir folder;
  const auto bySize = writeStatements(folder);
  const size_t formats = bySize.front().size();

  std::vector<std::vector<Medians>> runs(bySize.size(), std::vector<Medians>(formats));
  std::vector<double> peaks(formats, 0.0);
  for (int i = 0; i < rounds; ++i) {
    for (size_t z = 0; z < bySize.size(); ++z) {
      double csvFirst = 0;
      for (size_t s = 0; s < formats; ++s) {
        const Statement& statement = bySize[z][s];
        resetPeakMemory();
        const Round round = runRound(ledger, statement, folder.path());
        peaks[s] = std::max(peaks[s], peakMemoryMb());
        std::printf(
            "round %d, %lld rows, %s: first commit %.3f s (processor %.3f s), re-commit %.3f s "
            "(%.3f s)\n",
            i + 1, static_cast<long long>(statement.rows), statement.name, round.first.wall,
            round.first.processor, round.again.wall, round.again.processor);
        if (s == 0) {
          csvFirst = round.first.wall;
        }
        runs[z][s].firsts.push_back(round.first.wall);
        runs[z][s].agains.push_back(round.again.wall);
        runs[z][s].ratios.push_back(round.first.wall / csvFirst);
      }
    }
  }
  const std::vector<Medians>& largest = runs.back();
  std::printf("first commit of %lld rows (CSV): median %.3f s (target 1.0 s)\n",
              static_cast<long long>(kRows), median(largest[0].firsts));
  std::printf("re-commit (all duplicates, CSV): median %.3f s (target 0.5 s)\n",
              median(largest[0].agains));
  for (size_t s = 1; s < formats; ++s) {
    std::printf(
        "%s: first commit median %.3f s, %.2fx the CSV commit of the same round (target 1.5x); "
        "re-commit median %.3f s\n",
        bySize.back()[s].name, median(largest[s].firsts), median(largest[s].ratios),
        median(largest[s].agains));
  }
  // Linear growth: the time per 1,000 rows stays the same from the smallest size to the largest.
  for (size_t s = 0; s < formats; ++s) {
    std::printf("%s first commit per 1,000 rows:", bySize.front()[s].name);
    for (size_t z = 0; z < bySize.size(); ++z) {
      std::printf("%s%lld rows %.1f ms (%.2fx the CSV commit)", z == 0 ? " " : ", ",
                  static_cast<long long>(kSizes[z]),
                  median(runs[z][s].firsts) * 1000.0 / (static_cast<double>(kSizes[z]) / 1000.0),
                  median(runs[z][s].ratios));
    }
    std::printf("\n");
  }
  std::printf("peak resident memory: CSV import %.1f MB (target 150 MB)", peaks[0]);
  for (size_t s = 1; s < formats; ++s) {
    std::printf(", %s import %.1f MB", bySize.front()[s].name, peaks[s]);
  }
  std::printf("\n");
  return 0;
}
