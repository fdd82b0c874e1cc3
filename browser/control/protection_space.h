// The protection space of an HTTP authentication challenge: who asks (a server or a proxy, its
// host and port) and for what (the authentication scheme and realm). Credentials that answered
// one space are not given to another.
#pragma once

#include <string>

struct ProtectionSpace {
  std::string scheme;  // "basic", "digest", … in lower case
  std::string host;    // in lower case
  int port = 0;
  std::string realm;
  bool proxy = false;

  bool operator==(const ProtectionSpace&) const = default;
};
