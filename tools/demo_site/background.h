// Detaching the site from the shell or test that starts it, and stopping a detached site again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace demo_site {

// Told once, by the serving code, when the site listens: the line that names its addresses.
using ReadyNotice = std::function<void(std::string_view line)>;

// Forks; the child leaves the session, writes its output to `log_path` and runs `serve`, which
// calls the notice once it listens. The parent prints that line and answers 0, or answers 1 when
// the child ended before it. Call before anything starts a thread.
int ServeInBackground(const std::string& log_path,
                      const std::function<int(const ReadyNotice&)>& serve);

// Ends the site named by the state file (SIGTERM to its pid, when that process is this same
// program) and waits a bounded time for it to go. True when no such site runs any more.
bool StopSite(const std::string& state_path);

}  // namespace demo_site
