#include "idgen/idgen.h"

#include <sys/random.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace fernbook::idgen {
namespace {

void fillRandom(uint8_t* out, size_t n) {
  while (n > 0) {
    const ssize_t got = ::getrandom(out, n, 0);
    if (got < 0) {
      // Without a cryptographic source no identifier can be made safely.
      std::abort();
    }
    out += got;
    n -= static_cast<size_t>(got);
  }
}

// Adds a random increment (1 to 2^32) to the 80-bit big-endian value. Returns false when the
// value would overflow, which cannot happen in practice within one millisecond.
bool addIncrement(std::array<uint8_t, 10>& value) {
  uint8_t inc[4];
  fillRandom(inc, sizeof inc);
  uint64_t carry = ((uint64_t{inc[0]} << 24) | (uint64_t{inc[1]} << 16) | (uint64_t{inc[2]} << 8) |
                    uint64_t{inc[3]}) +
                   1;
  for (int i = 9; i >= 0 && carry != 0; --i) {
    const uint64_t sum = uint64_t{value[static_cast<size_t>(i)]} + (carry & 0xff);
    value[static_cast<size_t>(i)] = static_cast<uint8_t>(sum & 0xff);
    carry = (carry >> 8) + (sum >> 8);
  }
  return carry == 0;
}

}  // namespace

std::string encodeUlid(uint64_t millis, const std::array<uint8_t, 10>& entropy) {
  static constexpr char kAlphabet[] = "0123456789abcdefghjkmnpqrstvwxyz";
  // 128 bits: 48 of time then 80 of entropy, written as 26 characters of 5 bits (the first
  // character carries only 3 bits).
  uint8_t bytes[16];
  for (int i = 0; i < 6; ++i) {
    bytes[i] = static_cast<uint8_t>(millis >> (8 * (5 - i)));
  }
  for (int i = 0; i < 10; ++i) {
    bytes[6 + i] = entropy[static_cast<size_t>(i)];
  }
  std::string out(26, '0');
  for (int c = 25; c >= 0; --c) {
    const int bitFromEnd = (25 - c) * 5;  // position of this character's lowest bit
    unsigned v = 0;
    for (int b = 0; b < 5; ++b) {
      const int bit = bitFromEnd + b;
      if (bit >= 128) {
        break;
      }
      const int byte = 15 - bit / 8;
      v |= ((bytes[byte] >> (bit % 8)) & 1u) << b;
    }
    out[static_cast<size_t>(c)] = kAlphabet[v];
  }
  return out;
}

std::string Monotonic::next(uint64_t millis) {
  if (started_ && millis <= lastMillis_) {
    // Same millisecond (or a clock step back): keep the order by incrementing.
    if (!addIncrement(entropy_)) {
      // Exhausted within one millisecond: move to the next millisecond.
      lastMillis_ += 1;
      fillRandom(entropy_.data(), entropy_.size());
    }
    return encodeUlid(lastMillis_, entropy_);
  }
  started_ = true;
  lastMillis_ = millis;
  fillRandom(entropy_.data(), entropy_.size());
  return encodeUlid(lastMillis_, entropy_);
}

std::string newId(std::string_view prefix) {
  static std::mutex mu;
  static Monotonic generator;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto millis =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  std::lock_guard lock(mu);
  std::string id(prefix);
  id += '_';
  id += generator.next(millis);
  return id;
}

}  // namespace fernbook::idgen
