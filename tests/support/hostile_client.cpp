/*
 * Speaks raw HTTP over a blocking loopback socket, so that a test decides every byte and sees how
 * the peer reacts. The constructor connects and the destructor closes; in between, whatever
 * replyStatus and closedWithin read lands in one shared buffer, so a reply that arrives while
 * waiting for the close can still be asked for its status afterwards. The string builders make
 * request heads, and normalCall joins all of it into one ordinary request.
 */
#include "support/hostile_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace fernbook::testing {

HostileConnection::HostileConnection(int port, std::chrono::milliseconds limit) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    // A failure here or in connect leaves fd_ at -1; callers learn of it only through connected(),
    // so ask that before sending.
    return;
  }
  // 5500 ms becomes 5 s and 500000 µs. The limit holds for each socket call, not for a whole
  // reply.
  const timeval timeout{static_cast<time_t>(limit.count() / 1000),
                        static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  // Without this, small pieces could be held back until earlier ones are acknowledged.
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

HostileConnection::~HostileConnection() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool HostileConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would end the test
    // process.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

size_t HostileConnection::sendRepeated(std::string_view piece, size_t total,
                                       const std::atomic<bool>* stop) {
  size_t taken = 0;
  while (taken < total && (stop == nullptr || !stop->load())) {
    // Cuts the last piece to fit: 1000 bytes with a total of 2500 go out as 1000, 1000 and 500.
    const std::string_view next = piece.substr(0, total - taken);
    const ssize_t sent = ::send(fd_, next.data(), next.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      break;
    }
    taken += static_cast<size_t>(sent);
  }
  return taken;
}

int HostileConnection::replyStatus() {
  char buffer[4096];
  while (received_.find("\r\n") == std::string::npos) {
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) {
      break;
    }
    received_.append(buffer, static_cast<size_t>(got));
  }
  // "HTTP/1.1 200" is 12 characters, with the status at offset 9.
  if (!received_.starts_with("HTTP/1.") || received_.size() < 12) {
    return 0;
  }
  return std::atoi(received_.substr(9, 3).c_str());
}

bool HostileConnection::closedWithin(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  char buffer[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    // Zero is an orderly close and other errors count as a reset; the three excluded ones only
    // mean "try again".
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return true;
    }
    if (got > 0) {
      received_.append(buffer, static_cast<size_t>(got));
    }
  }
}

std::string headerLines(size_t lines, size_t lineBytes) {
  // Name and line end take 12 bytes, so 100 asks for 88 letters; the shortest line is 13 bytes.
  std::string line = "X-Filler: " + std::string(lineBytes > 12 ? lineBytes - 12 : 1, 'a') + "\r\n";
  std::string out;
  out.reserve(lines * line.size());
  for (size_t i = 0; i < lines; ++i) {
    out += line;
  }
  return out;
}

std::string requestHead(std::string_view method, std::string_view target, int port,
                        std::string_view headers) {
  // Adds only the closing blank line, so each line in `headers` must bring its own line end.
  return std::string(method) + " " + std::string(target) +
         " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + std::string(headers) +
         "\r\n";
}

int normalCall(int port, const std::string& token, std::chrono::milliseconds limit) {
  HostileConnection connection(port, limit);
  if (!connection.connected()) {
    return 0;
  }
  const std::string request =
      requestHead("POST", "/api/call/App/GetAppVersion", port,
                  "Authorization: Bearer " + token +
                      "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n") +
      "[]";
  if (!connection.send(request)) {
    return 0;
  }
  return connection.replyStatus();
}

}  // namespace fernbook::testing
