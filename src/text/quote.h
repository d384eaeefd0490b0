#pragma once

#include <string>
#include <string_view>

namespace fernbook::text {

// A text in double quotes with backslash escapes, as "%q" shows it in messages and logs.
std::string quote(std::string_view text);

// The control characters of `text` (line ends, tabs, escape, ...) written as "\n", "\r", "\t"
// and "\xNN"; everything else as it is. A text from outside then stays on its own log line.
std::string escapeControls(std::string_view text);

}  // namespace fernbook::text
