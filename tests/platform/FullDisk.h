#pragma once
// A full disk for SQLite, without root or a real small file system: a file layer over the
// default one whose writes fail with SQLITE_FULL while the disk is "full". It is the
// default file layer for the life of the object, so a store opened meanwhile goes through
// it. One at a time; main thread.

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

// Close every store opened through this layer before the object is destroyed, since SQLite keeps
// using the registered table until then.
class FullDisk {
 public:
  FullDisk() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    vfs_.zName = "tornel-full-disk";
    // SQLite allocates this many bytes for each open file: room for the wrapper and for the real
    // layer's own data behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = Open;
    vfs_.pAppData = this;
    current_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real layer again with 1 makes it the default once more.
    sqlite3_vfs_register(real_, 1);
    current_ = nullptr;
  }
  // SQLite holds the address of `vfs_`, so a copy would not be the registered layer.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Checked at each write, so it can be switched while a store is open.
  void SetFull(bool full) { full_ = full; }
  // Writes refused so far.
  int refused() const { return refused_; }

 private:
  // Ours first, the real file layer's file right after it.
  struct File {
    // Must stay the first member: SQLite passes a pointer to it, and the code casts that pointer
    // back to File.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<FullDisk*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared so that the method pointer reads as null if the real open fails before setting it.
    std::memset(file->real, 0, static_cast<std::size_t>(self->real_->szOsFile));
    const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when opening failed, so the wrapper has
    // methods exactly when the real file has them.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    // A refused write never reaches the real file. Reads, truncation and syncs still do.
    if (current_ && current_->full_) {
      ++current_->refused_;
      return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, n, at);
  }

  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    f->pMethods = nullptr;
    return rc;
  }

  // The entries are positional and must follow SQLite's order. Version 3 tells SQLite that the
  // shared-memory and memory-mapping calls at the end are present.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      Close,
      [](sqlite3_file* f, void* d, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), d, n, at); },
      Write,
      [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
      [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
  };

  static inline FullDisk* current_ = nullptr;
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_{};
  bool full_ = false;
  int refused_ = 0;
};

// A full disk for plain files: while the object lives no file of this process may grow
// (a file-size limit of 0), so every write that adds a byte fails as on a full disk; the
// signal such a write raises is ignored meanwhile. Files are still created empty.
class NoRoomForFiles {
 public:
  NoRoomForFiles() : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoRoomForFiles() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }
  NoRoomForFiles(const NoRoomForFiles&) = delete;
  NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

 private:
  void (*signal_)(int);
  rlimit saved_{};
};
