/*
 * Turns version texts into three-number arrays and compares those, so that parts rank by value and
 * not as text. The parser cuts off one dot-separated part at a time, and a single bad part rejects
 * the whole text.
 */
#include "updates/version_compare.h"

#include <limits>

#include "text/trim.h"

namespace fernbook::updates {
namespace {

// Decimal digits with an optional leading "+"; nothing on overflow.
std::optional<int64_t> parsePart(std::string_view part) {
  if (!part.empty() && part.front() == '+') {
    part.remove_prefix(1);
  }
  if (part.empty()) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    const int digit = c - '0';
    // Tested before multiplying, since signed overflow is undefined. At 922337203685477580 a next
    // digit 7 still fits the maximum, while 8 lowers the limit to 922337203685477579 and is
    // refused.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

std::optional<Version> parseVersion(std::string_view text) {
  text = text::trimSpace(text);
  if (text.empty()) {
    return std::nullopt;
  }
  Version version{0, 0, 0};
  size_t index = 0;
  for (;;) {
    if (index == version.size()) {
      return std::nullopt;
    }
    const size_t dot = text.find('.');
    const auto part = parsePart(text.substr(0, dot));
    if (!part) {
      return std::nullopt;
    }
    version[index++] = *part;
    if (dot == std::string_view::npos) {
      return version;
    }
    text.remove_prefix(dot + 1);
  }
}

bool isNewer(std::string_view reported, std::string_view current) {
  const auto a = parseVersion(reported);
  const auto b = parseVersion(current);
  // Arrays compare from the first element on: 0.10.0 beats 0.9.9 because 10 > 9.
  return a && b && *a > *b;
}

}  // namespace fernbook::updates
