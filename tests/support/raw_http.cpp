/*
 * Sends the given bytes over a fresh loopback connection and reads back as much of the reply as
 * its head announces. sendRaw connects, sends, receives until the blank line that ends the head,
 * has parseHead fill in status and headers, and goes on to the body if there is a Content-Length.
 * A failure before the head is complete returns the reply with status 0. The Socket closes its
 * descriptor on each of these ways out.
 */
#include "support/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace fernbook::testing {
namespace {

class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {}
  ~Socket() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

// One send may take just part of the data, so the view shrinks by what was taken until it is
// empty. MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a
// SIGPIPE that would end the test process.
bool sendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Appends what arrives until `done` holds or the peer closes or stays silent.
template <typename Done>
void receiveUntil(int fd, std::string& into, Done done) {
  char buffer[16 * 1024];
  while (!done()) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
      return;
    }
    into.append(buffer, static_cast<size_t>(got));
  }
}

std::string lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Expects the head without its closing blank line. In "HTTP/1.1 200 OK" the first space is at 8,
// so the three characters from 9 give 200. A malformed status line leaves the reply untouched, a
// line without a colon is skipped, and of a repeated header the last value stays.
void parseHead(std::string_view head, RawReply& reply) {
  const size_t lineEnd = head.find("\r\n");
  const std::string_view statusLine = head.substr(0, lineEnd);
  const size_t space = statusLine.find(' ');
  if (space == std::string_view::npos || !statusLine.starts_with("HTTP/")) {
    return;
  }
  reply.status = std::atoi(std::string(statusLine.substr(space + 1, 3)).c_str());
  size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (at < head.size()) {
    // The last line has no line break behind it; min turns npos into the end of the head, and the
    // step of 2 past it ends the loop.
    const size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string_view line = head.substr(at, end - at);
    if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
      }
      reply.headers[lower(std::string(line.substr(0, colon)))] = std::string(value);
    }
    at = end + 2;
  }
}

}  // namespace

RawReply sendRaw(int port, const std::string& request) {
  RawReply reply;
  Socket socket;
  if (socket.fd() < 0) {
    return reply;
  }
  // The limit of 10 seconds applies to each recv, not to the whole exchange.
  const timeval timeout{10, 0};
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return reply;
  }
  // A refused request may be answered before all of it is sent; the answer still counts.
  (void)sendAll(socket.fd(), request);

  std::string received;
  receiveUntil(socket.fd(), received,
               [&] { return received.find("\r\n\r\n") != std::string::npos; });
  const size_t headEnd = received.find("\r\n\r\n");
  if (headEnd == std::string::npos) {
    return reply;
  }
  parseHead(std::string_view(received).substr(0, headEnd), reply);
  const auto length = reply.headers.find("content-length");
  if (length != reply.headers.end()) {
    // The first pass may already have read some of the body, so the target counts from the start
    // of received. With headEnd 40 and a length of 5 it is 49, and the body is the 5 bytes from
    // 44; a peer that closes early leaves it shorter.
    const size_t want = headEnd + 4 + std::stoul(length->second);
    receiveUntil(socket.fd(), received, [&] { return received.size() >= want; });
    reply.body = received.substr(headEnd + 4, want - headEnd - 4);
  }
  return reply;
}

}  // namespace fernbook::testing
