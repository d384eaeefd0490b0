#include "csvimport/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "csvimport/decode.h"

namespace fernbook::csvimport {
namespace {

// The decoded text line by line. A line's text excludes its line feed and the carriage return
// before it; a carriage return at the very end of the text is dropped too.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // The next line, or false at the end of the text.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) {
      return false;
    }
    const size_t feed = text_.find('\n', pos_);
    size_t end = feed == std::string_view::npos ? text_.size() : feed;
    const size_t start = pos_;
    pos_ = feed == std::string_view::npos ? text_.size() : feed + 1;
    if (end > start && text_[end - 1] == '\r') {
      --end;
    }
    line = text_.substr(start, end - start);
    endsWithFeed_ = feed != std::string_view::npos;
    ++number_;
    return true;
  }

  [[nodiscard]] int64_t number() const { return number_; }
  // Whether the line last returned ended with a line feed.
  [[nodiscard]] bool endsWithFeed() const { return endsWithFeed_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int64_t number_ = 0;
  bool endsWithFeed_ = false;
};

bool canSeparate(char separator) {
  const auto byte = static_cast<unsigned char>(separator);
  return byte != 0 && byte < 0x80 && separator != '"' && separator != '\r' && separator != '\n';
}

// Reads the quoted cell that starts after the opening quote at `rest`, continuing over line
// breaks. Returns with `rest` after the closing quote and its separator; `recordEnds` tells
// whether the line ended there.
std::string readQuotedCell(Lines& lines, std::string_view& rest, char separator, bool& recordEnds) {
  std::string cell;
  for (;;) {
    const size_t quote = rest.find('"');
    if (quote == std::string_view::npos) {
      // The cell goes on past the line break, which it keeps as a line feed; when the text
      // ends inside the quotes, the cell ends with it.
      cell.append(rest);
      if (lines.endsWithFeed()) {
        cell += '\n';
      }
      std::string_view line;
      if (!lines.next(line)) {
        recordEnds = true;
        return cell;
      }
      rest = line;
      continue;
    }
    cell.append(rest.substr(0, quote));
    rest.remove_prefix(quote + 1);
    if (rest.empty()) {
      recordEnds = true;
      return cell;
    }
    if (rest.front() == separator) {
      rest.remove_prefix(1);
      recordEnds = false;
      return cell;
    }
    // A doubled quote stands for one; a lone quote is kept as it is.
    cell += '"';
    if (rest.front() == '"') {
      rest.remove_prefix(1);
    }
  }
}

// Reads one record starting with the non-blank line `line`.
Record readRecord(Lines& lines, std::string_view line, char separator, size_t expectedCells) {
  Record record;
  record.reserve(expectedCells);
  std::string_view rest = line;
  for (;;) {
    if (rest.empty() || rest.front() != '"') {
      const size_t at = rest.find(separator);
      record.emplace_back(rest.substr(0, at));
      if (at == std::string_view::npos) {
        return record;
      }
      rest.remove_prefix(at + 1);
      continue;
    }
    rest.remove_prefix(1);
    bool recordEnds = false;
    record.push_back(readQuotedCell(lines, rest, separator, recordEnds));
    if (recordEnds) {
      return record;
    }
  }
}

}  // namespace

char separatorFor(std::string_view delimiter) {
  return delimiter.size() == 1 ? delimiter.front() : ',';
}

CsvRecords readRecords(std::string_view text, char separator, int64_t limit) {
  CsvRecords out;
  if (!canSeparate(separator)) {
    return out;
  }
  Lines lines(text);
  std::string_view line;
  size_t expectedCells = 0;
  while ((limit <= 0 || static_cast<int64_t>(out.records.size()) < limit) && lines.next(line)) {
    if (line.empty()) {
      continue;
    }
    const int64_t firstLine = lines.number();
    out.records.push_back(readRecord(lines, line, separator, expectedCells));
    out.lines.push_back(firstLine);
    expectedCells = out.records.back().size();
  }
  return out;
}

Result<std::string> readFileBytes(const std::string& path) {
  // Without waiting: a FIFO with no writer would otherwise block the open for good. What is
  // not a regular file (a device, a FIFO, a folder) is refused before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return Error("open " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return Error("open " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  if (!S_ISREG(st.st_mode)) {
    return Error::makePublic(kNotAFileMessage);
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxStatementBytes) {
    return Error::makePublic(kTooLargeMessage);
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Error("read " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() > kMaxStatementBytes) {
      return Error::makePublic(kTooLargeMessage);
    }
  }
  return bytes;
}

Result<std::string> readCsvText(const std::string& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) {
    return bytes.error();
  }
  return decodeCsvBytes(*bytes);
}

Result<CsvRecords> readCsv(const std::string& path, std::string_view delimiter, int64_t limit) {
  auto text = readCsvText(path);
  if (!text) {
    return text.error();
  }
  return readRecords(*text, separatorFor(delimiter), limit);
}

}  // namespace fernbook::csvimport
