// Random text and bytes from alphabets chosen by flags, drawn from one process-wide generator
// behind a lock; and the clock in milliseconds.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <random>
#include <string>

#include "text/corvex.h"
#include "text/random/os_random.h"
#include "text/random/random_text.h"
#include "text/support/argument_text.h"

namespace {

constexpr std::size_t kMaxAlphabet = 255;

struct SharedGenerator {
  std::mutex lock;
  std::mt19937 engine;
  bool seeded = false;

  // Call with the lock held.
  void Seed() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Hundredths of a second since midnight, plus 1, beside the process id and system entropy.
    auto clock = static_cast<std::uint32_t>(
        (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + 1);
    std::uint32_t mixed[3] = {clock | static_cast<std::uint32_t>(getpid()) << 24, 0, 0};
    corvex_detail::OsRandomBytes(&mixed[1], sizeof mixed - sizeof mixed[0]);
    std::seed_seq seed(std::begin(mixed), std::end(mixed));
    engine.seed(seed);
    seeded = true;
  }

  std::uint32_t Below(std::uint32_t range) {
    return std::uniform_int_distribution<std::uint32_t>(0, range - 1)(engine);
  }
};

SharedGenerator& Shared() {
  static SharedGenerator generator;
  return generator;
}

}  // namespace

// Capitals (or GCAT), small letters, digits, symbols, a leading space, hex digits (alone), then
// the caller's own characters; at most 255, capitals when nothing was chosen.
bool corvex_detail::SizeForRandom(Corvex& s, int length) {
  s.Free();
  if (length < 1) return false;
  s.SetLength(length);
  if (s._DataEnd == length) return true;
  s.ErrorTrap("Random",
              "Unable to allocate " + std::to_string(length) + " bytes for Random string.", 1);
  return false;
}

std::string corvex_detail::BuildAlphabet(int flags, std::string_view own) {
  std::string alphabet;
  if ((flags & 1) != 0) {
    alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  } else if ((flags & 0x40) != 0) {
    alphabet += "GCAT";
  }
  if ((flags & 2) != 0) alphabet += "abcdefghijklmnopqrstuvwxyz";
  if ((flags & 4) != 0) alphabet += "0123456789";
  if ((flags & 0x10) != 0) alphabet += "!@#$^&*()-_+={}[]:;,.`~";
  if ((flags & 0x200) != 0) alphabet.insert(0, 1, ' ');
  if ((flags & 0x20) != 0 && (flags & 7) == 0) alphabet += "ABCDEF0123456789";
  alphabet += own;
  if (alphabet.size() > kMaxAlphabet) alphabet.resize(kMaxAlphabet);
  if (alphabet.empty()) alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return alphabet;
}

void Corvex::SeedRandom() {
  SharedGenerator& shared = Shared();
  std::scoped_lock hold(shared.lock);
  shared.Seed();
}

int Corvex::SetRandom(int pLength, int pFlags, std::string_view pAlphabet) {
  if (!corvex_detail::SizeForRandom(*this, pLength)) return 1;
  const std::string_view own = Clipped(pAlphabet);
  if (own.empty() && pFlags == 0) pFlags = 1;
  SharedGenerator& shared = Shared();
  std::scoped_lock hold(shared.lock);
  if (!shared.seeded) shared.Seed();
  corvex_detail::FillRandom(Value.Address, pLength, pFlags, own, shared);
  return 0;
}

std::string Corvex::Random(int pLength, int pFlags, std::string_view pAlphabet) {
  return SetRandom(pLength, pFlags, pAlphabet) == 0 ? GetValue() : std::string();
}

double Corvex::GetElapsedTimeUtc() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
