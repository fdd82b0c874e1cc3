// One browser of the C API: its browser, host and main-frame tables, which share one reference
// count, so a browser is freed when the last reference to any of them goes (on any thread); a
// subframe's table (sub_frame.h) holds a reference of its own.
// Getters answer from the cached state; actions are posted to the GUI thread, where the browser's
// view runs them while it is open, and are dropped once it closed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_browser_host.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_state.h"
#include "platform/cef/webkit/frame_table.h"

namespace cef_webkit {

class BrowserView;
class BrowserObject;

// A table followed by the object it belongs to.
template <typename Table>
struct OwnedTable {
  Table table{};
  BrowserObject* owner = nullptr;
};

class BrowserObject {
 public:
  // A new browser with one reference, the caller's.
  static cef_impl::Ref<cef_browser_t> Create(int identifier, BrowserFacts facts,
                                             cef_impl::Ref<cef_client_t> client,
                                             BrowserSettingsCopy settings);
  BrowserObject(const BrowserObject&) = delete;
  BrowserObject& operator=(const BrowserObject&) = delete;

  // The object behind a table of ours; nullptr for any other table.
  static BrowserObject* Of(cef_browser_t* table);
  static BrowserObject* Of(cef_browser_host_t* table);
  static BrowserObject* Of(cef_frame_t* table);

  int identifier() const { return identifier_; }
  // The main frame's identifier as the page side reported it; until then one made from the
  // browser's identifier.
  std::uint64_t MainFrameIdentifier() const;
  BrowserState& state() { return state_; }
  // The page's frames as the page side reports them (empty without a page side).
  FrameTable& frames() const { return *frames_; }
  const std::shared_ptr<FrameTable>& shared_frames() const { return frames_; }

  // The tables without a new reference, and with one (for a callee or a getter's answer).
  cef_browser_t* browser() { return &browser_.table; }
  cef_browser_host_t* host() { return &host_.table; }
  cef_frame_t* main_frame() { return &main_frame_.table; }
  cef_browser_t* NewBrowserReference();
  cef_browser_host_t* NewHostReference();
  cef_frame_t* NewMainFrameReference();

  // Runs `action` on the GUI thread with the open view; never blocks. Answers false when it
  // cannot run (the browser closed, or no GUI thread): the action is then dropped.
  bool Post(std::function<void(BrowserView&)> action);

  void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
  // Answers true when this freed the object.
  bool Release();
  bool HasOneRef() const { return refs_.load(std::memory_order_acquire) == 1; }

 private:
  BrowserObject(int identifier, BrowserFacts facts, cef_impl::Ref<cef_client_t> client,
                BrowserSettingsCopy settings);
  ~BrowserObject() = default;

  std::atomic<int> refs_{1};
  const int identifier_;
  BrowserState state_;
  const std::shared_ptr<FrameTable> frames_ = std::make_shared<FrameTable>();
  OwnedTable<cef_browser_t> browser_;
  OwnedTable<cef_browser_host_t> host_;
  OwnedTable<cef_frame_t> main_frame_;
};

// A cached fact of the browser behind any of its tables; the neutral value for a table not ours.
template <typename Table, typename T>
T FactOf(Table* table, T BrowserFacts::*member) {
  BrowserObject* self = BrowserObject::Of(table);
  return self != nullptr ? self->state().Read(member) : T{};
}

// Fill the members of each table (browser_entries.cc, host_entries.cc, frame_entries.cc).
void FillBrowserTable(cef_browser_t& table);
void FillHostTable(cef_browser_host_t& table);
void FillFrameTable(cef_frame_t& table);

}  // namespace cef_webkit
