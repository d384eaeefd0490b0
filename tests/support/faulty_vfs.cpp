/*
 * Puts a thin layer between SQLite and its default file system that can refuse operations on
 * demand. Opening a file places the real file behind a shim whose methods forward to it, while
 * writes, syncs and truncates first ask the FaultyVfs for a verdict. The file methods find that
 * object through one global pointer, so only one instance may exist at a time. It must be
 * constructed before the connections under test are opened, and can then be armed and disarmed
 * while they are in use.
 */
#include "support/faulty_vfs.h"

#include <cstring>

namespace fernbook::testing {
namespace {

// The one armed file system: SQLite's callbacks carry no pointer back to it for files.
FaultyVfs* active = nullptr;

// Our file: the method table first, then the real file of the wrapped file system.
struct ShimFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, which is cast back to
  // ShimFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

// Frees nothing, because both file objects lie in a buffer that SQLite owns.
int shimClose(sqlite3_file* f) {
  sqlite3_file* r = real(f);
  const int rc = r->pMethods != nullptr ? r->pMethods->xClose(r) : SQLITE_OK;
  return rc;
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), buf, n, off);
}
// The verdict comes before the real write, so a refused write leaves the file untouched.
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (const int rc = active->next(true); rc != SQLITE_OK) {
    return rc;
  }
  return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (const int rc = active->next(false); rc != SQLITE_OK) {
    // The verdict does not tell a truncate from a sync, so the sync error is translated here. A
    // truncate therefore reports an I/O error under DiskFull too.
    return rc == SQLITE_IOERR_FSYNC ? SQLITE_IOERR_TRUNCATE : rc;
  }
  return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs are counted and may fail but never reach the disk: these tests are about what a call
// answers and leaves behind, not about power loss, and real syncs would make them slow.
int shimSync(sqlite3_file*, int) {
  return active->next(false);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
// Locks go to the real file, so connections still exclude each other as usual.
int shimLock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The shared memory of the write-ahead log is passed through. What SQLite stores in the mapped
// memory does not go through shimWrite and is not counted.
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// No memory-mapped pages: every read and write goes through the methods above.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null page tells SQLite to fall back to an ordinary read.
  return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) {
  return SQLITE_OK;
}

// The leading 3 is the interface version, which makes SQLite use the shared-memory and fetch
// entries. The initialisers are positional and must follow the order of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

// Builds both files in the one buffer SQLite supplies: the shim first, the real file directly
// behind it.
int shimOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* wrapped = static_cast<sqlite3_vfs*>(vfs->pAppData);
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->base.pMethods = nullptr;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  std::memset(shim->real, 0, static_cast<size_t>(wrapped->szOsFile));
  const int rc = wrapped->xOpen(wrapped, name, shim->real, flags, outFlags);
  // SQLite closes a file whose method table is set, even after a failed open. Copying the real
  // file's state means that the real close runs exactly when the real file system asks for it.
  if (shim->real->pMethods != nullptr) {
    shim->base.pMethods = &kMethods;
  }
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  // Starting from a copy keeps the real limits, such as the longest path; the fields that must
  // differ are replaced below.
  vfs_ = *real_;
  vfs_.iVersion = real_->iVersion;
  // SQLite allocates this many bytes per file, so it has to cover the shim and the real file after
  // it.
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.zName = "fernbook-faulty";
  vfs_.pAppData = real_;
  vfs_.xOpen = shimOpen;
  // The other file-system calls (delete, access, full path, randomness, time) go to the real
  // one with its own pointer.
  vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int dirSync) {
    // The real function must receive its own object, since it may read its own pAppData, which in
    // v points to the wrapped file system instead.
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xDelete(r, name, dirSync);
  };
  vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xAccess(r, name, flags, out);
  };
  vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xFullPathname(r, name, n, out);
  };
  vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xDlOpen(r, name);
  };
  vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    r->xDlError(r, n, out);
  };
  vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* name) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xDlSym(r, handle, name);
  };
  vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    r->xDlClose(r, handle);
  };
  vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xRandomness(r, n, out);
  };
  vfs_.xSleep = [](sqlite3_vfs* v, int micros) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xSleep(r, micros);
  };
  vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xCurrentTime(r, out);
  };
  vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xGetLastError(r, n, out);
  };
  vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
    auto* r = static_cast<sqlite3_vfs*>(v->pAppData);
    return r->xCurrentTimeInt64(r, out);
  };
  // The system-call overrides are the real file system's own business.
  vfs_.xSetSystemCall = nullptr;
  vfs_.xGetSystemCall = nullptr;
  vfs_.xNextSystemCall = nullptr;
  // Set before registration, so that it is in place for the first file opened through this file
  // system. SQLite keeps the address of vfs_, so the object must stay where it is.
  active = this;
  sqlite3_vfs_register(&vfs_, 1);
}

// Unregistering the default leaves the choice of the next one to SQLite, so the real file system
// is explicitly made the default again. A write through a file still open after this would use a
// null pointer.
FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
  active = nullptr;
}

// The armed flag is set last, so starting from a disarmed state no operation is counted against
// old settings.
void FaultyVfs::arm(int64_t k, DiskFault fault) {
  count_.store(0);
  failAt_.store(k);
  fault_.store(fault);
  fired_.store(false);
  armed_.store(true);
}

// Leaves fired_ alone, so a test can still ask afterwards whether the fault was reached.
void FaultyVfs::disarm() {
  armed_.store(false);
}

// With k = 3, operations 1 and 2 pass and 3 fails; operation 4 passes under IoErrorOnce but fails
// under the other two faults. While disarmed, nothing is counted.
int FaultyVfs::next(bool isWrite) {
  if (!armed_.load()) {
    return SQLITE_OK;
  }
  // The atomic increment gives each operation its own number, so even with several threads only
  // one can equal k.
  const int64_t n = ++count_;
  const DiskFault fault = fault_.load();
  const bool fails = fault == DiskFault::IoErrorOnce ? n == failAt_.load() : n >= failAt_.load();
  if (!fails) {
    return SQLITE_OK;
  }
  fired_.store(true);
  if (fault == DiskFault::DiskFull && isWrite) {
    return SQLITE_FULL;
  }
  return isWrite ? SQLITE_IOERR_WRITE : SQLITE_IOERR_FSYNC;
}

}  // namespace fernbook::testing
