// The texts of the control's scripted requests: form data, the cookie header, the address that
// carries the fields of a GET or DELETE, and the rules a header or cookie must keep to be sent.
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace request_texts {

// Every byte but ASCII letters, digits, "-", ".", "_" and "~" as "%" and two upper-case hex
// digits; a space is "%20".
std::string FormEncoded(std::string_view text);
// One "name=value" pair of the form data, both encoded.
std::string FormPair(std::string_view name, std::string_view value);
// The address with the form data in its query: after "&" when the address has a query, else
// after "?", and before a "#fragment". Trailing spaces of the address are dropped.
std::string AddressWithFields(std::string_view url, std::string_view formData);

// A header name or cookie name: one or more token characters.
bool IsToken(std::string_view text);
// A header value: no CR, LF or NUL.
bool IsHeaderValue(std::string_view text);
// A cookie value: cookie octets, optionally inside one pair of double quotes.
bool IsCookieValue(std::string_view text);
// A cookie's name or value with CR and LF characters and the texts "\n", "\r", "%13" and "%10"
// taken out.
std::string CookieCleaned(std::string_view text);

// A host without dots, a dotted private or loopback IPv4 address (10., 192.168., 127.0.0.,
// 172.16. to 172.31.), or a name ending in ".local" (any case).
bool LooksLocal(std::string_view host);

}  // namespace request_texts
