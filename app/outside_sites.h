// The outside web site the demonstration windows open their pages on, as the command line names
// it: the demo site's two origins and the certificate the browser is to trust for them.
//   --demo-site=http://127.0.0.1:P1,https://127.0.0.1:P2
//   --demo-site-certificate=FILE
// Read once on the first thread at start-up; read by the windows afterwards.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvalt {

struct OutsideSites {
  std::string http;         // "http://host:port", no trailing "/"; empty when not given
  std::string https;        // "https://host:port"
  std::string certificate;  // a PEM file; empty when not given
};

// The switches among `arguments` (the program's name first, as main gets them). A value that is
// not an origin of its scheme (host and port only) is left out.
OutsideSites ReadOutsideSites(std::span<char* const> arguments);

void SetOutsideSites(OutsideSites sites);
const OutsideSites& Sites();

}  // namespace orvalt
