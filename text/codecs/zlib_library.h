// zlib, opened at run time from the system's library path and kept for the life of the process.
// <zlib.h> gives the types and constants only; every call goes through these entry points.
#pragma once

#include <zlib.h>

namespace zlib_library {

struct EntryPoints {
  decltype(&::deflateInit2_) deflateInit2_ = nullptr;
  decltype(&::deflate) deflate = nullptr;
  decltype(&::deflateEnd) deflateEnd = nullptr;
  decltype(&::inflateInit2_) inflateInit2_ = nullptr;
  decltype(&::inflate) inflate = nullptr;
  decltype(&::inflateReset) inflateReset = nullptr;
  decltype(&::inflateEnd) inflateEnd = nullptr;
  decltype(&::zlibVersion) zlibVersion = nullptr;

  bool CanCompress() const { return zlibVersion && deflateInit2_ && deflate && deflateEnd; }
  bool CanExpand() const {
    return zlibVersion && inflateInit2_ && inflate && inflateReset && inflateEnd;
  }
};

// The file name the library is loaded by.
const char* FileName();

// Loads the library on the first call that finds it; nullptr while it cannot be loaded, so the
// next call tries again. Safe from any thread.
const EntryPoints* Load();

// While alive, the library counts as not loaded and is looked for under `fileName` (for tests;
// not to be used while other threads compress).
class FileNameOverride {
 public:
  explicit FileNameOverride(const char* fileName);
  ~FileNameOverride();
  FileNameOverride(const FileNameOverride&) = delete;
  FileNameOverride& operator=(const FileNameOverride&) = delete;

 private:
  const char* previousName_;
  const EntryPoints* previousLoaded_;
};

}  // namespace zlib_library
