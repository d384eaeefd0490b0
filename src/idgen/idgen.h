// Identifiers: a prefix, "_", and a lower-case ULID. Within one millisecond each new ULID's
// random part is the previous one plus a random increment, so identifiers sort by creation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fernbook::idgen {

std::string newId(std::string_view prefix);

// Where new identifiers come from: newId by default; tests give a fixed sequence.
using IdSource = std::function<std::string(std::string_view prefix)>;

// The monotonic ULID state; newId() uses one process-wide instance under a lock.
class Monotonic {
 public:
  // The 26-character lower-case ULID for the time in milliseconds; entropy comes from the
  // system's cryptographic source.
  std::string next(uint64_t millis);

 private:
  uint64_t lastMillis_ = 0;
  bool started_ = false;
  std::array<uint8_t, 10> entropy_{};  // 80 bits, big-endian
};

// Crockford base 32 text of 48 time bits and 80 random bits, lower case.
std::string encodeUlid(uint64_t millis, const std::array<uint8_t, 10>& entropy);

}  // namespace fernbook::idgen
