/*
 * Reduces addresses to scheme, host and port, and compares them with a list of entries. Parse does
 * the reduction for both public functions, so the origin shown and the origin checked follow the
 * same rules.
 */
#include "browser/core/trusted_origins.h"

#include <glib.h>

#include "platform/glib/unique_ptr.h"

namespace {

int DefaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return -1;
}

std::string Lower(std::string_view text) {
  // Changes ASCII letters only, so the result does not depend on the locale.
  glib::UniquePtr<char> lower(g_ascii_strdown(text.data(), static_cast<gssize>(text.size())));
  return lower.get();
}

struct Origin {
  std::string scheme;
  std::string host;  // empty for a scheme without hosts (file:, our schemes' paths)
  int port = -1;
};

bool Parse(std::string_view address, Origin& out) {
  std::string text(address);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (uri == nullptr) return false;
  out.scheme = Lower(g_uri_get_scheme(uri));
  const char* host = g_uri_get_host(uri);
  out.host = host != nullptr ? Lower(host) : std::string();
  out.port = g_uri_get_port(uri);
  if (out.port == -1) out.port = DefaultPort(out.scheme);
  g_uri_unref(uri);
  return true;
}

}  // namespace

std::string OriginOf(std::string_view address) {
  Origin origin;
  if (!Parse(address, origin)) return {};
  if (origin.host.empty()) return origin.scheme + ":";
  std::string text = origin.scheme + "://" + origin.host;
  if (origin.port != -1) text += ":" + std::to_string(origin.port);
  return text;
}

bool IsTrustedAddress(std::string_view address, std::span<const std::string> trusted) {
  Origin page;
  if (!Parse(address, page)) return false;
  for (const std::string& entry : trusted) {
    // A final colon marks a whole-scheme entry, which is compared without it: "file:" matches the
    // scheme "file".
    if (!entry.empty() && entry.back() == ':') {
      if (Lower(entry.substr(0, entry.size() - 1)) == page.scheme) return true;
      continue;
    }
    Origin site;
    // An entry that does not parse or has no host is passed over, and the later entries still
    // count.
    if (!Parse(entry, site) || site.host.empty()) continue;
    if (site.scheme == page.scheme && site.host == page.host && site.port == page.port) {
      return true;
    }
  }
  return false;
}
