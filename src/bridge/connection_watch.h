// Keeps connections that have not shown the token from holding the bridge. Such a connection
// (one whose request head is still arriving, or whose tokenless request is being answered) must
// be done within a deadline counted from when it began to wait for its head, and only a few may
// exist at once: a newcomer past the limit closes the one that has waited longest. A connection
// whose request carries the token is left alone until that request ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>

namespace fernbook::bridge {

class ConnectionWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // Ends a connection given its socket; called with the watch's lock held, so the socket is
  // still open (the server forgets a connection here before it closes its socket).
  using Closer = std::function<void(int fd)>;

  static constexpr size_t kMaxUntrusted = 8;
  static constexpr std::chrono::seconds kHeadDeadline{10};

  explicit ConnectionWatch(Closer closer) : closer_(std::move(closer)) {}

  // A new connection: it waits for its first head from `now`.
  void opened(const void* connection, int fd, Clock::time_point now);
  // Its current request carried the token.
  void trusted(const void* connection);
  // Its request has ended; a kept-alive connection waits for its next head from `now`.
  void requestEnded(const void* connection, Clock::time_point now);
  void closed(const void* connection);
  // Ends the connections whose deadline has passed.
  void closeOverdue(Clock::time_point now);

  [[nodiscard]] size_t untrustedCount();

 private:
  struct Entry {
    int fd = -1;
    Clock::time_point since;
    bool trusted = false;
    bool ended = false;  // closed by the watch; gone once the server notices
  };

  void endLocked(Entry& entry);
  void keepLimitLocked(const void* newcomer);

  Closer closer_;
  std::mutex mu_;
  std::map<const void*, Entry> entries_;
};

}  // namespace fernbook::bridge
