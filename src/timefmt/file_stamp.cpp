/*
 * Renders a time as local date and clock digits, using localtime_r, which fills the given tm
 * instead of shared storage.
 */
#include "timefmt/file_stamp.h"

#include <ctime>

namespace fernbook::timefmt {

std::string fileStamp(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return stamp;
}

}  // namespace fernbook::timefmt
