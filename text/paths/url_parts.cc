// Taking a URL apart: scheme, host, port, path, file, query and one query parameter. Pure text
// operations; nothing is validated or looked up.
#include <charconv>
#include <string>

#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

using corvex_detail::ArgumentOrValue;

constexpr std::size_t kNone = std::string_view::npos;

// Where the authority starts: after "://" when that comes before any query or fragment.
std::size_t AuthorityStart(std::string_view url) {
  std::size_t scheme = url.find("://");
  std::size_t query = url.find_first_of("?#");
  return scheme != kNone && (query == kNone || scheme < query) ? scheme + 3 : 0;
}

// The host and port of the authority, which ends at the first "/", "?" or "#". User
// information up to the last "@" is not part of the host; an "[IPv6]" literal stays whole.
struct Authority {
  std::string_view host;
  std::string_view hostAndPort;
  std::string_view port;

  explicit Authority(std::string_view url) {
    std::size_t start = AuthorityStart(url);
    std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (std::size_t at = authority.rfind('@'); at != kNone) authority.remove_prefix(at + 1);
    std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : authority.find(':');
    if (authority.starts_with('[') && hostEnd != kNone) ++hostEnd;
    host = authority.substr(0, hostEnd);
    std::string_view rest = hostEnd == kNone ? std::string_view() : authority.substr(hostEnd);
    if (rest.starts_with(':')) port = rest.substr(1);
    hostAndPort = rest.starts_with(':') ? authority : host;
  }
};

}  // namespace

std::string Corvex::UrlProtocolOnly(std::string_view pUrl) {
  std::string_view url = ArgumentOrValue(*this, pUrl);
  std::size_t scheme = url.find("://");
  if (scheme == kNone || scheme == 0) return {};
  std::size_t query = url.find('?');
  return query == kNone || scheme < query ? std::string(url.substr(0, scheme)) : std::string();
}

std::string Corvex::UrlHostOnly(std::string_view pUrl, int pIncludePort) {
  Authority authority(ArgumentOrValue(*this, pUrl));
  return std::string(pIncludePort != 0 ? authority.hostAndPort : authority.host);
}

int Corvex::UrlPortOnly(std::string_view pUrl) {
  std::string_view port = Authority(ArgumentOrValue(*this, pUrl)).port;
  int number = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  return error == std::errc() && end == port.data() + port.size() && number > 0 ? number : 0;
}

// The path after the host without its leading "/", and without its file unless asked.
std::string Corvex::UrlPathOnly(std::string_view pUrl, int pIncludeFile) {
  std::string_view url = ArgumentOrValue(*this, pUrl);
  std::size_t scheme = url.find("://");
  std::size_t slash = url.find('/', scheme == kNone ? 0 : scheme + 3);
  if (slash == kNone || slash + 1 == url.size()) return {};
  std::size_t end = url.find('?', slash);
  if (end == kNone) end = url.size();
  if (pIncludeFile == 0) {
    end = url.rfind('/', end - 1);
    if (end - slash < 2) return {};
  }
  return std::string(url.substr(slash + 1, end - slash - 1));
}

std::string Corvex::UrlFileOnly(std::string_view pUrl) {
  std::string_view url = ArgumentOrValue(*this, pUrl);
  std::size_t scheme = url.find("://");
  std::size_t slash = url.find('/', scheme == kNone ? 0 : scheme + 3);
  if (slash == kNone || slash + 1 == url.size()) return {};
  std::size_t end = url.find('?', slash);
  if (end == kNone) end = url.find('#', slash);
  if (end == kNone) end = url.size();
  slash = url.rfind('/', end - 1);
  return std::string(url.substr(slash + 1, end - slash - 1));
}

std::string Corvex::UrlParametersOnly(std::string_view pUrl) {
  std::string_view url = ArgumentOrValue(*this, pUrl);
  std::size_t query = url.find('?');
  if (query == kNone) return {};
  std::size_t fragment = url.find('#');
  if (fragment == kNone) return std::string(url.substr(query + 1));
  return fragment < query ? std::string()
                          : std::string(url.substr(query + 1, fragment - query - 1));
}

// A bare query string ("a=1&b=2") works as well as a whole URL.
std::string Corvex::UrlParameter(std::string_view pParameter, std::string_view pUrl) {
  std::string_view url = ArgumentOrValue(*this, pUrl);
  std::string query = url.find('?') != kNone ? UrlParametersOnly(url) : std::string(url);
  const std::string wanted = std::string(Clipped(pParameter)) + "=";
  std::string_view rest = query;
  for (;;) {
    std::size_t amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    if (piece.starts_with(wanted)) {
      Corvex work(piece.substr(piece.find('=') + 1));
      work.UrlDecode();
      return work.GetValue();
    }
    if (amp == kNone) return {};
    rest.remove_prefix(amp + 1);
  }
}
