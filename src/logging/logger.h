// The process-wide logger: whole lines "YYYY/MM/DD hh:mm:ss message" to standard error and,
// once set up, to the log file. Writing never fails an operation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "apperror/result.h"

namespace fernbook::logging {

// Writes one line, its control characters escaped. Safe from any thread; lines never
// interleave.
void line(std::string_view message);

// Prepares the log file at `path`: creates its folder, renames a file above 5 MiB to
// `path` + ".1", and opens it for appending. On failure logging stays on standard error.
Result<void> setup(const std::string& path);

// Size above which the log is moved aside at start.
inline constexpr long long kRotateAbove = 5LL * 1024 * 1024;

// Observes every line written while it lives (used by tests to assert log lines).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Messages as written, without their time stamp.
  [[nodiscard]] std::vector<std::string> messages() const;
  [[nodiscard]] bool contains(std::string_view message) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace fernbook::logging
