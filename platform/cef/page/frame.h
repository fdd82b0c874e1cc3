// The cef_frame_t of the page side: one WebKitFrame of a page, known from the first time its
// window was cleared until WebKit drops it (a weak reference tells). It holds the script context
// of its current document and what was read of it: its name (window.name), its address, its
// place in the page's frame tree. Main thread of the web process (checked in debug builds).
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/v8_context.h"
#include "platform/cef/page_messages.h"
#include "platform/cef/ref_counted.h"
#include "platform/win32/thread_checker.h"

namespace cef_page {

class Page;

class Frame : public cef_impl::CountedObject<cef_frame_t, Frame> {
 public:
  Frame(Page& page, WebKitFrame* frame);
  ~Frame() override;

  // The WebKit frame, or nullptr once it went.
  WebKitFrame* webkit() const { return frame_; }
  std::uint64_t id() const { return id_; }
  bool main() const { return main_; }
  const std::string& name() const { return name_; }
  // Where it sits in the page: the indexes among its parents' frames, from the main frame ("",
  // "0", "0/1").
  const std::string& path() const { return path_; }
  std::uint64_t parent_id() const { return parent_id_; }
  Page& page() const;
  // What the current document compiled in the isolated world.
  IsolatedFunctions& isolated() { return isolated_; }
  // The context of the current document, or nullptr before the first.
  V8Context* context() const { return V8Context::Ours(context_.get()); }

  // The frame shows a new document: makes its context. Answers the context it had before, if
  // any, for the caller to report and release.
  cef_impl::Ref<cef_v8context_t> NewDocument(std::uint64_t parent_id);
  void SetParent(std::uint64_t parent_id) { parent_id_ = parent_id; }
  // What the browser side is told of the frame.
  cef_page_messages::FrameReport Report() const;
  // WebKit dropped the frame: answers its last context, if any, for the caller to report and
  // release.
  cef_impl::Ref<cef_v8context_t> End();
  // Reads name and path again (they are read when the window is cleared).
  void ReadFacts();

 private:
  static void Gone(gpointer self, GObject* frame);
  void FillEntries();  // frame_commands.cc

  cef_impl::Ref<cef_browser_t> page_;
  WebKitFrame* frame_;
  std::uint64_t id_;
  bool main_;
  std::string name_;
  std::string path_;
  std::uint64_t parent_id_ = 0;
  cef_impl::Ref<cef_v8context_t> context_;
  IsolatedFunctions isolated_;
  win32::ThreadChecker thread_;
  friend struct FrameEntries;
};

// The frame behind a table of this API that is still there, or nullptr.
Frame* LiveFrame(cef_frame_t* frame);

// Does what the browser side asked of the frame (frame_commands.cc), as the frame's own member
// would; answers the text of a source or text request.
std::optional<std::string> Perform(Frame& frame, const cef_page_messages::FrameAction& action);

}  // namespace cef_page
