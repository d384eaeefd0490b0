/*
 * Rewrites a filter's glob list into patterns that GTK can match in either case. The list is cut
 * at semicolons, and letters become two-character sets while other characters pass through
 * unchanged.
 */
#include "window/gtk_patterns.h"

#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::window {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string eitherCase(std::string_view glob) {
  std::string out;
  for (const char c : glob) {
    if (isAsciiLetter(c)) {
      out += '[';
      out += text::lowerAscii(c);
      out += text::upperAscii(c);
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> chooserPatterns(std::string_view pattern) {
  std::vector<std::string> out;
  while (true) {
    const auto end = pattern.find(';');
    const std::string_view glob = text::trimSpace(pattern.substr(0, end));
    // "*.CSV; *.*" gives "*.[cC][sS][vV]" and "*".
    if (glob == "*" || glob == "*.*") {
      out.emplace_back("*");
    } else if (!glob.empty()) {
      // Empty pieces are dropped, so a trailing semicolon adds no pattern.
      out.push_back(eitherCase(glob));
    }
    if (end == std::string_view::npos) {
      break;
    }
    pattern.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace fernbook::window
