// Exact sums of the readers' decimal texts, for checking totals against figures written by hand.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace fernbook::testing {

class DecimalSum {
 public:
  void add(std::string_view amount) {
    const bool negative = amount.starts_with('-');
    if (negative) {
      amount.remove_prefix(1);
    }
    const size_t point = amount.find('.');
    const std::string_view fraction =
        point == std::string_view::npos ? "" : amount.substr(point + 1);
    places_ = std::max(places_, fraction.size());
    __int128 value = 0;
    for (char c : amount.substr(0, point)) {
      value = value * 10 + (c - '0');
    }
    for (size_t i = 0; i < kPlaces; ++i) {
      value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    }
    total_ += negative ? -value : value;
  }

  // With as many decimals as the most precise amount added, and at least two.
  [[nodiscard]] std::string text() const {
    __int128 value = total_ < 0 ? -total_ : total_;
    std::string digits;
    for (size_t i = 0; i < kPlaces || value > 0; ++i) {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
      value /= 10;
    }
    const size_t places = std::max<size_t>(places_, 2);
    std::string out = digits.substr(0, digits.size() - kPlaces);
    out = (out.empty() ? "0" : out) + "." + digits.substr(digits.size() - kPlaces, places);
    return total_ < 0 ? "-" + out : out;
  }

 private:
  static constexpr size_t kPlaces = 10;  // the readers' most
  __int128 total_ = 0;
  size_t places_ = 0;
};

}  // namespace fernbook::testing
