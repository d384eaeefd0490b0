// Indexes the rows a statement import left pending in the search index (db/search_index.h), on
// a thread of its own, in batches short enough that no other call waits long for the database.
// Searches stay exact meanwhile: they try the pending rows themselves.
#pragma once

#include <mutex>
#include <thread>

#include "db/database.h"

namespace fernbook::service {

class SearchIndexCatchUp {
 public:
  explicit SearchIndexCatchUp(db::Database& db) : db_(db) {}
  ~SearchIndexCatchUp();
  SearchIndexCatchUp(const SearchIndexCatchUp&) = delete;
  SearchIndexCatchUp& operator=(const SearchIndexCatchUp&) = delete;

  // Starts catching up, or has the running pass look again when it is done.
  void start();

 private:
  void run(const std::stop_token& stop);
  // Batches until nothing is pending, a batch fails or the stop is requested.
  void catchUp(const std::stop_token& stop);

  db::Database& db_;
  std::mutex mu_;
  bool running_ = false;  // guarded by mu_
  bool again_ = false;    // guarded by mu_: rows were left pending since the last pass began
  std::jthread worker_;
};

}  // namespace fernbook::service
