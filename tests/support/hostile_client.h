// What a hostile program on the same machine can do to the bridge without the token, written
// byte for byte on loopback: bodies without end, heads without end, heads that drip, many
// connections at once. Shared by the abuse test, which checks that each is refused, and the
// abuse benchmark, which measures the backend's memory and a normal call while each runs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace fernbook::testing {

// One connection, blocking, with a time limit on every send and receive.
class HostileConnection {
 public:
  explicit HostileConnection(int port,
                             std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  ~HostileConnection();
  HostileConnection(const HostileConnection&) = delete;
  HostileConnection& operator=(const HostileConnection&) = delete;

  [[nodiscard]] bool connected() const { return fd_ >= 0; }
  // False once the peer no longer takes bytes (closed, reset, or stalled past the limit).
  bool send(std::string_view bytes);
  // Sends `piece` again and again up to `total` bytes, or until the peer stops taking them, or
  // `stop` is set; returns how many bytes it took.
  size_t sendRepeated(std::string_view piece, size_t total,
                      const std::atomic<bool>* stop = nullptr);
  // The status of the reply's first line; 0 when none arrives within the limit.
  int replyStatus();
  // True when the peer closes the connection (or resets it) within `wait`.
  bool closedWithin(std::chrono::milliseconds wait);

 private:
  int fd_ = -1;
  std::string received_;
};

// A head of our own Host with `lines` more header lines of `lineBytes` bytes each, unended.
std::string headerLines(size_t lines, size_t lineBytes);

// "METHOD TARGET HTTP/1.1" with our Host and the given further header lines, ended.
std::string requestHead(std::string_view method, std::string_view target, int port,
                        std::string_view headers = "");

// One call as the page makes it (POST /api/call/App/GetAppVersion with the token) on a new
// connection: its status, 0 when it got no answer within `limit`.
int normalCall(int port, const std::string& token,
               std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

}  // namespace fernbook::testing
