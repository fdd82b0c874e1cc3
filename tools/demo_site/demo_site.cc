/*
 * Builds the server, opens its two listeners and records the origins they were given. Handlers are
 * registered before listening starts, so the first request already finds them. The static pages
 * receive a pointer to the addresses, which are filled only after both ports are known.
 */
#include "tools/demo_site/demo_site.h"

#include <string>

#include "tools/demo_site/basic_auth.h"
#include "tools/demo_site/large_download.h"
#include "tools/demo_site/post_echo.h"
#include "tools/demo_site/static_pages.h"

namespace demo_site {
namespace {

bool ListenOnLoopback(SoupServer* server, SoupServerListenOptions options, GError** error) {
  g_autoptr(GInetAddress) loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  g_autoptr(GSocketAddress) address = g_inet_socket_address_new(loopback, 0);  // a free port
  return soup_server_listen(server, address, options, error);
}

}  // namespace

bool DemoSite::Start(const char* certificate_file, const char* key_file, GError** error) {
  g_autoptr(GTlsCertificate) certificate =
      g_tls_certificate_new_from_files(certificate_file, key_file, error);
  if (certificate == nullptr) return false;
  // The trailing space in the server header makes libsoup append its own name and version.
  server_.reset(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "tls-certificate", certificate,
                                         "server-header", "orvalt-demo-site ", nullptr)));
  AddStaticPages(server_.get(), &addresses_);
  AddBasicAuth(server_.get());
  AddLargeDownload(server_.get());
  AddPostEcho(server_.get());

  if (!ListenOnLoopback(server_.get(), SoupServerListenOptions(0), error) ||
      !ListenOnLoopback(server_.get(), SOUP_SERVER_LISTEN_HTTPS, error)) {
    return false;
  }
  GSList* uris = soup_server_get_uris(server_.get());
  for (GSList* item = uris; item != nullptr; item = item->next) {
    auto* uri = static_cast<GUri*>(item->data);
    std::string origin =
        std::string(g_uri_get_scheme(uri)) + "://127.0.0.1:" + std::to_string(g_uri_get_port(uri));
    (g_str_equal(g_uri_get_scheme(uri), "https") ? addresses_.https : addresses_.http) = origin;
  }
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  return true;
}

}  // namespace demo_site
