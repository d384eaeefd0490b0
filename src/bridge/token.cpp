/*
 * Makes a random token as 64 hex characters and compares two secrets without stopping at the first
 * difference.
 */
#include "bridge/token.h"

#include <sys/random.h>

#include <cstdint>
#include <cstdlib>

namespace fernbook::bridge {

std::string makeToken() {
  uint8_t bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked for, so the loop continues from where it
    // stopped.
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0) {
      std::abort();  // no safe token without the cryptographic source
    }
    filled += static_cast<size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (uint8_t b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xf]);
  }
  return out;
}

bool sameSecret(std::string_view a, std::string_view b) {
  // Unequal lengths return early, so only the contents are compared in constant time, not the
  // length.
  if (a.size() != b.size()) {
    return false;
  }
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // Differing bits accumulate in diff, so one mismatch anywhere leaves it nonzero.
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

}  // namespace fernbook::bridge
