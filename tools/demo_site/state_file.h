// The file in which a running site tells scripts and tests where it is: one "key=value" line each
// for http, https (the two origins), certificate (the https certificate's PEM file, absolute) and
// pid. It is written whole (replacing any older one) once the site listens, and removed when the
// site stops.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace demo_site {

struct SiteState {
  std::string http;
  std::string https;
  std::string certificate;
  pid_t pid = 0;
};

bool WriteStateFile(const std::string& path, const SiteState& state);
std::optional<SiteState> ReadStateFile(const std::string& path);

}  // namespace demo_site
