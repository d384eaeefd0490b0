// RFC 3339 times as the rate snapshot and the update status store them: UTC, whole seconds,
// zone "Z" (2025-03-07T08:15:02Z). Reading accepts any RFC 3339 time, with fractions and offsets.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fernbook::timefmt {

using TimePoint = std::chrono::system_clock::time_point;

// The current time; replaced by tests to fix "now".
using Clock = std::function<TimePoint()>;
TimePoint systemNow();

// "2025-03-07T08:15:02Z": the time in UTC, fractions of a second dropped.
std::string formatUtc(TimePoint time);

// The instant of an RFC 3339 time ("2025-03-07T09:15:02+01:00", "...02.5Z"), or nothing when
// the text is not one or names an impossible date or time.
std::optional<TimePoint> parse(std::string_view text);

}  // namespace fernbook::timefmt
