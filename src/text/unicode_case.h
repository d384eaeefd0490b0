// Lower-casing with the full Unicode case mapping of the root locale, the one lower case of the
// program: searches, the category suggestion's words and the stored currency codes all use it,
// so a text and its search pattern always fold alike ("ÉCOLE" and "École" to "école").
#pragma once

#include <unicode/uversion.h>

#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace fernbook::text {

// `text` (UTF-8) lower-cased; ASCII text takes a shortcut with the same result.
std::string lowerUnicode(std::string_view text);

// The same mapping on a text already in ICU's form, in place.
void lowerUnicode(icu::UnicodeString& text);

}  // namespace fernbook::text
