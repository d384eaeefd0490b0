// A fixed number of threads running the bridge's calls, so that a slow operation (one waiting
// for a dialog, say) holds up only its own request and never the connections' input and output.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fernbook::bridge {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; false once the pool is stopping.
  bool submit(std::function<void()> job);
  // Runs every queued job to its end, then joins the threads. Later jobs are refused.
  void stop();

 private:
  void run();

  std::mutex mu_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace fernbook::bridge
