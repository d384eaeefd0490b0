#include "bridge/connection_watch.h"

#include <algorithm>

namespace fernbook::bridge {

void ConnectionWatch::opened(const void* connection, int fd, Clock::time_point now) {
  std::lock_guard lock(mu_);
  entries_[connection] = Entry{fd, now, false, false};
  keepLimitLocked(connection);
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
  const bool wasTrusted = it->second.trusted;
  it->second.trusted = false;
  it->second.since = now;
  if (wasTrusted) {
    keepLimitLocked(connection);
  }
}

void ConnectionWatch::closed(const void* connection) {
  std::lock_guard lock(mu_);
  entries_.erase(connection);
}

void ConnectionWatch::closeOverdue(Clock::time_point now) {
  std::lock_guard lock(mu_);
  for (auto& [connection, entry] : entries_) {
    if (!entry.trusted && !entry.ended && now - entry.since >= kHeadDeadline) {
      endLocked(entry);
    }
  }
}

size_t ConnectionWatch::untrustedCount() {
  std::lock_guard lock(mu_);
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e.second.trusted && !e.second.ended;
  }));
}

void ConnectionWatch::endLocked(Entry& entry) {
  entry.ended = true;
  closer_(entry.fd);
}

void ConnectionWatch::keepLimitLocked(const void* newcomer) {
  while (true) {
    size_t untrusted = 0;
    Entry* longest = nullptr;
    for (auto& [connection, entry] : entries_) {
      if (entry.trusted || entry.ended) {
        continue;
      }
      ++untrusted;
      if (connection != newcomer && (longest == nullptr || entry.since < longest->since)) {
        longest = &entry;
      }
    }
    if (untrusted <= kMaxUntrusted || longest == nullptr) {
      return;
    }
    endLocked(*longest);
  }
}

}  // namespace fernbook::bridge
