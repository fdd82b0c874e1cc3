// Random bytes from the operating system (getrandom), safe on any thread.
#pragma once

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <random>

namespace corvex_detail {

inline void OsRandomBytes(void* out, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(out);
  while (count > 0) {
    ssize_t got = getrandom(bytes, count, 0);
    if (got > 0) {
      bytes += got;
      count -= static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      std::random_device device;  // a kernel without getrandom
      for (; count > 0; --count) *bytes++ = static_cast<unsigned char>(device());
    }
  }
}

// Whole numbers below `range` (1 to 256), uniform, drawn from buffered operating-system bytes.
class OsRandomSource {
 public:
  std::uint32_t Below(std::uint32_t range) {
    const std::uint32_t limit = 256 - 256 % range;
    for (;;) {
      if (used_ == sizeof bytes_) {
        OsRandomBytes(bytes_, sizeof bytes_);
        used_ = 0;
      }
      std::uint32_t b = bytes_[used_++];
      if (b < limit) return b % range;
    }
  }

 private:
  unsigned char bytes_[256];
  std::size_t used_ = sizeof bytes_;
};

}  // namespace corvex_detail
