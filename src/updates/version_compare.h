// Release version texts as the vendor service reports them: up to three dot-separated decimal
// numbers ("0.10", "2.0.0"); missing parts count as 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fernbook::updates {

using Version = std::array<int64_t, 3>;

// Surrounding white space is ignored; an empty text, more than three parts, an empty part, or a
// part that is not a decimal integer of at least 0 (letters, a "v" prefix, "1.0.0-beta") does
// not parse. A leading "+" on a part is accepted.
std::optional<Version> parseVersion(std::string_view text);

// True only when both parse and `reported` is larger at the first differing part.
bool isNewer(std::string_view reported, std::string_view current);

}  // namespace fernbook::updates
