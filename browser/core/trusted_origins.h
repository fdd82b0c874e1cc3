// Which pages may ask the program page queries, and the origin of a page's address: the page
// side checks the frame of every query, the program shows the origin to the application.
// An entry "scheme:" trusts every address of the scheme ("file:", "mem:"); an entry
// "scheme://host[:port]" trusts that one origin (the scheme's default port when none is
// written). Schemes and hosts compare without case. An address that does not parse is not
// trusted.
#pragma once

#include <span>
#include <string>
#include <string_view>

bool IsTrustedAddress(std::string_view address, std::span<const std::string> trusted);

// The origin of an address as the trust check sees it ("http://127.0.0.1:8080", "file:");
// empty when the address does not parse.
std::string OriginOf(std::string_view address);
