// gzip compression and expansion of the value, in place, through the run-time loaded zlib.
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "text/codecs/zlib_library.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

constexpr int kGzipWindowBits = 31;        // 32 KiB window, gzip wrapper
constexpr int kAnyWrapperWindowBits = 47;  // 32 KiB window, gzip or zlib wrapper recognised
constexpr int kMemoryLevel = 9;
// Lengths are handed on as int, so a result may not grow past INT_MAX bytes.
constexpr std::size_t kLargestValue = INT_MAX;

// The result under construction: one buffer that doubles when full, so a large result is copied
// a few times at most rather than once per chunk. zlib writes straight into it.
class Output {
 public:
  ~Output() { CorvexFree(buffer_); }

  // Does not free an earlier buffer, so a second call is right only after a failed one. A failure
  // leaves buffer_ null and size_ 0, which lets Gunzip retry with a smaller size.
  bool Allocate(std::size_t size) {
    buffer_ = static_cast<char*>(CorvexMalloc(size));
    size_ = buffer_ != nullptr ? size : 0;
    return buffer_ != nullptr;
  }
  // Does not check for room: the caller must have allocated at least used_ + count bytes.
  void Put(const char* bytes, std::size_t count) {
    std::memcpy(buffer_ + used_, bytes, count);
    used_ += count;
  }
  bool Full() const { return used_ == size_; }
  // The size the next growth asks for; 0 when the result could not be held as a value.
  std::size_t NextSize() const {
    // From 120 the sizes run 240, 480 and so on. From INT_MAX / 2 upward doubling is replaced by
    // INT_MAX itself, and a buffer already that large gets 0, which Grow treats as failure.
    return size_ < kLargestValue / 2 ? 2 * size_ : size_ < kLargestValue ? kLargestValue : 0;
  }
  bool Grow() {
    std::size_t wanted = NextSize();
    if (wanted == 0) return false;
    // The result goes to a separate pointer first, so that on failure buffer_ still holds the old
    // block for the destructor to free.
    void* grown = CorvexRealloc(buffer_, wanted);
    if (grown == nullptr) return false;
    buffer_ = static_cast<char*>(grown);
    size_ = wanted;
    return true;
  }
  // Must run before each zlib call: Grow may have moved the buffer, which would leave next_out
  // pointing into the old one.
  void PointAt(z_stream& stream) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer_ + used_);
    stream.avail_out = static_cast<uInt>(size_ - used_);
  }
  // Relies on PointAt having offered all the free space. With size_ 120 and used_ 50 it offers 70;
  // if 30 are left afterwards, used_ becomes 90.
  void Took(const z_stream& stream) { used_ = size_ - stream.avail_out; }
  // Hands the buffer over, trimmed to the bytes written.
  char* Release(int& length) {
    // An empty result is released as a null pointer with length 0, which also avoids a
    // reallocation to zero bytes.
    if (used_ == 0) {
      CorvexFree(buffer_);
      buffer_ = nullptr;
    } else if (used_ < size_) {
      // If trimming fails the larger buffer is released as it is; length still counts only the
      // bytes written.
      if (void* trimmed = CorvexRealloc(buffer_, used_)) buffer_ = static_cast<char*>(trimmed);
    }
    length = static_cast<int>(used_);
    char* released = buffer_;
    // Clearing the pointer keeps the destructor from freeing what the caller now holds.
    buffer_ = nullptr;
    return released;
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
};

// Takes long long so that callers can add to or multiply an int length without overflow before the
// limit is applied.
std::size_t Clamped(long long size) {
  return size > static_cast<long long>(kLargestValue) ? kLargestValue
                                                      : static_cast<std::size_t>(size);
}

// Looks for the two gzip magic bytes in the input left after a finished stream; anything else
// there is left unread.
bool GzipMemberFollows(const z_stream& stream) {
  return stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b;
}

}  // namespace

int Corvex::LoadLibs() {
  if (corvex_detail::LoadZlib() != nullptr) return 0;
  ErrorTrap("LoadLibs", std::string("Failed to load ") + corvex_detail::ZlibFileName(), 1);
  return 1;
}

// Returns 0 on success, and also when the value is empty or already marked Gzipped, so a second
// call does not compress twice. -99 means zlib is unavailable, -98 that memory ran out, and other
// codes come from zlib. The value is replaced only after the stream is complete.
int Corvex::GZip(int pLevel) {
  if (Gzipped != 0 || _DataEnd == 0) return 0;
  LoadLibs();
  const corvex_detail::ZlibEntryPoints* zlib = corvex_detail::LoadZlib();
  if (zlib == nullptr || !zlib->CanCompress()) return -99;

  Output out;
  std::size_t first = Clamped(static_cast<long long>(_DataEnd) + 20);
  if (!out.Allocate(first)) {
    ErrorTrap("GZip",
              "Failed to get enough ram for gzip output - trying to get " + std::to_string(first) +
                  " bytes",
              1);
    return -98;
  }
  // Zeroed allocator fields make zlib use its own default allocation functions.
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(Value.Address);
  stream.avail_in = static_cast<uInt>(_DataEnd);
  int rc = zlib->deflateInit2_(&stream, pLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                               Z_DEFAULT_STRATEGY, zlib->zlibVersion(), sizeof(z_stream));
  if (rc != Z_OK) return rc;
  for (;;) {
    out.PointAt(stream);
    rc = zlib->deflate(&stream, Z_FINISH);
    out.Took(stream);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) {
      zlib->deflateEnd(&stream);
      return rc;
    }
    // Under Z_FINISH, Z_OK means deflate ran out of output space, so the loop adds room and calls
    // again until Z_STREAM_END.
    if (out.Full() && !out.Grow()) {
      ErrorTrap("GZip",
                "Failed to get enough ram for gzip output - trying to get " +
                    std::to_string(out.NextSize()) + " bytes",
                1);
      zlib->deflateEnd(&stream);
      return -98;
    }
  }
  zlib->deflateEnd(&stream);
  int length = 0;
  char* result = out.Release(length);
  _StealValue(result, length);
  Gzipped = 1;
  return 0;
}

// Expands from pOffset on and keeps the bytes before it unchanged at the front of the result. With
// _DataEnd 100 and pOffset 10, 10 bytes are copied and 90 are fed to inflate. On an error the
// value stays as it was.
int Corvex::Gunzip(int pOffset) {
  if (_DataEnd == 0 || pOffset >= _DataEnd) return 0;
  LoadLibs();
  const corvex_detail::ZlibEntryPoints* zlib = corvex_detail::LoadZlib();
  if (zlib == nullptr || !zlib->CanExpand()) {
    ErrorTrap("Gunzip", "Corvex unable to Gunzip because of DLL Error", 1);
    return -99;
  }
  if (pOffset < 0) pOffset = 0;

  Output out;
  bool allocated = false;
  // For 1000 bytes this asks for 4000, then 3000, 2000 and 1000. Even the smallest size has room
  // for the prefix, because pOffset is below _DataEnd.
  for (int times = 4; times >= 1 && !allocated; --times) {
    allocated = out.Allocate(Clamped(static_cast<long long>(times) * _DataEnd));
  }
  if (!allocated) {
    ErrorTrap("Gunzip",
              "Corvex failed to get memory trying to get " + std::to_string(_DataEnd) + " bytes",
              1);
    return -4;
  }
  out.Put(Value.Address, static_cast<std::size_t>(pOffset));
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(Value.Address + pOffset);
  stream.avail_in = static_cast<uInt>(_DataEnd - pOffset);
  int rc =
      zlib->inflateInit2_(&stream, kAnyWrapperWindowBits, zlib->zlibVersion(), sizeof(z_stream));
  if (rc != Z_OK) return rc;
  for (;;) {
    if (out.Full() && !out.Grow()) {
      ErrorTrap(
          "Gunzip",
          "Corvex failed to get memory trying to get " + std::to_string(out.NextSize()) + " bytes",
          1);
      rc = Z_MEM_ERROR;
      break;
    }
    out.PointAt(stream);
    rc = zlib->inflate(&stream, Z_SYNC_FLUSH);
    out.Took(stream);
    if (rc == Z_STREAM_END) {
      // A file of several gzip members (as `cat a.gz b.gz` gives) expands whole.
      if (!GzipMemberFollows(stream)) break;
      // The reset keeps next_in and avail_in, so inflate goes on with the next member while its
      // output is appended to what is already there.
      zlib->inflateReset(&stream);
      continue;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) break;
    // Full output gets more room at the top of the loop, and unread input after Z_OK needs another
    // call.
    if (out.Full() || (rc == Z_OK && stream.avail_in > 0)) continue;
    // Input used up before the end of the stream: the data is cut short.
    rc = Z_BUF_ERROR;
    break;
  }
  zlib->inflateEnd(&stream);
  if (rc != Z_STREAM_END) return rc;
  int length = 0;
  char* result = out.Release(length);
  _StealValue(result, length);
  Gzipped = 0;
  return 0;
}
