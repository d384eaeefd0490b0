/*
 * Tracks how long each connection has gone without a trusted request, and ends those that wait
 * past the deadline or exceed the limit. Server events switch an entry between waiting and
 * trusted, while tick() applies the deadline to connections that cause no events. All public calls
 * share one lock, and the functions ending in Locked expect it to be held already. Ending a
 * connection only marks its entry and calls the closer; the entry stays until closed() removes it.
 */
#include "bridge/connection_watch.h"

#include <algorithm>
#include <vector>

namespace fernbook::bridge {

void ConnectionWatch::opened(const void* connection, int fd, Clock::time_point now) {
  std::lock_guard lock(mu_);
  entries_[connection] = Entry{fd, now, false, false};
  keepLimitLocked(now);
}

void ConnectionWatch::trusted(const void* connection) {
  std::lock_guard lock(mu_);
  if (auto it = entries_.find(connection); it != entries_.end()) {
    it->second.trusted = true;
  }
}

void ConnectionWatch::requestEnded(const void* connection, Clock::time_point now) {
  std::lock_guard lock(mu_);
  auto it = entries_.find(connection);
  if (it == entries_.end() || it->second.ended) {
    return;
  }
  it->second.trusted = false;
  it->second.since = now;
  keepLimitLocked(now);
}

void ConnectionWatch::closed(const void* connection) {
  std::lock_guard lock(mu_);
  entries_.erase(connection);
}

void ConnectionWatch::tick(Clock::time_point now) {
  std::lock_guard lock(mu_);
  for (auto& [connection, entry] : entries_) {
    if (!entry.trusted && !entry.ended && now - entry.since >= kHeadDeadline) {
      endLocked(entry);
    }
  }
  keepLimitLocked(now);
}

size_t ConnectionWatch::untrustedCount() {
  std::lock_guard lock(mu_);
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e.second.trusted && !e.second.ended;
  }));
}

void ConnectionWatch::endLocked(Entry& entry) {
  // The mark keeps later passes from choosing this entry again, so its descriptor is handed to the
  // closer once.
  entry.ended = true;
  closer_(entry.fd);
}

void ConnectionWatch::keepLimitLocked(Clock::time_point now) {
  std::vector<Entry*> waiting;
  for (auto& [connection, entry] : entries_) {
    if (!entry.trusted && !entry.ended) {
      waiting.push_back(&entry);
    }
  }
  if (waiting.size() <= kMaxUntrusted) {
    return;
  }
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const Entry* a, const Entry* b) { return a->since < b->since; });
  // With 10 waiting, the excess is 2 and the two oldest are ended, provided each has waited at
  // least 200 ms. Otherwise the count stays above 8 until a later call finds them old enough.
  size_t excess = waiting.size() - kMaxUntrusted;
  for (Entry* entry : waiting) {
    // The rest are younger still.
    if (excess == 0 || now - entry->since < kGrace) {
      return;
    }
    endLocked(*entry);
    --excess;
  }
}

}  // namespace fernbook::bridge
