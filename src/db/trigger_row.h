// Statement texts written once for a row named "R." and used for the trigger's new or old row
// ("new.", "old.") or for a table alias ("t.") when the same values are recomputed in bulk.
#pragma once

#include <string>
#include <string_view>

namespace fernbook::db {

inline std::string forRow(std::string text, std::string_view row) {
  for (size_t at = text.find("R."); at != std::string::npos; at = text.find("R.", at)) {
    text.replace(at, 2, row);
    at += row.size();
  }
  return text;
}

}  // namespace fernbook::db
