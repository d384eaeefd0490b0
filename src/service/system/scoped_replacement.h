// Replaces one of the service layer's process-wide function variables (the command runner, the
// program starter) while it lives, so that tests observe programs being started.
#pragma once

#include <utility>

namespace fernbook::service {

template <typename Fn>
class ScopedReplacement {
 public:
  ScopedReplacement(Fn& slot, Fn replacement) : slot_(slot), previous_(std::move(slot)) {
    slot_ = std::move(replacement);
  }
  ~ScopedReplacement() { slot_ = std::move(previous_); }
  ScopedReplacement(const ScopedReplacement&) = delete;
  ScopedReplacement& operator=(const ScopedReplacement&) = delete;

 private:
  Fn& slot_;
  Fn previous_;
};

}  // namespace fernbook::service
