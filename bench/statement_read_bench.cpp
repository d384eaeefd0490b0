// Reading the banks' own statement formats: the same generated rows as the CSV import
// benchmark, 10,000, 50,000 and 100,000 of them, as an OFX 1.x SGML file, an OFX 2.x XML file
// and a CAMT.053 document, each read from memory into rows (recognition, decoding, parsing,
// mapping). The fitted complexity shows whether the time grows linearly with the entries.
#include <benchmark/benchmark.h>

#include <map>

#include "statement_formats.h"
#include "statements/read_statement.h"

namespace fernbook {
namespace {

constexpr csvimport::TwoDigitYears kYears(2026);

// Each file made once per run.
const std::string& statementText(int64_t rows, bench::StatementFormat format) {
  static std::map<std::pair<int64_t, bench::StatementFormat>, std::string> made;
  auto& text = made[{rows, format}];
  if (text.empty()) {
    bench::StatementShape shape;
    shape.rows = rows;
    text = bench::statementText(bench::generateStatementRows(shape), format);
  }
  return text;
}

void readAs(benchmark::State& state, bench::StatementFormat format) {
  const int64_t rows = state.range(0);
  const std::string& text = statementText(rows, format);
  for (auto _ : state) {
    auto statement = statements::readStatement(text, kYears);
    if (!statement || static_cast<int64_t>(statement->rows.size()) != rows ||
        !statement->errors.empty()) {
      state.SkipWithError("not every entry read");
      break;
    }
    benchmark::DoNotOptimize(statement);
  }
  state.SetComplexityN(rows);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void ReadOfxSgml(benchmark::State& state) {
  readAs(state, bench::StatementFormat::kOfxSgml);
}
void ReadOfxXml(benchmark::State& state) {
  readAs(state, bench::StatementFormat::kOfxXml);
}
void ReadCamt053(benchmark::State& state) {
  readAs(state, bench::StatementFormat::kCamt053);
}

// 10,000, 50,000 and 100,000 entries, with the fitted complexity.
void entryCounts(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(ReadOfxSgml)->Apply(entryCounts);
BENCHMARK(ReadOfxXml)->Apply(entryCounts);
BENCHMARK(ReadCamt053)->Apply(entryCounts);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
