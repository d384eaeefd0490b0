// The elements of an OFX document, as both of its syntaxes (SGML and XML) give them: every
// element has a name, a value element has its text, and each knows the line it begins on and
// whether the file went on to its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fernbook::statements {

class OfxTree {
 public:
  using Index = size_t;
  static constexpr Index kNone = static_cast<Index>(-1);
  static constexpr Index kTop = 0;  // holds the document's top elements

  struct Element {
    std::string name;  // in upper case
    std::string text;  // a value element's text, trimmed
    int64_t line = 0;
    bool ended = true;  // false: the file stops inside the element
    Index firstChild = kNone;
    Index lastChild = kNone;
    Index nextSibling = kNone;
  };

  OfxTree() { elements_.emplace_back(); }

  // Room for that many elements, so that a long statement is not moved as it grows.
  void reserve(size_t elements) { elements_.reserve(elements + 1); }

  // A new last child of `parent`.
  Index add(Index parent, std::string name, int64_t line);

  [[nodiscard]] Element& at(Index i) { return elements_[i]; }
  [[nodiscard]] const Element& at(Index i) const { return elements_[i]; }

  // The first child of `parent` named `name`, or kNone.
  [[nodiscard]] Index child(Index parent, std::string_view name) const;
  // The text of child(parent, name); empty when there is none.
  [[nodiscard]] std::string_view childText(Index parent, std::string_view name) const;

  template <typename Visit>
  void forEachChild(Index parent, std::string_view name, Visit&& visit) const {
    for (Index i = elements_[parent].firstChild; i != kNone; i = elements_[i].nextSibling) {
      if (elements_[i].name == name) {
        visit(i);
      }
    }
  }

  // An element read as a container that turned out to be an empty value element: its children
  // become its following siblings. It must be its parent's last child.
  void liftChildren(Index element, Index parent);

 private:
  std::vector<Element> elements_;
};

}  // namespace fernbook::statements
