/*
 * Starts the site in a forked child and stops it later by its pid. A pipe links the two processes:
 * the child sends one line through it once the site listens, and the parent reads until end of
 * file, so an empty result means that the child ended first. Stopping shares no memory with
 * starting; the state file alone supplies the pid.
 */
#include "tools/demo_site/background.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "tools/demo_site/state_file.h"

namespace demo_site {
namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

[[noreturn]] void RunChild(int ready_fd, const std::string& log_path,
                           const std::function<int(const ReadyNotice&)>& serve) {
  setsid();
  const int input = open("/dev/null", O_RDONLY);
  const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (input < 0 || log < 0) std::_Exit(1);
  dup2(input, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  close(input);
  close(log);
  const int code = serve([ready_fd](std::string_view line) {
    WriteAll(ready_fd, line);
    // End of file reaches the parent only when this descriptor closes; left open, it would block
    // the parent for as long as the site runs.
    close(ready_fd);
  });
  std::exit(code);
}

// The pid may have been reused since the state file was written, so the executables are compared
// before StopSite signals it. An unreadable link, as for a process that has ended, counts as no
// match.
bool IsThisProgram(pid_t pid) {
  std::error_code error;
  const auto other = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return !error && other == std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace

int ServeInBackground(const std::string& log_path,
                      const std::function<int(const ReadyNotice&)>& serve) {
  int ready[2];
  if (pipe(ready) != 0) return 1;
  // Text still buffered here would be copied by fork and written twice, as the child flushes its
  // own copy in std::exit.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    close(ready[0]);
    RunChild(ready[1], log_path, serve);
  }
  close(ready[1]);
  const std::string line = ReadAll(ready[0]);
  close(ready[0]);
  if (line.empty()) {
    std::fprintf(stderr, "orvalt-demo-site: the site did not start; see %s\n", log_path.c_str());
    return 1;
  }
  std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
  return 0;
}

bool StopSite(const std::string& state_path) {
  const auto state = ReadStateFile(state_path);
  if (!state || !IsThisProgram(state->pid)) return true;
  // ESRCH means that the process ended between the check and the signal, which is the wanted
  // outcome.
  if (kill(state->pid, SIGTERM) != 0) return errno == ESRCH;
  for (int wait = 0; wait < 200; ++wait) {  // 10 s at most
    if (!IsThisProgram(state->pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace demo_site
