// Case mapping of the ASCII letters only; every other byte, including the bytes of UTF-8
// sequences, stays as it is. ASCII text lets the Unicode paths take a shortcut.
#pragma once

#include <string>
#include <string_view>

namespace fernbook::text {

inline char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lowerAscii(std::string text) {
  for (char& c : text) {
    c = lowerAscii(c);
  }
  return text;
}

// True when the texts are equal but for the case of ASCII letters (HTTP header names).
inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// True when every byte is below 0x80.
inline bool isAscii(std::string_view text) {
  for (const unsigned char c : text) {
    if (c >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace fernbook::text
