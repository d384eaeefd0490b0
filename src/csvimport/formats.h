// The notations a statement file can use, as the import mapping names them, and the order in
// which detection tries them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/enums.h"

namespace fernbook::csvimport {

namespace date_format {
inline constexpr std::string_view kIso = "yyyy-mm-dd";
inline constexpr std::string_view kMonthFirst = "mm/dd/yyyy";
inline constexpr std::string_view kDayFirst = "dd/mm/yyyy";
inline constexpr std::string_view kDotted = "dd.mm.yyyy.";
inline constexpr std::string_view kCompact = "yyyymmdd";
inline constexpr std::string_view kDayFirstDashed = "dd-mm-yyyy";
inline constexpr std::string_view kIsoSlashed = "yyyy/mm/dd";
// A day and an English month name in either order, then the year: "3 Jan 2025", "Jan 3, 2025",
// "03-Jan-25".
inline constexpr std::string_view kMonthName = "dd mmm yyyy";
}  // namespace date_format

inline constexpr std::array<std::string_view, 3> kDelimiters{",", ";", "\t"};

inline constexpr std::array<std::string_view, 4> kDateFormats{
    date_format::kIso, date_format::kMonthFirst, date_format::kDayFirst, date_format::kDotted};

// Further notations, tried only where the four above find nothing, so that a file they read
// keeps its reading.
inline constexpr std::array<std::string_view, 4> kFurtherDateFormats{
    date_format::kCompact, date_format::kDayFirstDashed, date_format::kIsoSlashed,
    date_format::kMonthName};

inline constexpr std::array<std::string_view, 8> kAllDateFormats{
    date_format::kIso,        date_format::kMonthFirst, date_format::kDayFirst,
    date_format::kDotted,     date_format::kCompact,    date_format::kDayFirstDashed,
    date_format::kIsoSlashed, date_format::kMonthName};

// A list of date notations to try, in order.
using DateFormats = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 4> kNumberFormats{
    model::number_format::kCommaDot, model::number_format::kDotComma,
    model::number_format::kSpaceDot, model::number_format::kSpaceComma};

}  // namespace fernbook::csvimport
