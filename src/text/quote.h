#pragma once

#include <string>
#include <string_view>

namespace fernbook::textutil {

// A text in double quotes with backslash escapes, as "%q" shows it in messages and logs.
std::string quote(std::string_view text);

// Surrounding white space removed (ASCII white space and the Unicode spaces SQLite and the page
// treat as blank are handled by the callers that need them).
std::string_view trimSpace(std::string_view text);

}  // namespace fernbook::textutil
