// The bridge's listening socket on 127.0.0.1: made here, or taken over from the Fernbook that
// started this one again (it arrives open, as descriptor 3), so that the port is never free
// between the two.
#pragma once

#include "apperror/result.h"

namespace fernbook::bridge {

class ListeningSocket {
 public:
  ListeningSocket() = default;
  ~ListeningSocket();
  ListeningSocket(ListeningSocket&& other) noexcept;
  ListeningSocket& operator=(ListeningSocket&& other) noexcept;
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  // Listens on 127.0.0.1:port; 0 picks a free port. A named port that another socket holds is
  // tried again for a few seconds: a Fernbook that is closing may still hold it.
  static Result<ListeningSocket> onLoopback(int port);
  // Takes over an open descriptor, which must be a TCP socket listening on 127.0.0.1.
  static Result<ListeningSocket> adopt(int fd);

  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  // Forgets the descriptor without closing it: something else has closed it.
  void forget() { fd_ = -1; }

 private:
  ListeningSocket(int fd, int port) : fd_(fd), port_(port) {}

  int fd_ = -1;
  int port_ = 0;
};

}  // namespace fernbook::bridge
