#pragma once

#include <string>
#include <string_view>

namespace fernbook::text {

// Every byte percent-encoded ("%2F") except the unreserved characters of URIs (ASCII letters,
// digits, "-", ".", "_", "~") and the bytes listed in `keep`.
std::string percentEncode(std::string_view text, std::string_view keep = {});

}  // namespace fernbook::text
