// Keeps connections that have not shown the token from holding the bridge. Such a connection
// (one whose request head is still arriving, or whose tokenless request is being answered) must
// be done within a deadline counted from when it began to wait for its head, and only a few may
// wait longer than a moment: past the limit, the one that has waited longest is closed. A page's
// head arrives at once, so a connection is never closed to make room in its first moment; a
// flood of new connections would otherwise close the page's before its head is read. A
// connection whose request carries the token is left alone until that request ends.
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
  static constexpr std::chrono::milliseconds kGrace{200};

  explicit ConnectionWatch(Closer closer) : closer_(std::move(closer)) {}

  // A new connection: it waits for its first head from `now`.
  void opened(const void* connection, int fd, Clock::time_point now);
  // Its current request carried the token.
  void trusted(const void* connection);
  // Its request has ended; a kept-alive connection waits for its next head from `now`.
  void requestEnded(const void* connection, Clock::time_point now);
  void closed(const void* connection);
  // Ends the connections whose deadline has passed, and those past the limit.
  void tick(Clock::time_point now);

  [[nodiscard]] size_t untrustedCount();

 private:
  struct Entry {
    int fd = -1;
    Clock::time_point since;
    bool trusted = false;
    bool ended = false;  // closed by the watch; gone once the server notices
  };

  void endLocked(Entry& entry);
  void keepLimitLocked(Clock::time_point now);

  Closer closer_;
  std::mutex mu_;
  std::map<const void*, Entry> entries_;
};

}  // namespace fernbook::bridge
