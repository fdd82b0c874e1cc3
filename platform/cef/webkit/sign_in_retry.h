// The sign-in retry rule: WebKit asks again for credentials after a refused answer (about twenty
// times in a row), so an answer that repeats the pair just refused for the same host, port,
// realm and scheme is turned into an answer without a credential, which ends the retries and
// shows the server's refusal. A new challenge (not a retry) may send the pair again. Pairs are
// kept as salted digests, never as text. Used on the GUI thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/win32/thread_checker.h"

namespace cef_webkit {

struct SignInKey {
  std::string host;
  int port = 0;
  std::string realm;
  std::string scheme;
  bool proxy = false;

  auto Tie() const { return std::tie(host, port, realm, scheme, proxy); }
  bool operator<(const SignInKey& other) const { return Tie() < other.Tie(); }
};

class SignInRetryRule {
 public:
  SignInRetryRule();

  // Whether the pair the application answered may go to WebKit; false: answer without a
  // credential. `is_retry` as WebKit's request tells.
  bool MaySend(const SignInKey& key, bool is_retry, std::string_view user,
               std::string_view password);
  // Forgets what was sent (credentials cleared).
  void Clear();

 private:
  std::string Digest(std::string_view user, std::string_view password) const;

  win32::ThreadChecker thread_;
  std::string salt_;
  std::map<SignInKey, std::string> sent_;
};

}  // namespace cef_webkit
