// Trimming white space: by the Unicode White_Space property for what the user typed, so a party
// or a description made only of no-break or ideographic spaces counts as blank, as it does to
// the page; by ASCII white space alone for machine-made texts (version numbers, file patterns).
#pragma once

#include <string_view>

namespace fernbook::text {

// `text` without the white space at both ends. Invalid UTF-8 stops the trimming where it starts.
std::string_view trimUnicodeSpace(std::string_view text);

inline bool isBlank(std::string_view text) {
  return trimUnicodeSpace(text).empty();
}

// `text` without the ASCII white space (space, \t, \n, \r, \f, \v) at both ends.
std::string_view trimSpace(std::string_view text);

}  // namespace fernbook::text
