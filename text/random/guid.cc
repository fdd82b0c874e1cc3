// Identifiers: random texts (MakeGuid) and 16-byte GUIDs of version 4 (random) and 7 (time
// ordered, RFC 9562). Their random bytes come from the operating system; each is computed alone
// and only then set as the value, under one lock, so threads may share an object.
#include <cstring>
#include <mutex>
#include <string>

#include "text/corvex.h"
#include "text/random/os_random.h"
#include "text/random/random_text.h"

namespace {

constexpr std::uint32_t kCounterLimit = 0x3FFFF;  // 18 bits

std::mutex value_lock;

struct Guid7Counter {
  std::mutex lock;
  std::uint32_t value = 0;
};

Guid7Counter& Counter() {
  static Guid7Counter counter;
  return counter;
}

// The value becomes `bytes` (as GUID text with option 1); answers the value's text.
std::string SetGuid(Corvex& s, const unsigned char (&bytes)[16], int options) {
  Corvex local;
  local.SetValueByAddress(bytes, 16);
  if ((options & 1) != 0) local.GuidEncode(options);
  std::string text = local.GetValue();
  std::scoped_lock hold(value_lock);
  s.SetValue(text);
  return text;
}

}  // namespace

std::string Corvex::MakeGuid(int pLength, int pFlags) {
  std::string text;
  if (pLength > 0) {
    text.resize(static_cast<std::size_t>(pLength));
    corvex_detail::OsRandomSource source;
    corvex_detail::FillRandom(text.data(), pLength, pFlags == 0 ? 1 : pFlags, {}, source);
  }
  std::scoped_lock hold(value_lock);
  if (!corvex_detail::SizeForRandom(*this, pLength)) return {};
  std::memcpy(Value.Address, text.data(), text.size());
  return text;
}

std::string Corvex::MakeGuid4(int pOptions) {
  unsigned char bytes[16];
  corvex_detail::OsRandomBytes(bytes, sizeof bytes);
  bytes[6] = static_cast<unsigned char>(0x40 | (bytes[6] & 0x0F));
  bytes[8] = static_cast<unsigned char>(0x80 | (bytes[8] & 0x3F));
  return SetGuid(*this, bytes, pOptions);
}

std::string Corvex::MakeGuid7(int pOptions) {
  unsigned char bytes[16];
  corvex_detail::OsRandomBytes(bytes + 9, 7);
  unsigned char steps[2];
  corvex_detail::OsRandomBytes(steps, sizeof steps);
  std::uint64_t millis = 0;
  std::uint32_t counter = 0;
  {
    // Time and counter are read together, so identifiers sort in the order they were made.
    Guid7Counter& shared = Counter();
    std::scoped_lock hold(shared.lock);
    millis = static_cast<std::uint64_t>(GetElapsedTimeUtc());
    shared.value += 1 + (steps[0] & 127u);
    if (shared.value > kCounterLimit) shared.value = 1 + (steps[1] & 127u);
    counter = shared.value;
  }
  for (int k = 0; k < 6; ++k) bytes[k] = static_cast<unsigned char>(millis >> (40 - 8 * k));
  bytes[6] = static_cast<unsigned char>(0x70 | ((counter >> 14) & 0x0F));
  bytes[7] = static_cast<unsigned char>((counter >> 6) & 0xFF);
  bytes[8] = static_cast<unsigned char>(0x80 | (counter & 0x3F));
  return SetGuid(*this, bytes, pOptions);
}
