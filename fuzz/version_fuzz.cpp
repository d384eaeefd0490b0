// Arbitrary bytes as two release version texts (split at the first newline): parsing and the
// comparison. A parsed version written back as "a.b.c" parses to itself, and "newer" is a strict
// order: never newer than itself, never newer both ways.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "updates/version_compare.h"

namespace {

std::string written(const fernbook::updates::Version& v) {
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
}

void checkOne(std::string_view text) {
  using namespace fernbook::updates;
  const auto version = parseVersion(text);
  if (!version) {
    return;
  }
  for (const int64_t part : *version) {
    if (part < 0) {
      __builtin_trap();
    }
  }
  if (parseVersion(written(*version)) != version || isNewer(text, text)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fernbook::updates::isNewer;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t newline = bytes.find('\n');
  const std::string_view a = bytes.substr(0, newline);
  const std::string_view b = newline == std::string_view::npos ? "" : bytes.substr(newline + 1);
  checkOne(a);
  checkOne(b);
  if (isNewer(a, b) && isNewer(b, a)) {
    __builtin_trap();
  }
  return 0;
}
