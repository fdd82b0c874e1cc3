/*
 * Saves a small record as lines of text and reads it back. Both functions spell out the same keys,
 * so a renamed key must change in both. A missing http, https or certificate line leaves an empty
 * string, while a missing pid makes the read fail.
 */
#include "tools/demo_site/state_file.h"

#include <glib.h>

#include <charconv>
#include <sstream>

namespace demo_site {

bool WriteStateFile(const std::string& path, const SiteState& state) {
  const std::string text = "http=" + state.http + "\nhttps=" + state.https +
                           "\ncertificate=" + state.certificate +
                           "\npid=" + std::to_string(state.pid) + "\n";
  // GLib replaces the file by renaming a finished temporary one, so a reader doesn't meet half a
  // record.
  return g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::optional<SiteState> ReadStateFile(const std::string& path) {
  g_autofree char* contents = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, nullptr, nullptr)) return std::nullopt;
  SiteState state;
  std::istringstream lines(contents);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "http") state.http = value;
    if (key == "https") state.https = value;
    if (key == "certificate") state.certificate = value;
    // On text that is no number, from_chars leaves pid at 0, which the check after the loop
    // rejects.
    if (key == "pid") std::from_chars(value.data(), value.data() + value.size(), state.pid);
  }
  if (state.pid <= 0) return std::nullopt;
  return state;
}

}  // namespace demo_site
