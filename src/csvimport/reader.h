// The lenient CSV reader of statement files: RFC 4180 quoting with double quotes, any number of
// cells per record, stray quotes kept as text, blank lines skipped, and for every record the
// line on which it begins (row errors are reported by that line).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apperror/result.h"

namespace fernbook::csvimport {

// One record: its cells exactly as read (not trimmed).
using Record = std::vector<std::string>;

struct CsvRecords {
  std::vector<Record> records;
  std::vector<int64_t> lines;  // per record, the 1-based line of the decoded text it begins on
};

// The separator a delimiter text selects: its only byte when it is one byte long, else a comma.
char separatorFor(std::string_view delimiter);

// Reads records from decoded text; `limit` above 0 stops after that many records. A separator
// that cannot separate (a quote, a line break, NUL or a non-ASCII byte) reads nothing.
CsvRecords readRecords(std::string_view text, char separator, int64_t limit = 0);

// The largest statement file read; a larger one is refused with kTooLargeMessage.
inline constexpr uint64_t kMaxStatementBytes = 256ull * 1024 * 1024;
inline constexpr const char* kTooLargeMessage =
    "this file is larger than 256 MiB and cannot be imported";
// What a path that is not a regular file (a device, a FIFO, a folder) is refused with.
inline constexpr const char* kNotAFileMessage = "this is not a file that can be imported";

// A statement file's bytes, read whole. Only a regular file of at most kMaxStatementBytes is
// read; anything else is a public error.
Result<std::string> readFileBytes(const std::string& path);

// readFileBytes, decoded (see decodeCsvBytes).
Result<std::string> readCsvText(const std::string& path);

// readCsvText, then readRecords with the delimiter's separator.
Result<CsvRecords> readCsv(const std::string& path, std::string_view delimiter, int64_t limit);

}  // namespace fernbook::csvimport
