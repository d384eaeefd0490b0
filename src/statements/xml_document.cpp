/*
 * Turns a statement file's bytes into a pugixml tree and finds elements in it by local name and
 * line number. The bytes are decoded to UTF-8 before parsing, because the parser's offsets serve
 * as positions in that decoded text, both for counting lines and for searching end tags. When
 * parsing fails, the constructor also records which elements surround the fault, and later
 * questions about an element's end are answered from that record.
 */
#include "statements/xml_document.h"

#include <algorithm>

#include "statements/statement_text.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

// The encoding the XML declaration names; empty when it names none.
std::string declaredEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  bytes = text::trimSpace(bytes);
  if (!bytes.starts_with("<?xml")) {
    return "";
  }
  // Cutting at "?>" keeps the word "encoding" in the document's body from matching; if "?>" is
  // missing, npos makes substr take all the bytes.
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const size_t key = declaration.find("encoding");
  if (key == std::string_view::npos) {
    return "";
  }
  const size_t quote = declaration.find_first_of("\"'", key);
  if (quote == std::string_view::npos) {
    return "";
  }
  const size_t end = declaration.find(declaration[quote], quote + 1);
  if (end == std::string_view::npos) {
    return "";
  }
  return std::string(declaration.substr(quote + 1, end - quote - 1));
}

}  // namespace

XmlDocument::XmlDocument(std::string_view bytes)
    : text_(decodeStatementText(bytes, declaredEncoding(bytes))) {
  // UTF-8 is forced because the declaration may still name the old character set, such as
  // ISO-8859-1, which pugixml's own detection would follow.
  parsed_ =
      document_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
  lineStarts_.push_back(0);
  for (size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) {
    lineStarts_.push_back(at + 1);
  }
  if (!wellFormed()) {
    findOpenAtFault();
  }
}

int64_t XmlDocument::lineAt(ptrdiff_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(),
                                      static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  return after - lineStarts_.begin();
}

std::string XmlDocument::fault() const {
  if (wellFormed()) {
    return "";
  }
  return std::string(parsed_.description()) + ", line " + std::to_string(faultLine());
}

int64_t XmlDocument::faultLine() const {
  return wellFormed() ? 0 : lineAt(parsed_.offset);
}

int64_t XmlDocument::lineOf(pugi::xml_node node) const {
  return lineAt(node.offset_debug());
}

bool XmlDocument::ended(pugi::xml_node node) const {
  // An element missing from the map counts as ended; in a well-formed file the map is empty.
  const auto open = openAtFault_.find(node.internal_object());
  return open == openAtFault_.end() || open->second < closedBeforeFault_;
}

// The parser stopped inside the last element it started and the elements around it: the chain
// of last child elements from the root. Between that element's start and the fault there are
// only end tags of the chain, innermost first, each of which the parser read.
void XmlDocument::findOpenAtFault() {
  std::vector<pugi::xml_node> chain;
  for (pugi::xml_node at = root(); at; at = at.last_child()) {
    if (at.type() != pugi::node_element) {
      break;
    }
    chain.push_back(at);
  }
  if (chain.empty()) {
    return;
  }
  // The chain runs from the root inward but places count from the innermost: root a holding b
  // gives b 0 and a 1.
  for (size_t i = 0; i < chain.size(); ++i) {
    openAtFault_.emplace(chain[chain.size() - 1 - i].internal_object(), i);
  }
  const auto from = static_cast<size_t>(std::max<ptrdiff_t>(chain.back().offset_debug(), 0));
  const auto until =
      std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed_.offset, 0)), text_.size());
  for (size_t at = text_.find("</", from); at < until; at = text_.find("</", at + 2)) {
    const size_t close = text_.find('>', at);
    // An end tag whose '>' is at or past the fault is not counted; a missing '>' gives npos, which
    // also stops the loop.
    if (close >= until) {
      break;
    }
    ++closedBeforeFault_;
  }
}

std::string_view localName(pugi::xml_node node) {
  std::string_view name = node.name();
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  return name;
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && localName(child) == name) {
      return child;
    }
  }
  return {};
}

pugi::xml_node pathNamed(pugi::xml_node from, std::string_view path) {
  while (from && !path.empty()) {
    // For "Dbtr/Nm" slash is 4, then 2, the size of the rest "Nm". Each step takes the first match
    // and never goes back to try a later sibling.
    const size_t slash = std::min(path.find('/'), path.size());
    from = childNamed(from, path.substr(0, slash));
    path.remove_prefix(std::min(slash + 1, path.size()));
  }
  return from;
}

std::string pathText(pugi::xml_node from, std::string_view path) {
  const pugi::xml_node node = pathNamed(from, path);
  return node ? valueText(node.child_value()) : std::string();
}

std::string valueText(const char* value) {
  // The copy must be made in this one expression: the trimmed view points into validUtf8's
  // temporary string, which is gone after it.
  return std::string(text::trimUnicodeSpace(validUtf8(value)));
}

std::string attributeText(pugi::xml_node node, const char* name) {
  return valueText(node.attribute(name).value());
}

}  // namespace fernbook::statements
