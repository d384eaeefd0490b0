// A stand-in for the vendor's web service on 127.0.0.1 (a free port) inside the test process.
// Each test scripts the reply per path: status, body, a delay before answering, or a body that
// never ends. Requests are counted so tests can wait for one to arrive.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fernbook::testing {

struct StubReply {
  int status = 200;
  std::string body;
  // Held this long before answering; release() or the stub's end cuts it short.
  std::chrono::milliseconds delay{0};
  // After `body`, filler without end (until the client leaves or 64 MiB have gone).
  bool endless = false;
  // After `body`, nothing more until release() or the stub's end: a body that stalls.
  bool stall = false;
};

class VendorStub {
 public:
  VendorStub();
  ~VendorStub();
  VendorStub(const VendorStub&) = delete;
  VendorStub& operator=(const VendorStub&) = delete;

  // Every later request for `path` gets `reply`; unscripted paths answer 404.
  void reply(const std::string& path, StubReply reply);
  // Every later request for `path` is redirected to `location` with `status`.
  void redirect(const std::string& path, int status, const std::string& location);
  // Ends every delay, now and later.
  void release();

  [[nodiscard]] std::string baseUrl() const;
  [[nodiscard]] int requests(const std::string& path) const;
  // True once `path` has received at least `count` requests.
  bool waitForRequests(const std::string& path, int count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // A valid rate document: usd 1, eur 0.9, gbp 0.75 and filler codes up to `count` rates.
  static std::string ratesBody(const std::string& date, size_t count = 150);

 private:
  void handle(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::map<std::string, StubReply> replies_;
  std::map<std::string, std::string> locations_;
  std::map<std::string, int> counts_;
  bool released_ = false;
  bool stopping_ = false;
};

// A base URL on loopback where nothing listens: connections are refused.
std::string refusedBaseUrl();

}  // namespace fernbook::testing
