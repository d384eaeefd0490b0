/*
 * Reads OFX 1.x SGML, where value elements may lack end tags, into an OfxTree. The header lines
 * before the first tag name the character set, the body is decoded with it, and SgmlBody then
 * walks the tags once from start to end. An element followed by text is a value and is complete at
 * once; one without text is kept on a stack of open elements until an end tag closes it. Elements
 * still open when the text runs out are marked as not ended, which is how readers of the tree
 * notice a cut file.
 */
#include "statements/ofx_sgml.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "statements/statement_text.h"
#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

// OFX nests about ten deep; empty value elements read as containers add a few more.
constexpr size_t kMaxDepth = 256;

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = text::upperAscii(c);
  }
  return out;
}

struct HeaderBlock {
  OfxSgmlHeader header;
  size_t bodyOffset = 0;  // where the first tag begins
};

HeaderBlock readHeaderBlock(std::string_view text) {
  HeaderBlock block;
  // Without any tag the whole text counts as header and the body is empty.
  block.bodyOffset = std::min(text.find('<'), text.size());
  std::string_view lines = text.substr(0, block.bodyOffset);
  while (!lines.empty()) {
    // Lines end with CR LF, LF, or a lone CR in files of older systems.
    const size_t end = std::min(lines.find_first_of("\r\n"), lines.size());
    const std::string_view line = lines.substr(0, end);
    // Steps over one line-end character. After CR LF the LF is left as an empty line, which has no
    // colon and is skipped.
    lines.remove_prefix(std::min(end + 1, lines.size()));
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      continue;
    }
    // Key and value are put in upper case, which declaredCharset relies on in its comparisons.
    const std::string key = upperAscii(text::trimSpace(line.substr(0, colon)));
    std::string value = upperAscii(text::trimSpace(line.substr(colon + 1)));
    if (key == "ENCODING") {
      block.header.encoding = std::move(value);
    } else if (key == "CHARSET") {
      block.header.charset = std::move(value);
    }
  }
  return block;
}

// Expects a code point already checked by numericReference. Example: 0x20AC takes the three-byte
// branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A character reference's code point, when it names one UTF-8 can carry.
bool numericReference(std::string_view name, uint32_t& c) {
  if (name.size() < 2 || name[0] != '#') {
    return false;
  }
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && c > 0 &&
         c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The value with its character references replaced; an unknown one stays as written.
std::string decodeReferences(std::string_view value) {
  if (value.find('&') == std::string_view::npos) {
    return std::string(value);
  }
  std::string out;
  out.reserve(value.size());
  while (!value.empty()) {
    const size_t amp = value.find('&');
    out.append(value.substr(0, amp));
    if (amp == std::string_view::npos) {
      break;
    }
    value.remove_prefix(amp);
    const size_t semicolon = value.find(';');
    const std::string_view name =
        semicolon == std::string_view::npos ? std::string_view() : value.substr(1, semicolon - 1);
    uint32_t c = 0;
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name == "nbsp") {
      out += "\xC2\xA0";
    } else if (numericReference(name, c)) {
      appendUtf8(out, c);
    } else {
      // Passes over the ampersand alone, since the semicolon found may belong to a later
      // reference: "A&B &amp; C" becomes "A&B & C". Text already decoded is not looked at again,
      // so "&amp;lt;" gives "&lt;".
      out += '&';
      value.remove_prefix(1);
      continue;
    }
    value.remove_prefix(semicolon + 1);
  }
  return out;
}

// Builds the tree in one pass and is good for a single read, which moves the tree out. It keeps a
// view of the text, so the text must live until read returns.
class SgmlBody {
 public:
  SgmlBody(std::string_view text, int64_t firstLine) : text_(text), line_(firstLine) {
    // Every element begins with a tag: the tags bound the elements.
    tree_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '<')));
  }

  Result<OfxTree> read() {
    while (pos_ < text_.size()) {
      const size_t open = text_.find('<', pos_);
      if (open == std::string_view::npos) {
        break;
      }
      moveTo(open);
      const size_t close = text_.find('>', open);
      if (close == std::string_view::npos) {
        break;  // the file stops inside a tag
      }
      const std::string_view tag = text_.substr(open + 1, close - open - 1);
      const int64_t tagLine = line_;
      // Has to come before startElement, which takes the value from pos_ onwards. The line was
      // saved above because this step may count further line ends inside the tag.
      moveTo(close + 1);
      if (tag.starts_with('!') || tag.starts_with('?')) {
        continue;  // a comment or a processing instruction
      }
      if (tag.starts_with('/')) {
        endElement(upperAscii(text::trimSpace(tag.substr(1))));
      } else if (auto started = startElement(tag, tagLine); !started) {
        return started.error();
      }
    }
    // A value element is never on the stack, so a value cut at the end of the file is recognized
    // by its container's flag.
    for (const OfxTree::Index i : open_) {
      tree_.at(i).ended = false;
    }
    return std::move(tree_);
  }

 private:
  // Moves forward only and counts the line ends passed, so line_ always belongs to pos_.
  void moveTo(size_t to) {
    line_ += std::count(text_.begin() + static_cast<ptrdiff_t>(pos_),
                        text_.begin() + static_cast<ptrdiff_t>(to), '\n');
    pos_ = to;
  }

  [[nodiscard]] OfxTree::Index current() const {
    return open_.empty() ? OfxTree::kTop : open_.back();
  }

  Result<void> startElement(std::string_view tag, int64_t line) {
    const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n/"), tag.size());
    std::string name = upperAscii(tag.substr(0, nameEnd));
    if (name.empty()) {
      return {};
    }
    // The value runs to the next tag, across line ends if need be. Blanks alone do not count as a
    // value, so indented containers stay containers.
    const size_t next = std::min(text_.find('<', pos_), text_.size());
    const std::string_view content = text::trimSpace(text_.substr(pos_, next - pos_));
    const OfxTree::Index element = tree_.add(current(), std::move(name), line);
    if (!content.empty()) {
      // The second trim follows the decoding, so it also sees spaces that were written as
      // references.
      tree_.at(element).text = std::string(text::trimUnicodeSpace(decodeReferences(content)));
      return {};
    }
    // Only open containers count towards the limit; value elements return before it.
    if (open_.size() == kMaxDepth) {
      return Error::makePublic("the OFX file nests its elements more than " +
                               std::to_string(kMaxDepth) + " deep");
    }
    open_.push_back(element);
    return {};
  }

  // Closes the innermost open element of that name. Whatever is open inside it was an empty value
  // taken for a container, so its children go back up. With STMTTRN, an empty MEMO, then a FITID,
  // the FITID first lands under MEMO and returns to STMTTRN when that ends.
  void endElement(const std::string& name) {
    const auto found = std::find_if(open_.rbegin(), open_.rend(),
                                    [&](OfxTree::Index i) { return tree_.at(i).name == name; });
    if (found == open_.rend()) {
      return;  // a value element's own end tag, or a stray one
    }
    // The index of the element found. With OFX, STMTTRN, MEMO open and STMTTRN ending, keep is 1:
    // MEMO is lifted, then STMTTRN popped. Going from the inside out carries children up through
    // several empty levels.
    const size_t keep = static_cast<size_t>(open_.rend() - found) - 1;
    while (open_.size() > keep + 1) {
      const OfxTree::Index empty = open_.back();
      open_.pop_back();
      tree_.liftChildren(empty, open_.back());
    }
    open_.pop_back();
  }

  std::string_view text_;
  size_t pos_ = 0;
  int64_t line_;
  OfxTree tree_;
  std::vector<OfxTree::Index> open_;
};

}  // namespace

// ENCODING takes precedence over CHARSET, and an empty result means that the header declares
// nothing usable.
std::string declaredCharset(const OfxSgmlHeader& header) {
  if (header.encoding == "UTF-8" || header.encoding == "UNICODE") {
    return "UTF-8";
  }
  const std::string& charset = header.charset;
  // The empty case must be caught here: the digit test below is true for an empty string and would
  // return a bare "windows-".
  if (charset.empty() || charset == "NONE") {
    return "";
  }
  if (charset == "8859-1" || charset == "ISO-8859-1" || charset == "LATIN1") {
    return "ISO-8859-1";
  }
  if (std::all_of(charset.begin(), charset.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "windows-" + charset;  // the code page numbers of 1252, 1250, ...
  }
  return charset;
}

Result<OfxTree> readOfxSgml(std::string_view bytes) {
  // A UTF-16 file is decoded whole first; otherwise the ASCII header says how to decode the body.
  std::string decodedWhole;
  std::string_view source = bytes;
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (utf16) {
    decodedWhole = decodeStatementText(bytes, "");
    // A view into decodedWhole, which is why that string is declared outside this block.
    source = decodedWhole;
  } else if (source.starts_with("\xEF\xBB\xBF")) {
    source.remove_prefix(3);
  }
  const HeaderBlock block = readHeaderBlock(source);
  const std::string_view header = source.substr(0, block.bodyOffset);
  const int64_t bodyLine = 1 + std::count(header.begin(), header.end(), '\n');
  const std::string_view body = source.substr(block.bodyOffset);
  // UTF-16 text is already decoded; applying the header's charset as well would garble it.
  const std::string text =
      utf16 ? std::string(body) : decodeStatementText(body, declaredCharset(block.header));
  return SgmlBody(text, bodyLine).read();
}

}  // namespace fernbook::statements
