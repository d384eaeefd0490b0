// Full Unicode lower-casing (ICU's root locale), as names and searches compare without case.
#pragma once

#include <string>
#include <string_view>

namespace fernbook::textnorm {

// "École" → "école", "ΣΑΣ" → "σας"; invalid UTF-8 sequences become U+FFFD.
std::string lowerUnicode(std::string_view text);

}  // namespace fernbook::textnorm
