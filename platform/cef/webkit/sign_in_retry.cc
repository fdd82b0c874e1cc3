/*
 * Remembers, per server, realm and scheme, a salted SHA-256 digest of the last pair let through,
 * and blocks a retry that brings the same pair again.
 */
#include "platform/cef/webkit/sign_in_retry.h"

#include <glib.h>

namespace cef_webkit {

SignInRetryRule::SignInRetryRule() {
  for (int i = 0; i < 4; ++i) {
    guint32 word = g_random_int();
    salt_.append(reinterpret_cast<const char*>(&word), sizeof word);
  }
}

bool SignInRetryRule::MaySend(const SignInKey& key, bool is_retry, std::string_view user,
                              std::string_view password) {
  win32::CheckThread(thread_);
  std::string digest = Digest(user, password);
  auto sent = sent_.find(key);
  if (is_retry && sent != sent_.end() && sent->second == digest) return false;
  // Only the latest pair is kept: after A is refused and B sent, a retry with A passes again.
  sent_[key] = std::move(digest);
  return true;
}

void SignInRetryRule::Clear() {
  win32::CheckThread(thread_);
  sent_.clear();
}

// The sizes 2 and 1 keep "ab", "c" apart from "a", "bc", whose sizes are 1 and 2.
std::string SignInRetryRule::Digest(std::string_view user, std::string_view password) const {
  g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
  auto add = [&](std::string_view part) {
    // The length first, so that no two pairs feed the same bytes.
    guint64 size = part.size();
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(&size), sizeof size);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(part.data()), part.size());
  };
  add(salt_);
  add(user);
  add(password);
  return g_checksum_get_string(checksum);
}

}  // namespace cef_webkit
