// Named events to every connected page (server-sent events). Each event stream subscribes and
// waits for events, or is told when one is ready; closing the hub wakes every stream so the
// server can stop.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "service/context.h"

namespace fernbook::bridge {

struct Event {
  std::string name;
  std::string data;  // JSON text
};

class EventHub : public service::Events {
 public:
  class Subscription {
   public:
    enum class Wait { Event, Idle, Closed };
    // Waits up to `timeout` for the next event.
    Wait next(std::chrono::milliseconds timeout, Event& out);
    // The next event if one is waiting, without waiting.
    Wait poll(Event& out) { return next(std::chrono::milliseconds(0), out); }
    // Called, on the emitting thread, whenever an event arrives or the stream ends: a stream
    // that does not wait on a thread of its own learns here that it can go on.
    void onReady(std::function<void()> callback);

   private:
    friend class EventHub;
    std::function<void()> readyCallback();

    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Event> queue_;
    bool closed_ = false;
    std::function<void()> onReady_;
  };

  std::shared_ptr<Subscription> subscribe();
  void unsubscribe(const std::shared_ptr<Subscription>& subscription);
  void emit(std::string_view name, const model::Json& data) override;
  // Wakes and ends every stream; later subscriptions start closed.
  void close();
  [[nodiscard]] size_t subscriberCount();
  // Called when the last stream goes away (a page reloaded or closed).
  void onLastUnsubscribe(std::function<void()> callback);

 private:
  std::mutex mu_;
  std::vector<std::shared_ptr<Subscription>> subscribers_;
  bool closed_ = false;
  std::function<void()> onLastUnsubscribe_;
};

}  // namespace fernbook::bridge
