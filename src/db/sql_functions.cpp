/*
 * Adds like_fold to a SQLite connection; statements and triggers that name it, such as the search
 * index's, need it registered before they run.
 */
#include "db/sql_functions.h"

#include <string>
#include <string_view>

#include "text/ascii.h"
#include "text/unicode_case.h"

namespace fernbook::db {
namespace {

void likeFold(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv) {
  const auto* data = sqlite3_value_text(argv[0]);
  if (data == nullptr) {
    sqlite3_result_null(ctx);
    return;
  }
  // The length is read after sqlite3_value_text, which may convert the value and change its byte
  // count.
  const std::string_view text(reinterpret_cast<const char*>(data),
                              static_cast<size_t>(sqlite3_value_bytes(argv[0])));
  // LIKE ignores ASCII case by itself: ASCII text goes back untouched, without a copy.
  if (text::isAscii(text)) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const std::string folded = text::lowerUnicode(text);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, as `folded` is gone once this returns.
  sqlite3_result_text(ctx, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<void> registerSqlFunctions(sqlite3* conn) {
  // SQLITE_DETERMINISTIC promises the same result for the same input, so SQLite may reuse one.
  const int rc = sqlite3_create_function_v2(conn, "like_fold", 1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                            nullptr, likeFold, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return Error(std::string("register like_fold: ") + sqlite3_errstr(rc), apperror::Kind::Store);
  }
  return {};
}

}  // namespace fernbook::db
