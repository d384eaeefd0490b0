/*
 * Passes each emitted event to every subscriber through a queue of its own, so a slow stream
 * delays no other. emit() and close() take the hub's lock first and a subscription's lock inside
 * it; keep that order. Ready callbacks are copied under the locks but run after both are released,
 * so a callback may call poll() or unsubscribe() without deadlock.
 */
#include "bridge/event_hub.h"

#include <algorithm>

namespace fernbook::bridge {

EventHub::Subscription::Wait EventHub::Subscription::next(std::chrono::milliseconds timeout,
                                                          Event& out) {
  std::unique_lock lock(mu_);
  cv_.wait_for(lock, timeout, [this] { return closed_ || !queue_.empty(); });
  // The queue is checked before closed_, so events queued before the hub closed are still
  // delivered. Closed is returned only once the queue is empty.
  if (!queue_.empty()) {
    out = std::move(queue_.front());
    queue_.pop_front();
    return Wait::Event;
  }
  return closed_ ? Wait::Closed : Wait::Idle;
}

void EventHub::Subscription::onReady(std::function<void()> callback) {
  std::lock_guard lock(mu_);
  onReady_ = std::move(callback);
}

std::function<void()> EventHub::Subscription::readyCallback() {
  std::lock_guard lock(mu_);
  return onReady_;
}

namespace {

void runAll(const std::vector<std::function<void()>>& callbacks) {
  for (const auto& callback : callbacks) {
    if (callback) {
      callback();
    }
  }
}

}  // namespace

std::shared_ptr<EventHub::Subscription> EventHub::subscribe() {
  auto subscription = std::make_shared<Subscription>();
  std::lock_guard lock(mu_);
  if (closed_) {
    // The subscription's own lock is not needed here, as no other thread has the pointer yet.
    subscription->closed_ = true;
    return subscription;
  }
  subscribers_.push_back(subscription);
  return subscription;
}

void EventHub::unsubscribe(const std::shared_ptr<Subscription>& subscription) {
  std::function<void()> callback;
  {
    std::lock_guard lock(mu_);
    const auto before = subscribers_.size();
    std::erase(subscribers_, subscription);
    // The earlier size matters: unsubscribing from a hub that is already empty, as with a repeated
    // call, must not report the last stream again.
    if (before > 0 && subscribers_.empty()) {
      callback = onLastUnsubscribe_;
    }
  }
  if (callback) {
    callback();
  }
}

void EventHub::emit(std::string_view name, const model::Json& data) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  Event event{std::string(name), data.dump(-1, ' ', false, model::Json::error_handler_t::replace)};
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mu_);
    for (const auto& s : subscribers_) {
      {
        // This lock must end with its block, because readyCallback() below locks the same
        // non-recursive mutex.
        std::lock_guard slock(s->mu_);
        s->queue_.push_back(event);
      }
      s->cv_.notify_one();
      ready.push_back(s->readyCallback());
    }
  }
  runAll(ready);
}

void EventHub::close() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mu_);
    closed_ = true;
    for (const auto& s : subscribers_) {
      {
        std::lock_guard slock(s->mu_);
        s->closed_ = true;
      }
      s->cv_.notify_all();
      ready.push_back(s->readyCallback());
    }
  }
  runAll(ready);
}

size_t EventHub::subscriberCount() {
  std::lock_guard lock(mu_);
  return subscribers_.size();
}

void EventHub::onLastUnsubscribe(std::function<void()> callback) {
  std::lock_guard lock(mu_);
  onLastUnsubscribe_ = std::move(callback);
}

}  // namespace fernbook::bridge
