// Holds the page's calls while the application is still starting. In window mode the window
// and its page load while the database opens; a call that arrives before the services are
// bound waits here instead of failing.
#pragma once

#include <condition_variable>
#include <mutex>

namespace fernbook::bridge {

class StartupGate {
 public:
  // The services are bound: waiting and later calls go ahead.
  void open();
  // Start-up failed or the program is ending before it finished: calls are refused. An open()
  // that comes later changes nothing.
  void fail();
  // Blocks until open() or fail(); true when open.
  bool wait();

 private:
  enum class State { Starting, Open, Failed };
  std::mutex mu_;
  std::condition_variable changed_;
  State state_ = State::Starting;
};

}  // namespace fernbook::bridge
