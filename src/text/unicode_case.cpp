/*
 * Lower-cases UTF-8 text, pure ASCII per byte and the rest through the in-place ICU form below.
 */
#include "text/unicode_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "text/ascii.h"

namespace fernbook::text {

std::string lowerUnicode(std::string_view text) {
  if (isAscii(text)) {
    return lowerAscii(std::string(text));
  }
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  lowerUnicode(wide);
  std::string lowered;
  wide.toUTF8String(lowered);
  return lowered;
}

void lowerUnicode(icu::UnicodeString& text) {
  // The root locale leaves out language rules such as the Turkish one, which turns "I" into
  // dotless "ı".
  text.toLower(icu::Locale::getRoot());
}

}  // namespace fernbook::text
