// The notations a statement file can use, as the import mapping names them, and the order in
// which detection tries them.
#pragma once

#include <array>
#include <string_view>

#include "model/enums.h"

namespace fernbook::csvimport {

namespace date_format {
inline constexpr std::string_view kIso = "yyyy-mm-dd";
inline constexpr std::string_view kMonthFirst = "mm/dd/yyyy";
inline constexpr std::string_view kDayFirst = "dd/mm/yyyy";
inline constexpr std::string_view kDotted = "dd.mm.yyyy.";
}  // namespace date_format

inline constexpr std::array<std::string_view, 3> kDelimiters{",", ";", "\t"};

inline constexpr std::array<std::string_view, 4> kDateFormats{
    date_format::kIso, date_format::kMonthFirst, date_format::kDayFirst, date_format::kDotted};

inline constexpr std::array<std::string_view, 4> kNumberFormats{
    model::number_format::kCommaDot, model::number_format::kDotComma,
    model::number_format::kSpaceDot, model::number_format::kSpaceComma};

}  // namespace fernbook::csvimport
