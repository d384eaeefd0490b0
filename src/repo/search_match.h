// The full-text query that narrows a register search to the rows that can match it: every run
// of three or more characters between the wildcards of the LIKE pattern, each a quoted phrase
// of the trigram index (db/search_index.h), all required. Nothing when no run is that long, or
// the pattern holds a NUL byte: the index cannot serve the search, and the rows are scanned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernbook::repo {

std::optional<std::string> searchIndexQuery(std::string_view likePattern);

}  // namespace fernbook::repo
