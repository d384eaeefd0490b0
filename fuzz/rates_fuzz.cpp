// Arbitrary bytes as the vendor's rate document. Nothing may crash, leak or run away, and a
// document that passes must hold only what may be stored: a YYYY-MM-DD date and codes in lower
// case with finite rates above 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fxsync/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fernbook;
  const auto parsed = fxsync::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) {
    if (parsed.error().text() != fxsync::kInvalidRates) {
      __builtin_trap();  // every refusal is the one public message
    }
    return 0;
  }
  const auto& date = parsed->Date;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !parsed->FetchedAt.empty() ||
      parsed->Rates.empty()) {
    __builtin_trap();
  }
  for (const auto& [code, rate] : parsed->Rates) {
    for (const char c : code) {
      if (c >= 'A' && c <= 'Z') {
        __builtin_trap();
      }
    }
    if (!std::isfinite(rate) || !(rate > 0)) {
      __builtin_trap();
    }
  }
  return 0;
}
