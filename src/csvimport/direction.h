// Direction cells: statements that print every amount unsigned mark each line as money out or
// money in in a column of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fernbook::csvimport {

enum class Direction { Out, In };

struct DirectionMark {
  size_t vocabulary = 0;  // which pair of words the cell is written in
  Direction direction = Direction::Out;
};

// "Debit"/"Credit", "DR"/"CR", "D"/"C", "Af"/"Bij" and "S"/"H" (Soll/Haben), any case, trimmed;
// nothing for any other text.
std::optional<DirectionMark> directionMarkOf(std::string_view cell);

}  // namespace fernbook::csvimport
