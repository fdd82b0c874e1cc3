// What a browser's getters answer on any thread without waiting for the GUI thread: the GUI
// thread writes it as the page changes, the getters read a copy. The client is kept here too, so
// the host can answer it; it goes when the browser closes.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "platform/cef/include/cef_client.h"
#include "platform/cef/include/cef_types.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_records.h"

namespace cef_webkit {

struct BrowserFacts {
  bool valid = true;  // until the browser closed
  bool popup = false;
  std::u16string url;  // of the main frame
  std::u16string title;
  bool loading = false;
  bool can_go_back = false;
  bool can_go_forward = false;
  bool has_document = false;
  bool focused = false;
  bool fullscreen = false;
  bool unresponsive = false;
  bool audio_muted = false;
  double zoom_level = 0.0;  // as the host last set it (zoom_entries.cc)
  bool dev_tools = false;   // the inspector is shown (dev_tools.cc)
  std::uint64_t main_frame_id = 0;  // as the page side reports it; 0 until then
  cef_window_handle_t window = 0;
  cef_window_handle_t opener_window = 0;
  int opener_id = 0;
  bool close_pending = false;       // a close was asked for and has not ended
  bool ready_to_be_closed = false;  // the page agreed to close
  cef_runtime_style_t runtime_style = CEF_RUNTIME_STYLE_EMBEDDED;
};

class BrowserState {
 public:
  BrowserState(BrowserFacts facts, cef_impl::Ref<cef_client_t> client,
               BrowserSettingsCopy settings)
      : facts_(std::move(facts)), client_(std::move(client)), settings_(std::move(settings)) {}

  BrowserFacts Facts() const {
    std::scoped_lock lock(mutex_);
    return facts_;
  }
  // Reads one value: Read(&BrowserFacts::title).
  template <typename T>
  T Read(T BrowserFacts::*member) const {
    std::scoped_lock lock(mutex_);
    return facts_.*member;
  }
  // Changes the facts under the lock; answers what `change` answers.
  template <typename Change>
  auto Update(Change change) {
    std::scoped_lock lock(mutex_);
    return change(facts_);
  }

  // A reference of its own to the client, or none once the browser closed.
  cef_impl::Ref<cef_client_t> Client() const {
    std::scoped_lock lock(mutex_);
    return client_;
  }
  // The client goes (and is released, outside the lock).
  void DropClient() {
    cef_impl::Ref<cef_client_t> gone;
    std::scoped_lock lock(mutex_);
    std::swap(gone, client_);
  }
  BrowserSettingsCopy Settings() const {
    std::scoped_lock lock(mutex_);
    return settings_;
  }

 private:
  mutable std::mutex mutex_;
  BrowserFacts facts_;
  cef_impl::Ref<cef_client_t> client_;
  BrowserSettingsCopy settings_;
};

}  // namespace cef_webkit
