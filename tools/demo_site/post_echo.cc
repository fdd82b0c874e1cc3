/*
 * Turns one POST request into an XML description of itself, built up in a single string that the
 * handler passes from helper to helper. The handler settles the path first and the method second,
 * then appends the parts, so the order of its calls is the order of the elements in the document.
 * Text taken from the request goes through AppendElement, which picks escaped text or Base64 for
 * it. Names and values are string views into memory owned by the message, so they are usable only
 * while the request is being answered.
 */
#include "tools/demo_site/post_echo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demo_site/responses.h"

namespace demo_site {
namespace {

struct ProductVersion {
  const char* product;
  const char* version;
  const char* date;
};

constexpr ProductVersion kVersions[] = {
    {"Glintra", "3.0.4", "2024-03-18"},
    {"Corvex", "2.6.1", "2024-02-05"},
    {"Wirelin", "1.9.0", "2023-12-11"},
    {"Tessily", "1.4.2", "2023-10-30"},
};

bool IsXmlChar(gunichar c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Validation has to come first, because g_utf8_get_char and g_utf8_next_char trust their input and
// could step past the end on a cut-off sequence. The length variant of the check also rejects NUL
// bytes, so a body containing one counts as not being text.
bool IsXmlText(std::string_view text) {
  const char* end = text.data() + text.size();
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return false;
  for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
    if (!IsXmlChar(g_utf8_get_char(p))) return false;
  }
  return true;
}

// Character data that an XML reader gives back unchanged (a carriage return included).
void AppendEscaped(std::string& xml, std::string_view text) {
  for (char c : text) {
    switch (c) {
      // The ampersand must be escaped, or a value such as "&lt;" would come back as "<".
      case '&':
        xml += "&amp;";
        break;
      case '<':
        xml += "&lt;";
        break;
      // Escaping this as well keeps the sequence "]]>", which XML forbids in character data, from
      // appearing.
      case '>':
        xml += "&gt;";
        break;
      // XML readers turn a literal carriage return into a line feed, so CR LF would arrive as LF
      // alone. The numeric reference survives that step.
      case '\r':
        xml += "&#13;";
        break;
      default:
        xml += c;
    }
  }
}

// The element name is written as it stands, so it must already be a valid XML name; only the value
// is checked. The choice is made for the whole value: a single byte 0x01 gives the encoding
// attribute and the content "AQ==".
void AppendElement(std::string& xml, std::string_view name, std::string_view value) {
  xml += '<';
  xml += name;
  if (IsXmlText(value)) {
    xml += '>';
    AppendEscaped(xml, value);
  } else {
    g_autofree char* encoded =
        g_base64_encode(reinterpret_cast<const guchar*>(value.data()), value.size());
    xml += " encoding=\"base64\">";
    // The Base64 alphabet holds no character that XML treats specially, so this needs no escaping.
    xml += encoded;
  }
  xml += "</";
  xml += name;
  xml += '>';
}

// <Name>…</Name><Value>…</Value> inside an element of its own, on one line.
void AppendPair(std::string& xml, std::string_view element, std::string_view name,
                std::string_view value) {
  xml += "    <";
  xml += element;
  xml += '>';
  AppendElement(xml, "Name", name);
  AppendElement(xml, "Value", value);
  xml += "</";
  xml += element;
  xml += ">\n";
}

using NameValues = std::vector<std::pair<std::string_view, std::string_view>>;

// The request's headers in the order they arrived.
NameValues HeadersOf(SoupMessageHeaders* headers) {
  // The list holds views, not copies, so the headers must stay unchanged for as long as it is in
  // use.
  NameValues list;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, headers);
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) list.emplace_back(name, value);
  return list;
}

// The name=value pairs of a Cookie header; a pair without "=" has an empty value.
NameValues CookiesOf(std::string_view header) {
  NameValues cookies;
  while (!header.empty()) {
    // Without a semicolon, find gives npos and min turns that into the rest of the header. For
    // "a=1; b" the first round takes "a=1" and removes four characters, and the second takes " b"
    // and empties the header, which ends the loop.
    const size_t end = std::min(header.find(';'), header.size());
    std::string_view pair = header.substr(0, end);
    header.remove_prefix(std::min(end + 1, header.size()));
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == ' ') pair.remove_suffix(1);
    // Doubled or trailing semicolons leave empty pieces, which are not cookies.
    if (pair.empty()) continue;
    // Only the first "=" separates, so "t=a=b" becomes "t" and "a=b". The npos case needs its own
    // branch, since npos + 1 wraps to 0 and would repeat the name as the value.
    const size_t equals = pair.find('=');
    cookies.emplace_back(pair.substr(0, equals), equals == std::string_view::npos
                                                     ? std::string_view()
                                                     : pair.substr(equals + 1));
  }
  return cookies;
}

void AppendHeadersAndCookies(std::string& xml, SoupMessageHeaders* headers) {
  const NameValues all = HeadersOf(headers);
  xml += "  <Headers>\n";
  for (const auto& [name, value] : all) AppendPair(xml, "Header", name, value);
  xml += "  </Headers>\n  <Cookies>\n";
  for (const auto& [name, value] : all) {
    constexpr std::string_view kCookie = "Cookie";
    // Header names ignore case. The length is compared first because the six-character comparison
    // alone would also accept a longer name such as "Cookie2".
    if (name.size() != kCookie.size() ||
        g_ascii_strncasecmp(name.data(), kCookie.data(), kCookie.size()) != 0) {
      continue;
    }
    for (const auto& [cookie, content] : CookiesOf(value))
      AppendPair(xml, "Cookie", cookie, content);
  }
  xml += "  </Cookies>\n";
}

void AppendBody(std::string& xml, SoupServerMessage* message) {
  // The flattened bytes must live until AppendElement has copied from them, which the automatic
  // pointer ensures.
  g_autoptr(GBytes) body = soup_message_body_flatten(soup_server_message_get_request_body(message));
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
  xml += "  ";
  // GBytes may give a null pointer for an empty body, so an empty literal stands in for it.
  AppendElement(xml, "Body", std::string_view(data != nullptr ? data : "", size));
  xml += '\n';
}

void AppendVersions(std::string& xml) {
  xml += "  <Versions>\n";
  for (const ProductVersion& row : kVersions) {
    // Table values go into the attributes unescaped, so a new row must not contain quotes,
    // ampersands or "<".
    xml += std::string("    <Version product=\"") + row.product + "\" version=\"" + row.version +
           "\" date=\"" + row.date + "\"/>\n";
  }
  xml += "  </Versions>\n";
}

void ServePostEcho(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                   gpointer) {
  // libsoup also calls a handler for addresses below its own, such as "/GetVersions/x", so the
  // exact path is checked here.
  if (std::strcmp(path, "/GetVersions") != 0) return RespondNotFound(message);
  // This compares pointers, which works because libsoup interns method names.
  if (soup_server_message_get_method(message) != SOUP_METHOD_POST) {
    return RespondMethodNotAllowed(message, "POST");
  }
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GetVersions>\n  ";
  AppendElement(xml, "Method", soup_server_message_get_method(message));
  xml += "\n  ";
  AppendElement(xml, "Path", path);
  xml += '\n';
  AppendHeadersAndCookies(xml, headers);
  AppendBody(xml, message);
  AppendVersions(xml);
  xml += "</GetVersions>\n";
  Respond(message, SOUP_STATUS_OK, "application/xml; charset=utf-8", xml);
}

}  // namespace

void AddPostEcho(SoupServer* server) {
  soup_server_add_handler(server, "/GetVersions", ServePostEcho, nullptr, nullptr);
}

}  // namespace demo_site
