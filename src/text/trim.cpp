/*
 * Strips white space from both ends, by Unicode property or by a fixed ASCII set. The results are
 * views into the caller's text and stay valid only as long as it does.
 */
#include "text/trim.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace fernbook::text {
namespace {

// Counts bytes, not characters: one leading no-break space gives 2.
size_t leadingSpace(std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    int32_t next = i;
    UChar32 c = 0;
    U8_NEXT(text.data(), next, length, c);
    // `c` is negative for ill-formed bytes. `i` moves on only after this test, so it stops in
    // front of the first character to keep.
    if (c < 0 || !u_isUWhiteSpace(c)) {
      break;
    }
    i = next;
  }
  return static_cast<size_t>(i);
}

size_t trailingSpace(std::string_view text) {
  auto end = static_cast<int32_t>(text.size());
  while (end > 0) {
    int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(text.data(), 0, previous, c);
    if (c < 0 || !u_isUWhiteSpace(c)) {
      break;
    }
    end = previous;
  }
  return text.size() - static_cast<size_t>(end);
}

}  // namespace

std::string_view trimUnicodeSpace(std::string_view text) {
  // The front goes first: a text of white space alone is then already empty, and trailingSpace
  // cannot count the same bytes again.
  text.remove_prefix(leadingSpace(text));
  text.remove_suffix(trailingSpace(text));
  return text;
}

std::string_view trimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace fernbook::text
