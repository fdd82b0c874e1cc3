// The state of one download as the C API's download item reports it, computed from WebKit's
// numbers: bytes received, the expected length (0 when the response names none), the seconds
// elapsed, the destination, and how the download ended. Used on the GUI thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/thread_checker.h"

namespace cef_webkit {

struct DownloadState {
  int64_t received = 0;
  int64_t total = 0;  // 0 while not known
  int percent = -1;   // 0 to 100; -1 while the total is not known
  int64_t speed = 0;  // bytes per second, lately
  std::string full_path;
  bool in_progress = true;
  bool complete = false;
  bool cancelled = false;
  bool interrupted = false;  // failed for another reason than a cancel
};

class DownloadProgress {
 public:
  void SetFullPath(std::string path);
  // received-data and the like: WebKit's counts so far.
  void Update(uint64_t received, uint64_t expected, double elapsed_seconds);
  void Finish();
  // failed: cancelled by the user or by the program, or another failure.
  void Fail(bool cancelled);

  const DownloadState& state() const { return state_; }

 private:
  static constexpr double kSpeedWindow = 0.5;  // seconds a speed is measured over

  win32::ThreadChecker thread_;
  DownloadState state_;
  double mark_seconds_ = 0.0;  // the start of the current speed window
  int64_t mark_received_ = 0;
};

}  // namespace cef_webkit
