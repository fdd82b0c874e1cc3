/*
 * Derives the reported figures from WebKit's running counts and settles how a download ended.
 * Finish and Fail both clear in_progress, so the first of them wins, and later calls to either or
 * to Update change nothing.
 */
#include "platform/cef/webkit/download_progress.h"

#include <algorithm>
#include <limits>

namespace cef_webkit {
namespace {

// Counts beyond the signed range stay at its maximum instead of turning negative.
int64_t Clamped(uint64_t count) {
  return static_cast<int64_t>(std::min<uint64_t>(count, std::numeric_limits<int64_t>::max()));
}

}  // namespace

void DownloadProgress::SetFullPath(std::string path) {
  win32::CheckThread(thread_);
  state_.full_path = std::move(path);
}

void DownloadProgress::Update(uint64_t received, uint64_t expected, double elapsed_seconds) {
  win32::CheckThread(thread_);
  if (!state_.in_progress) return;
  state_.received = Clamped(received);
  // A response longer than it announced has no known total any more.
  state_.total = expected >= received ? Clamped(expected) : 0;
  // 50 of 200 bytes give 25. The check for a zero total also prevents a division by zero.
  state_.percent = state_.total > 0 ? static_cast<int>(100.0 * state_.received / state_.total) : -1;
  // With the mark at 1.0 s and 1000 bytes, an update at 1.5 s and 2000 bytes gives 1000 / 0.5 =
  // 2000 bytes per second and moves the mark. Earlier updates leave the speed as it was.
  const double window = elapsed_seconds - mark_seconds_;
  if (window >= kSpeedWindow) {
    state_.speed = static_cast<int64_t>((state_.received - mark_received_) / window);
    mark_seconds_ = elapsed_seconds;
    mark_received_ = state_.received;
  } else if (mark_seconds_ == 0.0 && elapsed_seconds > 0.0) {
    state_.speed = static_cast<int64_t>(state_.received / elapsed_seconds);  // the first window
  }
}

void DownloadProgress::Finish() {
  win32::CheckThread(thread_);
  if (!state_.in_progress) return;
  state_.in_progress = false;
  state_.complete = true;
  // An unknown total is 0 and becomes the received count here, so it agrees with the 100 percent
  // below.
  state_.total = std::max(state_.total, state_.received);
  state_.percent = 100;
  state_.speed = 0;
}

void DownloadProgress::Fail(bool cancelled) {
  win32::CheckThread(thread_);
  if (!state_.in_progress) return;
  state_.in_progress = false;
  state_.cancelled = cancelled;
  state_.interrupted = !cancelled;
  state_.speed = 0;
}

}  // namespace cef_webkit
