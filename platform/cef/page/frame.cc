/*
 * Ties a cef_frame_t to one WebKitFrame and keeps what was read of its documents. NewDocument puts
 * a fresh context in place of the old one, ReadFacts asks the page itself for name and path, and
 * Report packs these for the browser side. When WebKit drops the frame, Gone clears the pointer
 * and tells the Page; the object can live on while references to it remain.
 */
#include "platform/cef/page/frame.h"

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/page.h"

namespace cef_page {
namespace {

constexpr char kNameSource[] = "(function () { return window.name; })";
// The frame's index in each of its parents' frames, from the main frame down. Windows of other
// origins still compare and count, so the path is known whatever the origins.
constexpr char kPathSource[] = R"JS((function () {
  const path = [];
  let w = window;
  while (w !== w.parent) {
    const parent = w.parent;
    let i = 0;
    while (i < parent.frames.length && parent.frames[i] !== w) ++i;
    path.unshift(i);
    w = parent;
  }
  return path.join('/');
}))JS";

}  // namespace

Frame::Frame(Page& page, WebKitFrame* frame)
    : page_(cef_impl::Ref<cef_browser_t>::Share(page.table())),
      frame_(frame),
      id_(webkit_frame_get_id(frame)),
      main_(webkit_frame_is_main_frame(frame) != FALSE) {
  FillEntries();
  g_object_weak_ref(G_OBJECT(frame_), &Frame::Gone, this);
}

Frame::~Frame() {
  // After Gone the weak reference has already fired and the pointer is null, so there is nothing
  // to take back.
  if (frame_ != nullptr) g_object_weak_unref(G_OBJECT(frame_), &Frame::Gone, this);
}

Page& Frame::page() const { return *Page::Ours(page_.get()); }

void Frame::Gone(gpointer self, GObject*) {
  auto* frame = static_cast<Frame*>(self);
  // Cleared before the Page is told, so that LiveFrame already answers nullptr for this frame
  // during FrameGone.
  frame->frame_ = nullptr;
  frame->page().FrameGone(*frame);
}

void Frame::ReadFacts() {
  if (frame_ == nullptr) return;
  IsolatedResult name = CallIsolated(frame_, kNameSource, {});
  name_ = name.value.value_or(std::string());
  if (main_) return;
  // The script walks upwards and puts each index in front: for the second frame inside the main
  // frame's first one it finds 1, then 0, giving "0/1".
  IsolatedResult path = CallIsolated(frame_, kPathSource, {});
  path_ = path.value.value_or(std::string());
}

cef_impl::Ref<cef_v8context_t> Frame::NewDocument(std::uint64_t parent_id) {
  win32::CheckThread(thread_);
  cef_impl::Ref<cef_v8context_t> previous = std::move(context_);
  // The compiled functions belong to the old document's context and go with it.
  isolated_.Clear();
  parent_id_ = parent_id;
  auto js = glib::Ref<JSCContext>::Adopt(webkit_frame_get_js_context(frame_));
  context_ = cef_impl::Ref<cef_v8context_t>::Adopt((new V8Context(std::move(js), table()))->Leak());
  return previous;
}

cef_page_messages::FrameReport Frame::Report() const {
  cef_page_messages::FrameReport report;
  report.id = id_;
  report.name = name_;
  const char* uri = frame_ != nullptr ? webkit_frame_get_uri(frame_) : nullptr;
  report.url = uri != nullptr ? uri : "";
  report.parent_id = main_ ? 0 : parent_id_;
  report.main = main_;
  return report;
}

cef_impl::Ref<cef_v8context_t> Frame::End() {
  isolated_.Clear();
  return std::move(context_);
}

Frame* LiveFrame(cef_frame_t* frame) {
  Frame* self = Frame::Ours(frame);
  if (self == nullptr || self->webkit() == nullptr) return nullptr;
  return self;
}

}  // namespace cef_page
