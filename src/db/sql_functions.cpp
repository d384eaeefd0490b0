#include "db/sql_functions.h"

#include <string>

#include "text/lower.h"

namespace fernbook::db {
namespace {

void likeFold(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv) {
  const auto* text = sqlite3_value_text(argv[0]);
  if (text == nullptr) {
    sqlite3_result_null(ctx);
    return;
  }
  const int size = sqlite3_value_bytes(argv[0]);
  bool ascii = true;
  for (int i = 0; i < size && ascii; ++i) {
    ascii = text[i] < 0x80;
  }
  if (ascii) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const std::string folded =
      textnorm::lowerUnicode(std::string_view(reinterpret_cast<const char*>(text), size));
  sqlite3_result_text(ctx, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<void> registerSqlFunctions(sqlite3* conn) {
  const int rc = sqlite3_create_function_v2(conn, "like_fold", 1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                            nullptr, likeFold, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return Error(std::string("register like_fold: ") + sqlite3_errstr(rc), apperror::Kind::Store);
  }
  return {};
}

}  // namespace fernbook::db
