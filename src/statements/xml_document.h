// An XML statement file parsed with pugixml: decoded by its declaration first, then read into a
// tree. A file that is cut short or broken keeps the part read before the fault, and tells for
// each element whether the file got to its end.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fernbook::statements {

class XmlDocument {
 public:
  explicit XmlDocument(std::string_view bytes);

  [[nodiscard]] pugi::xml_node root() const { return document_.document_element(); }
  // The decoded text the tree was read from.
  [[nodiscard]] std::string_view text() const { return text_; }

  [[nodiscard]] bool wellFormed() const { return parsed_.status == pugi::status_ok; }
  // What is wrong and on which line ("Start-end tags mismatch, line 12"); empty when nothing.
  [[nodiscard]] std::string fault() const;
  // The line of the fault, 0 when there is none.
  [[nodiscard]] int64_t faultLine() const;

  // The line the element's start tag is on, counted from 1.
  [[nodiscard]] int64_t lineOf(pugi::xml_node node) const;
  // Whether the element's end was read before the fault (always in a well-formed file).
  [[nodiscard]] bool ended(pugi::xml_node node) const;

 private:
  [[nodiscard]] int64_t lineAt(ptrdiff_t offset) const;
  void findOpenAtFault();

  std::string text_;
  pugi::xml_document document_;
  pugi::xml_parse_result parsed_;
  std::vector<size_t> lineStarts_;
  // The elements the parser was inside at the fault, by their place from the innermost (0).
  std::unordered_map<const void*, size_t> openAtFault_;
  size_t closedBeforeFault_ = 0;  // how many of them, innermost first, ended before it
};

// The name without its namespace prefix ("Document" of "ns2:Document").
std::string_view localName(pugi::xml_node node);

// The first child element with that local name, or an empty node.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name);

// childNamed down a path of local names ("RltdPties/Dbtr/Nm").
pugi::xml_node pathNamed(pugi::xml_node from, std::string_view path);

// The trimmed text of pathNamed(from, path); empty when there is none.
std::string pathText(pugi::xml_node from, std::string_view path);

// An element's or attribute's value, trimmed, as UTF-8 (see validUtf8).
std::string valueText(const char* value);

// The value of the element's attribute as valueText; empty when it has none.
std::string attributeText(pugi::xml_node node, const char* name);

template <typename Visit>
void forEachNamed(pugi::xml_node parent, std::string_view name, Visit&& visit) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && localName(child) == name) {
      visit(child);
    }
  }
}

}  // namespace fernbook::statements
