// A wrapper over SQLite's default file system that makes the disk refuse the k-th write, sync
// or truncate after it is armed: once (the next one works again) or for good, as an I/O error or
// as a full disk. It is the default file system while it lives, so every connection opened
// meanwhile goes through it; close those connections before it ends. Syncs never reach the
// disk through it.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>

namespace fernbook::testing {

enum class DiskFault {
  IoErrorOnce,     // the k-th operation fails with an I/O error, later ones work
  IoErrorForGood,  // the k-th operation and every later one fail with an I/O error
  DiskFull,        // from the k-th operation on, writes report a full disk, syncs an I/O error
};

class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Counts writes, syncs and truncates from now on; the k-th (1-based) is the first to fail.
  void arm(int64_t k, DiskFault fault);
  // Every operation works again; the count stops.
  void disarm();
  // Whether an operation failed since the last arm().
  [[nodiscard]] bool fired() const { return fired_.load(); }

  // The fault decision for one write, sync or truncate: SQLITE_OK or the error to answer.
  int next(bool isWrite);

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::atomic<bool> armed_{false};
  std::atomic<int64_t> count_{0};
  std::atomic<int64_t> failAt_{0};
  std::atomic<DiskFault> fault_{DiskFault::IoErrorOnce};
  std::atomic<bool> fired_{false};
};

}  // namespace fernbook::testing
