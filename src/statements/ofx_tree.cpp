/*
 * Keeps all nodes in one vector and links them by index, so links survive the vector's growth
 * while references to its elements do not. New nodes are appended through the parent's lastChild
 * without walking the siblings. Lookups follow the same chain in the order of adding.
 */
#include "statements/ofx_tree.h"

namespace fernbook::statements {

OfxTree::Index OfxTree::add(Index parent, std::string name, int64_t line) {
  const Index index = elements_.size();
  Element& element = elements_.emplace_back();
  element.name = std::move(name);
  element.line = line;
  Element& container = elements_[parent];
  if (container.lastChild == kNone) {
    container.firstChild = index;
  } else {
    elements_[container.lastChild].nextSibling = index;
  }
  container.lastChild = index;
  return index;
}

OfxTree::Index OfxTree::child(Index parent, std::string_view name) const {
  for (Index i = elements_[parent].firstChild; i != kNone; i = elements_[i].nextSibling) {
    if (elements_[i].name == name) {
      return i;
    }
  }
  return kNone;
}

std::string_view OfxTree::childText(Index parent, std::string_view name) const {
  const Index found = child(parent, name);
  return found == kNone ? std::string_view() : std::string_view(elements_[found].text);
}

// The children are already chained, so only the ends change: P(A(x, y)) becomes P(A, x, y).
// Setting nextSibling would cut off a sibling after A, hence the last-child rule.
void OfxTree::liftChildren(Index element, Index parent) {
  Element& lifted = elements_[element];
  if (lifted.firstChild == kNone) {
    return;
  }
  elements_[parent].lastChild = lifted.lastChild;
  lifted.nextSibling = lifted.firstChild;
  lifted.firstChild = kNone;
  lifted.lastChild = kNone;
}

}  // namespace fernbook::statements
