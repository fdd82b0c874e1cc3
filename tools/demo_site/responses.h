// Answers that the site's handlers share: whole bodies, the not-found page, refused methods, and
// the site's texts from its resources with their placeholders filled in.
#pragma once

#include <libsoup/soup.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace demo_site {

inline constexpr char kHtmlType[] = "text/html; charset=utf-8";

// The two origins of the site, known once it listens ("http://127.0.0.1:port").
struct SiteAddresses {
  std::string http;
  std::string https;
};

// Status, content type and the whole body (copied).
void Respond(SoupServerMessage* message, guint status, const char* content_type,
             std::string_view body);
void RespondNotFound(SoupServerMessage* message);
// 405, naming in Allow the methods the address takes.
void RespondMethodNotAllowed(SoupServerMessage* message, const char* allowed);
bool IsGetOrHead(SoupServerMessage* message);
// Content-Disposition: attachment with the file name the browser suggests for the download.
void SetAttachmentName(SoupServerMessage* message, const char* file_name);

// A file of the site's resources (tools/demo_site/site), as text.
std::string ResourceText(const char* name);
// `text` with each "{{name}}" replaced by its value; values go in as they are.
std::string FillPlaceholders(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace demo_site
