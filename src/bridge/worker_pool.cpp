/*
 * Starts jobs in the order they were queued, on threads that share the queue and the stopping flag
 * under one lock. The destructor calls stop(), so no thread outlives the members it uses.
 */
#include "bridge/worker_pool.h"

namespace fernbook::bridge {

WorkerPool::WorkerPool(int threads) {
  threads_.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { run(); });
  }
}

WorkerPool::~WorkerPool() {
  stop();
}

bool WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mu_);
    if (stopping_) {
      return false;
    }
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void WorkerPool::stop() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) {
    // Lets stop() run again from the destructor after an explicit call.
    if (thread.joinable()) {
      thread.join();
    }
  }
}

void WorkerPool::run() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mu_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means the pool is stopping; while jobs remain, they are still taken.
      if (jobs_.empty()) {
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs without the lock, so other threads can queue and take jobs meanwhile.
    job();
  }
}

}  // namespace fernbook::bridge
