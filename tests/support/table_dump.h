// Every row of every table of a database as text, to prove that a failed operation left the
// whole file exactly as it was. Reals are written to the last bit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::testing {

inline std::string dumpAllTables(db::DBTX& db) {
  auto names = [&](const std::string& sql) {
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
  };
  std::string dump;
  for (const auto& table :
       names("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
    std::string columns;
    for (const auto& column : names("SELECT name FROM pragma_table_info('" + table + "')")) {
      columns += std::string(columns.empty() ? "" : " || '|' || ") + "CASE typeof(\"" + column +
                 "\") WHEN 'real' THEN printf('%!.17g', \"" + column + "\") ELSE quote(\"" +
                 column + "\") END";
    }
    dump += "== " + table + "\n";
    for (const auto& row : names("SELECT " + columns + " FROM \"" + table + "\" ORDER BY 1")) {
      dump += row + "\n";
    }
  }
  return dump;
}

}  // namespace fernbook::testing
