#include "service/import/search_catch_up.h"

#include <chrono>

#include "db/search_index.h"
#include "logging/logger.h"

namespace fernbook::service {
namespace {

// About 10 ms of indexing on this machine's class of hardware; a pause after each batch lets
// waiting calls take the database first.
constexpr int64_t kBatchRows = 1000;
constexpr auto kPause = std::chrono::milliseconds(2);

}  // namespace

SearchIndexCatchUp::~SearchIndexCatchUp() {
  std::jthread worker;
  {
    std::lock_guard lock(mu_);
    worker = std::move(worker_);
  }
  // Stopped and joined here, outside the lock the thread takes on its way out.
}

void SearchIndexCatchUp::start() {
  std::lock_guard lock(mu_);
  again_ = true;
  if (running_) {
    return;
  }
  if (worker_.joinable()) {
    worker_.join();  // a finished pass: it no longer takes the lock
  }
  running_ = true;
  worker_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

void SearchIndexCatchUp::run(const std::stop_token& stop) {
  for (;;) {
    {
      std::lock_guard lock(mu_);
      if (!again_ || stop.stop_requested()) {
        running_ = false;
        return;
      }
      again_ = false;
    }
    catchUp(stop);
  }
}

void SearchIndexCatchUp::catchUp(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    auto pending =
        db::withTransaction(db_, [](db::Tx& tx) { return db::catchUpSearchIndex(tx, kBatchRows); });
    if (!pending) {
      // What is left is indexed after the next import, or at the next open.
      logging::line("search index catch-up: " + pending.error().text());
      return;
    }
    if (*pending == 0) {
      return;
    }
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace fernbook::service
