/*
 * Brings a statement's bytes to UTF-8 text, trying the surest sign first. A UTF-16 byte order mark
 * decides at once; a UTF-8 mark is only removed. Then come the validity test, the declared
 * character set and at last windows-1252.
 */
#include "statements/statement_text.h"

#include "csvimport/decode.h"
#include "text/ascii.h"

namespace fernbook::statements {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kWesternCharset = "windows-1252";

// A file that claims UTF-8 and is not is another program's single-byte text.
bool isUtf8Name(const std::string& charset) {
  std::string name = text::lowerAscii(charset);
  std::erase(name, '-');
  return name == "utf8";
}

}  // namespace

std::string decodeStatementText(std::string_view bytes, const std::string& declaredCharset) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return csvimport::decodeCsvBytes(bytes);
  }
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
  }
  // Tested before the declaration is looked at, so text that is valid UTF-8 is kept as it is even
  // when the file declares 1252.
  if (csvimport::isValidUtf8(bytes)) {
    return std::string(bytes);
  }
  if (!declaredCharset.empty() && !isUtf8Name(declaredCharset)) {
    if (auto text = csvimport::decodeCharset(declaredCharset, bytes)) {
      return std::move(*text);
    }
  }
  return *csvimport::decodeCharset(std::string(kWesternCharset), bytes);
}

std::string validUtf8(std::string_view text) {
  if (csvimport::isValidUtf8(text)) {
    return std::string(text);
  }
  return *csvimport::decodeCharset("UTF-8", text);
}

}  // namespace fernbook::statements
