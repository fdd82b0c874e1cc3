// zlib, opened at run time from the system's library path and kept for the life of the process.
// <zlib.h> gives the types and constants only; every call goes through these entry points.
#pragma once

#include <zlib.h>

namespace corvex_detail {

struct ZlibEntryPoints {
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
const char* ZlibFileName();

// Loads the library on the first call that finds it; nullptr while it cannot be loaded, so the
// next call tries again. Safe from any thread.
const ZlibEntryPoints* LoadZlib();

// While alive, the library counts as not loaded and is looked for under `fileName` (for tests;
// not to be used while other threads compress).
class ZlibFileNameOverride {
 public:
  explicit ZlibFileNameOverride(const char* fileName);
  ~ZlibFileNameOverride();
  ZlibFileNameOverride(const ZlibFileNameOverride&) = delete;
  ZlibFileNameOverride& operator=(const ZlibFileNameOverride&) = delete;

 private:
  const char* previousName_;
  const ZlibEntryPoints* previousLoaded_;
};

}  // namespace corvex_detail
