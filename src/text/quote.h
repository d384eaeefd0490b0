#pragma once

#include <string>
#include <string_view>

namespace fernbook::text {

// A text in double quotes with backslash escapes, as "%q" shows it in messages and logs.
std::string quote(std::string_view text);

}  // namespace fernbook::text
