/*
 * Hands out frame tables and maps them back to a browser and frame id; the main frame uses the
 * browser's own table, while a subframe gets a new proxy that keeps its browser referenced until
 * the proxy is destroyed.
 */
#include "platform/cef/webkit/sub_frame.h"

#include "platform/cef/webkit/frame_table.h"

namespace cef_webkit {

SubFrame::SubFrame(BrowserObject& browser, std::uint64_t id) : browser_(&browser), id_(id) {
  browser_->AddRef();
  FillFrameTable(*table());
}

SubFrame::~SubFrame() { browser_->Release(); }

cef_frame_t* NewFrameReference(BrowserObject& browser, std::uint64_t id) {
  if (id == 0 || id == browser.MainFrameIdentifier()) return browser.NewMainFrameReference();
  std::optional<FrameRecord> frame = browser.frames().Find(id);
  if (!frame) return nullptr;
  // A record marked main gets the main frame's table even when its id differs from
  // MainFrameIdentifier().
  if (frame->main) return browser.NewMainFrameReference();
  return (new SubFrame(browser, id))->Leak();
}

FrameTarget TargetOf(cef_frame_t* table) {
  if (BrowserObject* main = BrowserObject::Of(table)) return {main, 0};
  if (SubFrame* sub = SubFrame::Ours(table)) return {&sub->browser(), sub->id()};
  return {};
}

}  // namespace cef_webkit
