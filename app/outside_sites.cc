/*
 * Turns the command line's switches into checked origins and keeps one set of them for the
 * process. ReadOutsideSites only builds a value; SetOutsideSites stores it and Sites refers to the
 * stored one. The store takes no lock, so it has to come before other threads read.
 */
#include "app/outside_sites.h"

#include <algorithm>

namespace orvalt {
namespace {

constexpr std::string_view kSiteSwitch = "--demo-site=";
constexpr std::string_view kCertificateSwitch = "--demo-site-certificate=";

OutsideSites& Current() {
  static OutsideSites sites;
  return sites;
}

// `origin` without trailing "/" when it is scheme "://" and a host with an optional port only:
// a path, query or user part would change every address built on it.
std::string Origin(std::string_view origin, std::string_view scheme) {
  while (origin.ends_with('/')) origin.remove_suffix(1);
  if (!origin.starts_with(scheme)) return {};
  std::string_view host = origin.substr(scheme.size());
  bool plain = !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
    return c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' ||
           static_cast<unsigned char>(c) <= ' ';
  });
  return plain ? std::string(origin) : std::string();
}

}  // namespace

OutsideSites ReadOutsideSites(std::span<char* const> arguments) {
  OutsideSites sites;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
    if (argument.starts_with(kSiteSwitch)) {
      std::string_view origins = argument.substr(kSiteSwitch.size());
      std::size_t comma = origins.find(',');
      sites.http = Origin(origins.substr(0, comma), "http://");
      // Without a comma the whole value is the http origin and https is emptied. A repeated switch
      // overwrites both, so the last one counts.
      sites.https =
          comma == std::string_view::npos ? "" : Origin(origins.substr(comma + 1), "https://");
    } else if (argument.starts_with(kCertificateSwitch)) {
      sites.certificate = argument.substr(kCertificateSwitch.size());
    }
  }
  return sites;
}

void SetOutsideSites(OutsideSites sites) { Current() = std::move(sites); }

const OutsideSites& Sites() { return Current(); }

}  // namespace orvalt
