/*
 * Writes control characters as escapes, byte by byte through appendEscaped, either inside double
 * quotes or bare. Only the quoted form doubles backslashes, so only there can a real line end be
 * told from a backslash followed by "n".
 */
#include "text/quote.h"

#include <algorithm>
#include <cstdio>

namespace fernbook::text {
namespace {

// Bytes from 0x80 up do not count, so UTF-8 sequences pass through whole.
bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// Appends `c`, written as an escape when it is a control character.
void appendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (isControl(c)) {
        // An escape takes four characters and the terminator: byte 0x1b becomes "\x1b".
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
      } else {
        out.push_back(static_cast<char>(c));
      }
  }
}

}  // namespace

std::string quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
    }
    appendEscaped(out, c);
  }
  out.push_back('"');
  return out;
}

std::string escapeControls(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return isControl(c); })) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size() + 8);
  for (unsigned char c : text) {
    appendEscaped(out, c);
  }
  return out;
}

}  // namespace fernbook::text
