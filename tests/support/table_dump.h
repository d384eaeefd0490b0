// Every row of every table of a database as text, to prove that a failed operation left the
// whole file exactly as it was (or of chosen tables: an undo brings back the book's rows).
// Reals are written to the last bit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::testing {

namespace detail {
inline std::vector<std::string> firstColumn(db::DBTX& db, const std::string& sql) {
  std::vector<std::string> out;
  auto rows = db.query(sql);
  if (!rows) {
    ADD_FAILURE() << sql << ": " << rows.error().text();
    return out;
  }
  while (rows->next()) {
    out.push_back(rows->text(0));
  }
  return out;
}
}  // namespace detail

inline std::string dumpTables(db::DBTX& db, const std::vector<std::string>& tables) {
  std::string dump;
  for (const auto& table : tables) {
    std::string columns;
    for (const auto& column :
         detail::firstColumn(db, "SELECT name FROM pragma_table_info('" + table + "')")) {
      columns += std::string(columns.empty() ? "" : " || '|' || ") + "CASE typeof(\"" + column +
                 "\") WHEN 'real' THEN printf('%!.17g', \"" + column + "\") ELSE quote(\"" +
                 column + "\") END";
    }
    dump += "== " + table + "\n";
    for (const auto& row :
         detail::firstColumn(db, "SELECT " + columns + " FROM \"" + table + "\" ORDER BY 1")) {
      dump += row + "\n";
    }
  }
  return dump;
}

inline std::string dumpAllTables(db::DBTX& db) {
  return dumpTables(
      db,
      detail::firstColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
}

}  // namespace fernbook::testing
