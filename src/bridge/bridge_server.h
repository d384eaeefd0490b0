// The bridge: the loopback HTTP server that serves the embedded interface, runs bound
// operations, streams events and answers the page's dialogs and storage writes. Every /api/
// request needs the run's token; every request needs our own Host (and Origin, when sent), so
// other local programs, web pages in the user's browser and DNS rebinding cannot use it.
//
// No local program can wear it out either: a request that is not the page's is answered from
// its head alone (its body never read), heads are limited in lines, size and time, only a few
// connections may be without the token at once, and one thread does all the connections'
// input and output while bound operations run on workers and event streams wait on none.
#pragma once

#include <memory>

#include "bridge/bridge_routes.h"

namespace fernbook::bridge {

class BridgeServer {
 public:
  explicit BridgeServer(BridgeOptions options);
  ~BridgeServer();
  BridgeServer(const BridgeServer&) = delete;
  BridgeServer& operator=(const BridgeServer&) = delete;

  // Listens on 127.0.0.1:port (0 picks a free port), or on `inherited` when that is a listening
  // socket handed over by the Fernbook that started this one, and serves on threads of its own.
  // Returns the port.
  Result<int> start(int port, int inherited = -1);
  // Stops taking new connections and returns the listening socket for a program this one
  // starts; it stays open until stop(), so the port is never free in between.
  Result<int> releaseListener();
  // From now on every request is answered 503 and its connection closed: a page's open
  // keep-alive connections would otherwise still reach this program while it shuts down.
  void refuseRequests();
  // Finishes the calls under way, then ends every connection. Open dialogs must have been
  // answered and the event hub closed first, or a call or a stream would hold it up.
  void stop();
  [[nodiscard]] int port() const;

  static constexpr int kWorkerThreads = 16;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fernbook::bridge
