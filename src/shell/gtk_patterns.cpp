/*
 * Splits a semicolon-separated list of globs, trims each piece and rewrites it to match ASCII
 * letters in either case: "*.csv; *.TXT" becomes "*.[cC][sS][vV]" and "*.[tT][xX][tT]".
 */
#include "shell/gtk_patterns.h"

namespace fernbook::shell {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string eitherCase(std::string_view glob) {
  std::string out;
  for (const char c : glob) {
    if (isAsciiLetter(c)) {
      out += '[';
      out += lower(c);
      out += upper(c);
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
    const std::string_view glob = trim(pattern.substr(0, end));
    // "*.*" would demand a dot in the name; as "*" it also takes names without an extension.
    if (glob == "*" || glob == "*.*") {
      out.emplace_back("*");
    } else if (!glob.empty()) {
      out.push_back(eitherCase(glob));
    }
    // The last piece has no separator after it. Leaving here also keeps end + 1 from wrapping npos
    // round to 0, which would repeat that piece forever.
    if (end == std::string_view::npos) {
      break;
    }
    pattern.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace fernbook::shell
