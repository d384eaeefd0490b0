/*
 * Yields a listening loopback socket, either by binding a new one or by checking a descriptor that
 * already listens, and reads the port back from the socket in both cases. The object owns its
 * descriptor: a move empties the source and the destructor closes what is held. onLoopback() wraps
 * each new descriptor at once, so every early return closes it. adopt() takes ownership only after
 * its checks pass, so a refused descriptor stays open and remains the caller's.
 */
#include "bridge/listening_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace fernbook::bridge {
namespace {

// A port named on the command line may still be held for a moment by the program that used it
// last.
constexpr auto kBindRetryFor = std::chrono::seconds(5);
// Within the 5 seconds above, this allows about 100 attempts.
constexpr auto kBindRetryEvery = std::chrono::milliseconds(50);
constexpr int kBacklog = 128;

Error socketError(const std::string& what, int err) {
  return Error(what + ": " + std::strerror(err), apperror::Kind::Network);
}

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The address a socket is bound to, when it is an IPv4 one.
std::optional<sockaddr_in> boundAddress(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // Another family, or a length other than that of sockaddr_in, means the socket is not an IPv4
  // one.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      length != sizeof address || address.sin_family != AF_INET) {
    return std::nullopt;
  }
  return address;
}

}  // namespace

ListeningSocket::~ListeningSocket() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
ListeningSocket::ListeningSocket(ListeningSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(std::exchange(other.port_, 0)) {}

ListeningSocket& ListeningSocket::operator=(ListeningSocket&& other) noexcept {
  // Without this test, a self-move would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = std::exchange(other.fd_, -1);
    port_ = std::exchange(other.port_, 0);
  }
  return *this;
}

Result<ListeningSocket> ListeningSocket::onLoopback(int port) {
  const std::string where = "listen on 127.0.0.1" + (port == 0 ? "" : ":" + std::to_string(port));
  const auto giveUp = std::chrono::steady_clock::now() + kBindRetryFor;
  while (true) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      return socketError(where, errno);
    }
    ListeningSocket socket(fd, 0);
    // Only SO_REUSEADDR, never SO_REUSEPORT: a second program must not be able to bind the
    // same port and take a share of the page's connections.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address = loopback(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (::listen(fd, kBacklog) != 0) {
        // The error is built before `socket` is destroyed, so the close() in its destructor cannot
        // change errno first.
        return socketError(where, errno);
      }
      // With port 0 the system chooses the number during bind, so it has to be asked for
      // afterwards.
      const auto bound = boundAddress(fd);
      if (!bound) {
        return socketError(where, errno);
      }
      socket.port_ = ntohs(bound->sin_port);
      return socket;
    }
    // Saved at once, since later calls may overwrite errno.
    const int err = errno;
    // Only a named port that is in use is worth waiting for. Other failures, such as a port that
    // needs more privileges, are returned on the first attempt.
    if (err != EADDRINUSE || port == 0) {
      return port == 0 ? Error(where + ": no free port", apperror::Kind::Network)
                       : socketError(where, err);
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      return Error(where + ": address in use", apperror::Kind::Network);
    }
    std::this_thread::sleep_for(kBindRetryEvery);
  }
}

Result<ListeningSocket> ListeningSocket::adopt(int fd) {
  const auto refuse = [fd](const std::string& why) {
    return Error("take over descriptor " + std::to_string(fd) + ": " + why,
                 apperror::Kind::Network);
  };
  int type = 0;
  int listening = 0;
  socklen_t length = sizeof type;
  // A descriptor that is closed or not a socket fails in getsockopt and is refused here too.
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
    return refuse("not a stream socket");
  }
  length = sizeof listening;
  if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening == 0) {
    return refuse("not listening");
  }
  const auto bound = boundAddress(fd);
  if (!bound || bound->sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
    return refuse("not bound to 127.0.0.1");
  }
  // Ours from now on: no program this one starts may inherit it.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return ListeningSocket(fd, ntohs(bound->sin_port));
}

}  // namespace fernbook::bridge
