/*
 * Looks a cell up in a table of word pairs after trimming and lowercasing it, so the table's words
 * must be in lower case.
 */
#include "csvimport/direction.h"

#include <array>
#include <string>

#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

struct Vocabulary {
  std::string_view out;
  std::string_view in;
};

constexpr std::array<Vocabulary, 5> kVocabularies{{
    {"debit", "credit"},
    {"dr", "cr"},
    {"d", "c"},
    {"af", "bij"},
    {"s", "h"},
}};

}  // namespace

std::optional<DirectionMark> directionMarkOf(std::string_view cell) {
  const std::string word = text::lowerAscii(std::string(text::trimUnicodeSpace(cell)));
  // The index identifies the pair, which lets detectDirectionColumn reject a column that mixes "D"
  // with "Credit".
  for (size_t i = 0; i < kVocabularies.size(); ++i) {
    if (word == kVocabularies[i].out) {
      return DirectionMark{i, Direction::Out};
    }
    if (word == kVocabularies[i].in) {
      return DirectionMark{i, Direction::In};
    }
  }
  return std::nullopt;
}

}  // namespace fernbook::csvimport
