// The picking rule alone over 5,000 entries whose descriptions all differ (statement texts with
// reference numbers rarely repeat), so that every one of them is normalised: plain ASCII texts,
// and texts with accented letters that take the full Unicode path.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "suggestion/category_pick.h"

namespace fernbook {
namespace {

std::vector<suggestion::HistoryEntry> distinctHistory(int64_t size, bool accented) {
  const char* plain[] = {"Cafe", "Nord", "latte", "flat", "white", "Baeckerei", "card", "payment"};
  const char* marked[] = {"Café", "Nord", "latte", "flat", "white", "Bäckerei", "card", "Đakovo"};
  const char** words = accented ? marked : plain;
  std::vector<suggestion::HistoryEntry> out;
  for (int64_t i = 0; i < size; ++i) {
    const std::string description = std::string("CARD PAYMENT ") + words[i % 8] + " " +
                                    words[(i / 8) % 8] + " REF" + std::to_string(i) + " Zagreb";
    out.push_back({i % 3 == 0 ? "c_coffee" : "c_bakery", description, "", ""});
  }
  return out;
}

void SuggestionPickDistinctDescriptions(benchmark::State& state, bool accented) {
  const auto history = distinctHistory(5000, accented);
  for (auto _ : state) {
    auto picked = suggestion::pickCategory(history, "Flat white at Cafe Nord");
    benchmark::DoNotOptimize(picked);
  }
  state.counters["entries"] = static_cast<double>(history.size());
}
BENCHMARK_CAPTURE(SuggestionPickDistinctDescriptions, ascii, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SuggestionPickDistinctDescriptions, accented, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernbook

BENCHMARK_MAIN();
