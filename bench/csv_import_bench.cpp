// Statement import over a generated 100,000-row bank statement: format detection (read, decode,
// detect), the preview of the detected mapping (the first rows shown, every row counted), and
// reading with every row parsed as the commit does before it writes.
#include <benchmark/benchmark.h>

#include "csvimport/autodetect.h"
#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "service/import/import_preview.h"
#include "statement_generator.h"
#include "support/import_form_defaults.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

constexpr int64_t kRows = 100000;
constexpr csvimport::TwoDigitYears kYears(2025);

// The statement, written once per run.
const std::string& statementPath() {
  // Static like the path, and declared first because the initialiser below puts the file in this
  // folder.
  static testing::TempDir dir;
  static const std::string path = [] {
    const std::string file = dir.file("statement.csv");
    bench::StatementShape shape;
    shape.rows = kRows;
    auto written = bench::writeStatement(file, shape);
    if (!written) {
      std::fprintf(stderr, "%s\n", written.error().text().c_str());
      std::abort();
    }
    return file;
  }();
  return path;
}

void ImportDetect(benchmark::State& state) {
  const std::string& path = statementPath();
  for (auto _ : state) {
    auto text = csvimport::readCsvText(path);
    auto mapping = csvimport::autodetect(*text, testing::importFormDefaults("a_bench"), kYears);
    if (!mapping || mapping->ColExpense != 4 || mapping->ColIncome != 5) {
      state.SkipWithError("unexpected mapping");
    }
    benchmark::DoNotOptimize(mapping);
  }
}
BENCHMARK(ImportDetect)->Unit(benchmark::kMillisecond);

void ImportPreview(benchmark::State& state) {
  const std::string& path = statementPath();
  const auto mapping = csvimport::autodetect(*csvimport::readCsvText(path),
                                             testing::importFormDefaults("a_bench"), kYears);
  for (auto _ : state) {
    auto read = csvimport::readCsv(path, mapping->Delimiter, 0);
    auto preview = service::buildPreview(read->records, "a_bench", *mapping, kYears,
                                         [](const model::Transaction&) { return false; });
    if (preview.RowStatuses.size() != 99 || preview.Summary.ToImport != kRows) {
      state.SkipWithError("unexpected preview");
    }
    benchmark::DoNotOptimize(preview);
  }
}
BENCHMARK(ImportPreview)->Unit(benchmark::kMillisecond);

void ImportReadAndParseAllRows(benchmark::State& state) {
  const std::string& path = statementPath();
  const auto mapping = csvimport::autodetect(*csvimport::readCsvText(path),
                                             testing::importFormDefaults("a_bench"), kYears);
  for (auto _ : state) {
    auto read = csvimport::readCsv(path, mapping->Delimiter, 0);
    int64_t parsed = 0;
    for (size_t i = static_cast<size_t>(mapping->StartAtRow - 1); i < read->records.size(); ++i) {
      parsed += csvimport::parseRow(read->records[i], "p_bench", "a_bench", *mapping, kYears).ok()
                    ? 1
                    : 0;
    }
    if (parsed != kRows) {
      state.SkipWithError("not every row parsed");
    }
  }
  state.counters["rows"] = static_cast<double>(kRows);
}
BENCHMARK(ImportReadAndParseAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
