// Times in file names: the local time as year-month-day-hourminutesecond, zero-filled
// (2025-03-07-091502), so that names sort by time. Snapshots and set-aside database files use it.
#pragma once

#include <string>

#include "timefmt/rfc3339.h"

namespace fernbook::timefmt {

std::string fileStamp(TimePoint time);

}  // namespace fernbook::timefmt
