#include "statements/ofx_xml.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/ascii.h"

namespace fernbook::statements {
namespace {

std::string upperName(pugi::xml_node node) {
  std::string name = node.name();
  for (char& c : name) {
    c = text::upperAscii(c);
  }
  return name;
}

bool hasChildElements(pugi::xml_node node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) {
      return true;
    }
  }
  return false;
}

}  // namespace

OfxTree ofxTreeOf(const XmlDocument& document) {
  OfxTree tree;
  // Every element has a start and an end tag (or is one empty-element tag).
  const std::string_view text = document.text();
  tree.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '<')) / 2 + 1);
  // Depth first without recursion: the nesting is the file's to choose.
  std::vector<std::pair<pugi::xml_node, OfxTree::Index>> pending;
  if (pugi::xml_node root = document.root()) {
    pending.emplace_back(root, OfxTree::kTop);
  }
  while (!pending.empty()) {
    const auto [node, parent] = pending.back();
    pending.pop_back();
    const OfxTree::Index element = tree.add(parent, upperName(node), document.lineOf(node));
    tree.at(element).ended = document.ended(node);
    if (!hasChildElements(node)) {
      tree.at(element).text = valueText(node.child_value());
      continue;
    }
    // Pushed last to first, so that they are added in the file's order.
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) {
        children.push_back(child);
      }
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.emplace_back(*child, element);
    }
  }
  return tree;
}

}  // namespace fernbook::statements
