// The frames of a browser other than its main frame: a proxy by the frame's 64-bit id that holds
// a reference to its browser. What it tells of itself comes from the browser's frame table; what
// it does is done by the page side in that frame (page_link.h). Any thread.
#pragma once

#include <cstdint>

#include "platform/cef/include/cef_frame.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_object.h"

namespace cef_webkit {

class SubFrame : public cef_impl::CountedObject<cef_frame_t, SubFrame> {
 public:
  SubFrame(BrowserObject& browser, std::uint64_t id);
  ~SubFrame() override;

  BrowserObject& browser() const { return *browser_; }
  std::uint64_t id() const { return id_; }

 private:
  BrowserObject* browser_;
  const std::uint64_t id_;
};

// A frame's table with a new reference: the main frame's for id 0 or the main frame's id, a
// subframe's for another frame the table holds; nullptr for a frame it does not.
cef_frame_t* NewFrameReference(BrowserObject& browser, std::uint64_t id);

// The browser and frame behind a frame table of ours (frame 0: the main frame, whichever it is);
// no browser for any other table.
struct FrameTarget {
  BrowserObject* browser = nullptr;
  std::uint64_t frame_id = 0;
};
FrameTarget TargetOf(cef_frame_t* table);

}  // namespace cef_webkit
