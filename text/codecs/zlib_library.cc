/*
 * Loads zlib on first use and hands out one shared table of its functions. LoadZlib reads the
 * table pointer without locking once it is published; loading and changes of the file name go
 * through load_mutex. ZlibFileNameOverride swaps name and table for its lifetime and then puts the
 * former ones back.
 */
#include "text/codecs/zlib_library.h"

#include <atomic>
#include <mutex>

#include "platform/win32/library.h"

namespace corvex_detail {
namespace {

std::mutex load_mutex;
const char* file_name = "libz.so.1";
std::atomic<const ZlibEntryPoints*> loaded{nullptr};

template <typename Function>
void Find(HMODULE module, const char* name, Function& entry) {
  // A function the library lacks is stored as null, so callers must check before calling.
  entry = reinterpret_cast<Function>(GetProcAddress(module, name));
}

}  // namespace

const char* ZlibFileName() { return file_name; }

const ZlibEntryPoints* LoadZlib() {
  if (const ZlibEntryPoints* ready = loaded.load(std::memory_order_acquire)) return ready;
  std::scoped_lock lock(load_mutex);
  // Another thread may have finished loading while this one waited for the lock.
  if (const ZlibEntryPoints* ready = loaded.load(std::memory_order_relaxed)) return ready;
  HMODULE module = LoadLibraryA(file_name);
  // Failure is not remembered, so the next call tries again.
  if (module == nullptr) return nullptr;
  auto* entries = new ZlibEntryPoints;  // kept for the life of the process, as the library is
  Find(module, "deflateInit2_", entries->deflateInit2_);
  Find(module, "deflate", entries->deflate);
  Find(module, "deflateEnd", entries->deflateEnd);
  Find(module, "inflateInit2_", entries->inflateInit2_);
  Find(module, "inflate", entries->inflate);
  Find(module, "inflateReset", entries->inflateReset);
  Find(module, "inflateEnd", entries->inflateEnd);
  Find(module, "zlibVersion", entries->zlibVersion);
  // Published only when filled; release pairs with the acquire above, so readers see complete
  // entries.
  loaded.store(entries, std::memory_order_release);
  return entries;
}

ZlibFileNameOverride::ZlibFileNameOverride(const char* fileName) {
  std::scoped_lock lock(load_mutex);
  previousName_ = file_name;
  previousLoaded_ = loaded.exchange(nullptr);
  file_name = fileName;
}

ZlibFileNameOverride::~ZlibFileNameOverride() {
  std::scoped_lock lock(load_mutex);
  file_name = previousName_;
  // Overrides must end in reverse order, and tables obtained during one must not be used
  // afterwards.
  const ZlibEntryPoints* loadedMeanwhile = loaded.exchange(previousLoaded_);
  if (loadedMeanwhile != previousLoaded_) delete loadedMeanwhile;
}

}  // namespace corvex_detail
