// File-name patterns for the GTK file chooser. Our filters are written like "*.csv;*.txt" and
// meant to match regardless of case, while GTK matches each pattern case-sensitively.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernbook::window {

// One GTK pattern per ";"-separated glob, each letter widened to both cases ("*.[cC][sS][vV]").
// "*" and "*.*" both become "*": every file, including names without an extension.
std::vector<std::string> chooserPatterns(std::string_view pattern);

}  // namespace fernbook::window
