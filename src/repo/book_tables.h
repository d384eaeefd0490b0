// The tables that hold the book itself, as the undo history records them. The derived
// structures are not among them (their triggers follow every change to `transactions`), nor the
// settings, the rate table or the schema's own list of migrations. A table that a migration adds
// for the book joins this list; tests/service/history checks that every table of the schema is
// either here or known to be left out.
#pragma once

#include <array>
#include <string_view>

namespace fernbook::repo {

inline constexpr std::array<std::string_view, 9> kBookTables = {
    "workspaces",   "accounts",        "assets",         "categories",        "category_budgets",
    "transactions", "future_expenses", "import_configs", "statement_imports",
};

// The tables of the schema that are not the book's, besides the derived structures.
inline constexpr std::array<std::string_view, 3> kTablesOutsideTheBook = {"settings", "fx_snapshot",
                                                                          "schema_migrations"};

}  // namespace fernbook::repo
