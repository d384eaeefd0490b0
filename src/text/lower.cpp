/*
 * Lower-cases UTF-8 text by way of ICU's UTF-16 string, with the root locale, so the user's
 * language does not affect the result.
 */
#include "text/lower.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fernbook::textnorm {

std::string lowerUnicode(std::string_view text) {
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  wide.toLower(icu::Locale::getRoot());
  std::string lowered;
  wide.toUTF8String(lowered);
  return lowered;
}

}  // namespace fernbook::textnorm
