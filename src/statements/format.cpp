#include "statements/format.h"

#include <string>

#include "csvimport/decode.h"
#include "text/ascii.h"

namespace fernbook::statements {
namespace {

// Enough for the XML declaration, comments and a document type before the root element.
constexpr size_t kBeginning = 64 * 1024;
constexpr std::string_view kCamt053Namespace = "urn:iso:std:iso:20022:tech:xsd:camt.053.";

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

void skipSpace(std::string_view& text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (text::lowerAscii(text[i]) != text::lowerAscii(prefix[i])) {
      return false;
    }
  }
  return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithNoCase(a, b);
}

// A QIF file opens with a header line: the type of its first list, an account list, or one of
// the switches desktop programs write before them.
bool isQifHeader(std::string_view text) {
  return startsWithNoCase(text, "!Type:") || startsWithNoCase(text, "!Account") ||
         startsWithNoCase(text, "!Option:") || startsWithNoCase(text, "!Clear:");
}

// The markup before the root element (declaration, processing instructions, comments, a
// document type), then the root's start tag.
Format markupFormat(std::string_view text) {
  for (;;) {
    skipSpace(text);
    if (text.starts_with("<?")) {
      const size_t end = text.find("?>");
      if (startsWithNoCase(text.substr(2), "OFX") && text.size() > 5 &&
          (isSpace(text[5]) || text[5] == '?')) {
        return Format::kOfx;  // the OFX 2 header
      }
      if (end == std::string_view::npos) {
        return Format::kNone;
      }
      text.remove_prefix(end + 2);
    } else if (text.starts_with("<!--")) {
      const size_t end = text.find("-->");
      if (end == std::string_view::npos) {
        return Format::kNone;
      }
      text.remove_prefix(end + 3);
    } else if (text.starts_with("<!")) {
      // A document type, with its internal subset when it has one.
      const size_t subset = text.find('[');
      const size_t close = text.find('>');
      const size_t end = subset < close ? text.find("]>", subset) : close;
      if (end == std::string_view::npos) {
        return Format::kNone;
      }
      text.remove_prefix(end + (subset < close ? 2 : 1));
    } else {
      break;
    }
  }
  if (!text.starts_with('<')) {
    return Format::kNone;
  }
  const size_t tagEnd = text.find('>');
  if (tagEnd == std::string_view::npos) {
    return Format::kNone;
  }
  const std::string_view tag = text.substr(1, tagEnd - 1);
  size_t nameEnd = 0;
  while (nameEnd < tag.size() && !isSpace(tag[nameEnd]) && tag[nameEnd] != '/') {
    ++nameEnd;
  }
  std::string_view name = tag.substr(0, nameEnd);
  if (const size_t colon = name.rfind(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  if (equalsNoCase(name, "OFX")) {
    return Format::kOfx;  // an OFX 2 document without its header, or an SGML one without its own
  }
  if (name == "Document" && tag.find(kCamt053Namespace) != std::string_view::npos) {
    return Format::kCamt053;
  }
  return Format::kNone;
}

}  // namespace

Format recognizeFormat(std::string_view bytes) {
  // Decoded only for its byte-order mark: every marker looked for is ASCII.
  const std::string text = csvimport::decodeCsvBytes(bytes.substr(0, kBeginning));
  std::string_view rest = text;
  skipSpace(rest);
  if (startsWithNoCase(rest, "OFXHEADER")) {
    return Format::kOfx;
  }
  if (isQifHeader(rest)) {
    return Format::kQif;
  }
  return markupFormat(rest);
}

std::string_view formatName(Format format) {
  switch (format) {
    case Format::kOfx:
      return kFormatNames[0];
    case Format::kQif:
      return kFormatNames[1];
    case Format::kCamt053:
      return kFormatNames[2];
    case Format::kNone:
      break;
  }
  return "";
}

}  // namespace fernbook::statements
