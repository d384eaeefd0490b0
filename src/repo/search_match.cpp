#include "repo/search_match.h"

namespace fernbook::repo {
namespace {

constexpr size_t kTrigram = 3;

// Characters, not bytes: the index cuts the text into trigrams of characters.
size_t characters(std::string_view run) {
  size_t count = 0;
  for (const char c : run) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of é count
    // once.
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

}  // namespace

std::optional<std::string> searchIndexQuery(std::string_view likePattern) {
  // The full-text query language has no way to write a NUL byte; the scan compares such a
  // pattern as the database does.
  if (likePattern.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string query;
  size_t start = 0;
  while (start <= likePattern.size()) {
    const size_t wildcard = likePattern.find_first_of("%_", start);
    const size_t end = wildcard == std::string_view::npos ? likePattern.size() : wildcard;
    const std::string_view run = likePattern.substr(start, end - start);
    if (characters(run) >= kTrigram) {
      query += query.empty() ? "\"" : " AND \"";
      for (const char c : run) {
        query += c == '"' ? "\"\"" : std::string(1, c);
      }
      query += '"';
    }
    start = end + 1;
  }
  if (query.empty()) {
    return std::nullopt;
  }
  return query;
}

}  // namespace fernbook::repo
