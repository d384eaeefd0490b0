// Trimming by the Unicode White_Space property, so a party or a description made only of
// no-break or ideographic spaces counts as blank, as it does to the page.
#pragma once

#include <string_view>

namespace fernbook::textnorm {

// `text` without the white space at both ends. Invalid UTF-8 stops the trimming where it starts.
std::string_view trimUnicodeSpace(std::string_view text);

inline bool isBlank(std::string_view text) {
  return trimUnicodeSpace(text).empty();
}

}  // namespace fernbook::textnorm
