// A weak handle to a browser control, for work that reaches the control from CEF's threads after
// the control handed something to CEF (a resource handler, a completion callback). The work runs
// only while the control is there and still serves what the work is for; closing a scheme or the
// whole link waits for work that is running. Any thread. The work must not wait for the
// control's window thread while it runs (the window thread may be the one closing the link).
#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

class CEF_Class;

class ControlLink {
 public:
  explicit ControlLink(CEF_Class* control) : control_(control) {}

  // Runs `work(control)` unless the control is gone or stopped serving `scheme` (compared in
  // lower case; an empty scheme asks only whether the control is there). Answers whether it ran.
  template <typename Work>
  bool With(std::string_view scheme, Work&& work) {
    std::shared_lock lock(mutex_);
    if (control_ == nullptr || Stopped(scheme)) return false;
    work(*control_);
    return true;
  }
  bool Serves(std::string_view scheme) {
    std::shared_lock lock(mutex_);
    return control_ != nullptr && !Stopped(scheme);
  }
  // No work for the scheme from now on.
  void Stop(std::string_view scheme) {
    std::unique_lock lock(mutex_);
    if (!Stopped(scheme)) stopped_.push_back(Lower(scheme));
  }
  // The control goes: no work at all from now on.
  void Close() {
    std::unique_lock lock(mutex_);
    control_ = nullptr;
  }

 private:
  static std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
  }
  bool Stopped(std::string_view scheme) const {
    return !scheme.empty() && std::find(stopped_.begin(), stopped_.end(), Lower(scheme)) !=
                                  stopped_.end();
  }

  std::shared_mutex mutex_;
  CEF_Class* control_;
  std::vector<std::string> stopped_;
};

// The control's end of a link: closes it when the control goes.
class OwnedControlLink {
 public:
  explicit OwnedControlLink(CEF_Class* control) : link_(std::make_shared<ControlLink>(control)) {}
  ~OwnedControlLink() { link_->Close(); }
  OwnedControlLink(const OwnedControlLink&) = delete;
  OwnedControlLink& operator=(const OwnedControlLink&) = delete;

  ControlLink& operator*() const { return *link_; }
  ControlLink* operator->() const { return link_.get(); }
  // A handle for work on other threads.
  std::shared_ptr<ControlLink> Share() const { return link_; }

 private:
  std::shared_ptr<ControlLink> link_;
};
