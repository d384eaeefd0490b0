/*
 * Serves scripted HTTP replies from a server thread while the test thread changes the script and
 * reads the counts. Both sides meet in the maps and flags guarded by mu_. cv_ wakes in both
 * directions: a handler reports an arrived request to a waiting test, and release() or the
 * destructor ends the waits of held handlers.
 */
#include "support/vendor_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace fernbook::testing {

VendorStub::VendorStub() {
  server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Returns only once the server runs, so the destructor's stop() finds a running server and
  // join() can end.
  while (!server_.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

VendorStub::~VendorStub() {
  {
    // The flag is set before stop() and join(): a handler still holding a reply wakes at once,
    // where join() would otherwise wait out its delay.
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  server_.stop();
  thread_.join();
}

void VendorStub::reply(const std::string& path, StubReply reply) {
  std::lock_guard lock(mu_);
  replies_[path] = std::move(reply);
}

void VendorStub::redirect(const std::string& path, int status, const std::string& location) {
  std::lock_guard lock(mu_);
  // handle() looks in replies_ first and answers 404 without an entry there, so a location alone
  // would not be sent.
  replies_[path] = StubReply{status, ""};
  locations_[path] = location;
}

void VendorStub::release() {
  {
    std::lock_guard lock(mu_);
    released_ = true;
  }
  cv_.notify_all();
}

std::string VendorStub::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

int VendorStub::requests(const std::string& path) const {
  std::lock_guard lock(mu_);
  const auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

bool VendorStub::waitForRequests(const std::string& path, int count,
                                 std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return counts_[path] >= count; });
}

void VendorStub::handle(const httplib::Request& request, httplib::Response& response) {
  StubReply reply;
  {
    std::unique_lock lock(mu_);
    // Counted before the lookup and the delay, so a 404 counts too and a test can act while its
    // reply is still held.
    ++counts_[request.path];
    cv_.notify_all();
    const auto it = replies_.find(request.path);
    if (it == replies_.end()) {
      response.status = 404;
      return;
    }
    // Copied because the wait below gives up mu_, and the test may script the path anew meanwhile.
    reply = it->second;
    if (const auto location = locations_.find(request.path); location != locations_.end()) {
      response.set_header("Location", location->second);
    }
    cv_.wait_for(lock, reply.delay, [this] { return released_ || stopping_; });
  }
  response.status = reply.status;
  if (!reply.endless && !reply.stall) {
    response.set_content(reply.body, "application/json");
    return;
  }
  response.set_chunked_content_provider(
      "application/json", [this, reply](size_t offset, httplib::DataSink& sink) {
        constexpr size_t kCap = 64u << 20;
        static const std::string filler(64 * 1024, ' ');
        if (offset == 0 && !reply.body.empty()) {
          return sink.write(reply.body.data(), reply.body.size());
        }
        std::unique_lock lock(mu_);
        if (reply.stall) {
          cv_.wait_for(lock, std::chrono::seconds(60), [this] { return released_ || stopping_; });
        }
        if (reply.stall || stopping_ || offset >= kCap) {
          sink.done();
          return true;
        }
        // Unlocked first: a write to a slow client can block, and other requests need mu_
        // meanwhile.
        lock.unlock();
        return sink.write(filler.data(), filler.size());
      });
}

std::string VendorStub::ratesBody(const std::string& date, size_t count) {
  std::string rates = R"("usd":1,"eur":0.9,"gbp":0.75)";
  // Filler starts at 3, after the three fixed rates: a count of 5 adds x003 at 3.5 and x004 at
  // 4.5.
  for (size_t i = 3; i < count; ++i) {
    char code[32];
    std::snprintf(code, sizeof code, "x%03zu", i);
    rates += ",\"" + std::string(code) + "\":" + std::to_string(i) + ".5";
  }
  return R"({"date":")" + date + R"(","base":"usd","rates":{)" + rates + "}}";
}

std::string refusedBaseUrl() {
  // Bind a port without listening and give it back: nothing accepts there afterwards.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

}  // namespace fernbook::testing
