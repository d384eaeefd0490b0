/*
 * A one-way latch: state_ leaves Starting once, by whichever of open() or fail() comes first, and
 * every waiter then wakes to the same outcome. Calls to wait() after that return at once.
 */
#include "bridge/startup_gate.h"

namespace fernbook::bridge {

void StartupGate::open() {
  {
    std::lock_guard lock(mu_);
    if (state_ != State::Starting) {
      return;
    }
    state_ = State::Open;
  }
  changed_.notify_all();
}

void StartupGate::fail() {
  {
    std::lock_guard lock(mu_);
    if (state_ != State::Starting) {
      return;
    }
    state_ = State::Failed;
  }
  changed_.notify_all();
}

bool StartupGate::wait() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] { return state_ != State::Starting; });
  return state_ == State::Open;
}

}  // namespace fernbook::bridge
