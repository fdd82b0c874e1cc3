/*
 * Answers requests from a fixed table that ties an address to a resource, a content type and an
 * optional download name. ServePage looks up the path, checks the method, loads the text, fills in
 * the origins for HTML and sends the result. The origins are read through the registered pointer
 * at each request, so they may be filled in after registration but before the first page is
 * served.
 */
#include "tools/demo_site/static_pages.h"

#include <cstring>
#include <string>

namespace demo_site {
namespace {

struct StaticPage {
  const char* path;
  const char* resource;
  const char* content_type;
  const char* download_name;  // sent as an attachment under this name, or null
};

constexpr StaticPage kPages[] = {
    {"/", "index.html", kHtmlType, nullptr},
    {"/downloads", "downloads.html", kHtmlType, nullptr},
    {"/supportform", "supportform.html", kHtmlType, nullptr},
    {"/docs/glintra3/MixedTest.Htm", "mixed_test.html", kHtmlType, nullptr},
    {"/docs/glintra3/badge.svg", "badge.svg", "image/svg+xml", nullptr},
    {"/docs/glintra3/mixed.js", "mixed.js", "text/javascript; charset=utf-8", nullptr},
    {"/site.css", "site.css", "text/css; charset=utf-8", nullptr},
    {"/ftp/public/GlintraReadme.txt", "GlintraReadme.txt", "text/plain; charset=utf-8",
     "GlintraReadme.txt"},
};

const StaticPage* FindPage(const char* path) {
  for (const StaticPage& page : kPages) {
    // The match is exact and minds case, so "/Downloads" finds nothing.
    if (std::strcmp(page.path, path) == 0) return &page;
  }
  return nullptr;
}

void ServePage(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
               gpointer data) {
  const StaticPage* page = FindPage(path);
  // The path is checked before the method, so a POST to an unknown address gets 404 rather than
  // 405.
  if (page == nullptr) return RespondNotFound(message);
  if (!IsGetOrHead(message)) return RespondMethodNotAllowed(message, "GET, HEAD");

  std::string body = ResourceText(page->resource);
  // The content type decides about placeholders: in a style sheet, script or text file, "{{http}}"
  // would go out unchanged.
  if (std::strcmp(page->content_type, kHtmlType) == 0) {
    const auto* addresses = static_cast<const SiteAddresses*>(data);
    body =
        FillPlaceholders(std::move(body), {{"http", addresses->http}, {"https", addresses->https}});
  }
  if (page->download_name != nullptr) SetAttachmentName(message, page->download_name);
  Respond(message, SOUP_STATUS_OK, page->content_type, body);
}

}  // namespace

void AddStaticPages(SoupServer* server, const SiteAddresses* addresses) {
  // libsoup picks the handler with the longest matching path, so "/" receives what no other
  // handler claims. The cast only satisfies the untyped parameter; ServePage reads the data as
  // const again.
  soup_server_add_handler(server, "/", ServePage, const_cast<SiteAddresses*>(addresses), nullptr);
}

}  // namespace demo_site
