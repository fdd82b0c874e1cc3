/*
 * Builds and checks the texts a scripted request carries. FormPair encodes both halves through
 * FormEncoded, and AddressWithFields places ready form data in an address without encoding it
 * again. The Is functions only give a verdict, while CookieCleaned returns a changed copy.
 * LooksLocal judges the spelling of the host, with no name lookup.
 */
#include "browser/control/request_texts.h"

#include <algorithm>
#include <charconv>

#include "text/corvex.h"

namespace request_texts {
namespace {

constexpr int kFormFlags = 0x40 | 0x10;  // keep "-_~.", a space as "%20"

bool IsTokenChar(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsCookieOctet(unsigned char c) {
  // Left out are the double quote, comma, semicolon and backslash, besides space, control
  // characters and bytes from 0x7F up.
  return c == 0x21 || (c >= 0x23 && c <= 0x2B) || (c >= 0x2D && c <= 0x3A) ||
         (c >= 0x3C && c <= 0x5B) || (c >= 0x5D && c <= 0x7E);
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsDottedQuad(std::string_view host) {
  return std::count(host.begin(), host.end(), '.') == 3 &&
         host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// "172." followed by a number from 16 to 31 and ".".
bool InPrivate172(std::string_view host) {
  if (!host.starts_with("172.")) return false;
  host.remove_prefix(4);
  int second = 0;
  // from_chars stops at the first non-digit: a rest of "20.0.1" gives 20 with end on the dot,
  // while "32.0.1" gives 32 and fails the range.
  auto [end, error] = std::from_chars(host.data(), host.data() + host.size(), second);
  return error == std::errc() && end != host.data() + host.size() && *end == '.' &&
         second >= 16 && second <= 31;
}

}  // namespace

std::string FormEncoded(std::string_view text) {
  if (text.empty()) return {};
  return Corvex().UrlEncode(text, kFormFlags, {}, {}, {});
}

std::string FormPair(std::string_view name, std::string_view value) {
  // An "=" inside a name becomes "%3D", so the joint is the only bare one: "a=b" and "c d" give
  // "a%3Db=c%20d".
  return FormEncoded(name) + "=" + FormEncoded(value);
}

std::string AddressWithFields(std::string_view url, std::string_view formData) {
  url = Corvex::Clipped(url);
  if (formData.empty()) return std::string(url);
  // Without a fragment this is the full length and the tail below is empty. A "?" inside the
  // fragment is no query: "/p#a?b" with "x=1" becomes "/p?x=1#a?b".
  const std::size_t hash = std::min(url.find('#'), url.size());
  const std::string_view before = url.substr(0, hash);
  const char joint = before.find('?') != std::string_view::npos ? '&' : '?';
  return std::string(before) + joint + std::string(formData) + std::string(url.substr(hash));
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsTokenChar(static_cast<unsigned char>(c));
  });
}

bool IsHeaderValue(std::string_view text) {
  // The explicit length 3 keeps the NUL in the set; a view of the bare literal would stop before
  // it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsCookieValue(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsCookieOctet(static_cast<unsigned char>(c)); });
}

std::string CookieCleaned(std::string_view text) {
  Corvex cleaned(text);
  cleaned.RemoveChars("\r\n");
  for (std::string_view piece : {"\\n", "\\r", "%13", "%10"}) cleaned.Remove(piece);
  return cleaned.GetValue();
}

bool LooksLocal(std::string_view host) {
  if (host.find('.') == std::string_view::npos) return true;
  // Four numbers are settled here. The dot in "10." keeps a host starting with "100." out.
  if (IsDottedQuad(host)) {
    return host.starts_with("10.") || host.starts_with("192.168.") ||
           host.starts_with("127.0.0.") || InPrivate172(host);
  }
  constexpr std::string_view kLocal = ".local";
  return host.size() >= kLocal.size() &&
         StartsWithNoCase(host.substr(host.size() - kLocal.size()), kLocal);
}

}  // namespace request_texts
