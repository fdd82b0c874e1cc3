/*
 * Follows the documents and frames of one WebKit page and passes what happens in them to the
 * render-process handler and to the view. A cleared window leads through WindowCleared to
 * ShowDocument, which replaces the frame's context, releases the old one and announces the new;
 * Detach ends a frame. Messages from the view enter at Received and go to Act or Deliver, or wait
 * in a queue. Script errors are held until the main loop turns, so that Console can complete them.
 * Handler code runs inside many of these steps, so state is settled before the handler is called
 * or looked up again afterwards.
 */
#include "platform/cef/page/page.h"

#include <cstring>

#include "platform/cef/include/cef_settings.h"
#include "platform/cef/page/current_context.h"
#include "platform/cef/page/extension.h"
#include "platform/cef/page/document_events.h"
#include "platform/cef/page/script_errors.h"
#include "platform/cef/page/v8_exception.h"
#include "platform/cef/page/v8_stack_trace.h"
#include "platform/cef/strings.h"
#include "platform/cef/wire.h"

namespace cef_page {
namespace {

namespace messages = cef_page_messages;

constexpr char kPageKey[] = "orvalt-page";
// Messages that wait for the main frame beyond this many are dropped.
constexpr std::size_t kMaxWaiting = 1000;

// The handler's callbacks take over one reference for each object passed, so arguments go through
// here rather than as a bare table(), which would cost the page a reference it still needs.
template <typename Table>
Table* NewReference(Table* table) {
  return cef_impl::Ref<Table>::Share(table).Release();
}

// Levels without a case of their own, such as log and info, count as INFO.
int LevelOf(WebKitConsoleMessageLevel level) {
  switch (level) {
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_ERROR:
      return LOGSEVERITY_ERROR;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_WARNING:
      return LOGSEVERITY_WARNING;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_DEBUG:
      return LOGSEVERITY_VERBOSE;
    default:
      return LOGSEVERITY_INFO;
  }
}

// A std::string must not be built from a null pointer, so null becomes empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

Page::Page(WebKitWebPage* page, cef_render_process_handler_t* handler)
    : page_(page),
      id_(webkit_web_page_get_id(page)),
      handler_(cef_impl::Ref<cef_render_process_handler_t>::Share(handler)),
      received_(page, "user-message-received", G_CALLBACK(&Page::Received), this),
      console_(page, "console-message-sent", G_CALLBACK(&Page::Console), this) {
  // The table's entries must be filled before Created hands the table to the handler.
  FillEntries();
  const cef_page_messages::ModuleSettings& settings = ModuleSettings();
  if (settings.request_hook) {
    request_hook_ = RequestHook::Start(
        page, std::chrono::milliseconds(settings.request_hook_timeout_ms));
  }
}

void Page::Created(WebKitWebPage* page, cef_render_process_handler_t* handler) {
  auto* self = new Page(page, handler);
  // The page's data holds the creator's reference until WebKit drops the page.
  g_object_set_data_full(G_OBJECT(page), kPageKey, self, &Page::Dropped);
  // Comes after the page's data is set, so that Page::Of already finds the object during the
  // callback.
  handler->on_browser_created(handler, NewReference(self->table()), nullptr);
}

// Accepts null because the delayed callbacks below pass on the result of PageById unchecked.
Page* Page::Of(WebKitWebPage* page) {
  if (page == nullptr) return nullptr;
  return static_cast<Page*>(g_object_get_data(G_OBJECT(page), kPageKey));
}

// Takes the page down in a fixed order: signals and idle sources first, so that nothing calls in
// again, then the frames, whose contexts are still released through the handler, then
// on_browser_destroyed, and the creator's reference last.
void Page::Dropped(gpointer data) {
  auto* self = static_cast<Page*>(data);
  win32::CheckThread(self->thread_);
  // The WebKit page is being finalised: nothing may reach it any more.
  self->page_ = nullptr;
  self->received_.Disconnect();
  self->console_.Disconnect();
  self->request_hook_.reset();
  // The idle sources hold a bare pointer to this object and would run on freed memory if left in
  // place.
  for (guint* source : {&self->waiting_source_, &self->pending_error_source_}) {
    if (*source != 0) g_source_remove(*source);
    *source = 0;
  }
  self->pending_error_.reset();
  self->waiting_.clear();
  while (!self->frames_.empty()) self->Detach(*Frame::Ours(self->frames_.back().get()));
  self->handler_.get()->on_browser_destroyed(self->handler_.get(), NewReference(self->table()));
  // May delete the object, so nothing may use `self` after it. If the handler kept a reference,
  // the object lives on with valid() false.
  self->table()->base.release(&self->table()->base);
}

template <guint Page::*Source, void (Page::*Run)()>
void Page::Later() {
  // A turn is already booked; further requests join it.
  if (this->*Source != 0) return;
  this->*Source = g_idle_add(
      [](gpointer self) -> gboolean {
        auto* page = static_cast<Page*>(self);
        // Cleared before `Run`, so that `Run` can book another turn and ReportPendingError does
        // not remove the source it is running from.
        page->*Source = 0;
        (page->*Run)();
        return G_SOURCE_REMOVE;
      },
      this);
}

// The context is entered for the length of the callback, so the handler can work with script
// values in it at once.
void Page::ContextCall(void (*cef_render_process_handler_t::*member)(
                           cef_render_process_handler_t*, cef_browser_t*, cef_frame_t*,
                           cef_v8context_t*),
                       Frame& frame, cef_v8context_t* context) {
  V8Context* entered = V8Context::Ours(context);
  if (entered == nullptr) return;
  ContextScope scope(*entered);
  cef_render_process_handler_t* h = handler_.get();
  (h->*member)(h, NewReference(table()), NewReference(frame.table()), NewReference(context));
}

void Page::WindowCleared(WebKitFrame* webkit_frame) {
  ShowDocument(webkit_frame, false);
  // The callbacks hold the page's id instead of `this` and look the page up when they run, for it
  // may be gone by then.
  std::uint64_t page_id = id_;
  WatchDocument(webkit_frame,
                {[page_id](WebKitFrame* left) {
                   Page* page = Page::Of(PageById(page_id));
                   Frame* frame = page != nullptr ? page->FindFrame(webkit_frame_get_id(left))
                                                  : nullptr;
                   // A main frame's next document follows at once.
                   if (frame != nullptr && !frame->main()) page->Detach(*frame);
                 },
                 [page_id](WebKitFrame* returned) {
                   if (Page* page = Page::Of(PageById(page_id))) page->ShowDocument(returned, true);
                 }});
}

void Page::ShowDocument(WebKitFrame* webkit_frame, bool returned) {
  win32::CheckThread(thread_);
  std::uint64_t id = webkit_frame_get_id(webkit_frame);
  Frame* frame = FindFrame(id);
  // The same id on another WebKitFrame object counts as a new frame.
  if (frame == nullptr || frame->webkit() != webkit_frame) {
    frames_.push_back(cef_impl::Ref<cef_frame_t>::Adopt((new Frame(*this, webkit_frame))->Leak()));
    frame = Frame::Ours(frames_.back().get());
  }
  // On the first load there is no earlier context and so nothing to leave behind. A returned
  // document is exempt because its children come back before it and would be detached here.
  if (frame->main() && !returned && frame->context() != nullptr) {
    // Collected first, since Detach erases from frames_ and would upset a loop over it.
    std::vector<Frame*> others;
    for (const auto& held : frames_) {
      if (Frame* other = Frame::Ours(held.get()); other != frame) others.push_back(other);
    }
    for (Frame* other : others) Detach(*other);
  }
  frame->ReadFacts();
  cef_impl::Ref<cef_v8context_t> previous = frame->NewDocument(ParentOf(*frame));
  if (previous) {
    // The handler hears of the release while the old context can still be entered; Release comes
    // after that.
    ContextCall(&cef_render_process_handler_t::on_context_released, *frame, previous.get());
    V8Context::Ours(previous.get())->Release();
  }
  // Sent before on_context_created, in which the handler may already send messages from this
  // frame.
  SendToView(messages::kFrameReport, messages::ToVariant(frame->Report()));
  ListenForErrors(*frame->context(), [page_id = id_, frame_id = frame->id()](
                                         const ScriptError& error) {
    if (Page* page = Page::Of(PageById(page_id))) page->ErrorHeard(frame_id, error);
  });
  ContextCall(&cef_render_process_handler_t::on_context_created, *frame,
              frame->context()->table());
  // Documents come back from the page cache children first: their parents are known now.
  for (const auto& held : frames_) {
    Frame* other = LiveFrame(held.get());
    // Frames whose parent is known need no second report, and a main frame has none.
    if (other == nullptr || other->main() || other->parent_id() != 0) continue;
    if (std::uint64_t parent = ParentOf(*other); parent != 0) {
      other->SetParent(parent);
      SendToView(messages::kFrameReport, messages::ToVariant(other->Report()));
    }
  }
  if (frame->main() && !waiting_.empty()) Later<&Page::waiting_source_, &Page::DeliverWaiting>();
}

// A frame that was already detached is no longer in the list, so it is not released or reported
// twice. The loop must end with the Detach, which changes the list.
void Page::FrameGone(Frame& frame) {
  for (const auto& held : frames_) {
    if (held.get() == frame.table()) return Detach(frame);
  }
}

void Page::Detach(Frame& frame) {
  win32::CheckThread(thread_);
  // Erasing the list's reference below could otherwise delete `frame`, whose id is still read for
  // the last message.
  cef_impl::Ref<cef_frame_t> held = cef_impl::Ref<cef_frame_t>::Share(frame.table());
  cef_impl::Ref<cef_v8context_t> last = frame.End();
  if (last) {
    ContextCall(&cef_render_process_handler_t::on_context_released, frame, last.get());
    V8Context::Ours(last.get())->Release();
  }
  // Dropped loops until the list is empty and relies on this removal to finish.
  std::erase_if(frames_, [&](const cef_impl::Ref<cef_frame_t>& f) { return f.get() == held.get(); });
  if (page_ != nullptr) SendToView(messages::kFrameGone, messages::FrameGoneToVariant(frame.id()));
}

Frame* Page::FindFrame(std::uint64_t id) const {
  for (const auto& held : frames_) {
    Frame* frame = LiveFrame(held.get());
    if (frame != nullptr && (id == 0 ? frame->main() : frame->id() == id)) return frame;
  }
  return nullptr;
}

// When several frames share a name, the first in the list is taken.
Frame* Page::FindFrame(std::string_view name) const {
  if (name.empty()) return MainFrame();
  for (const auto& held : frames_) {
    Frame* frame = LiveFrame(held.get());
    if (frame != nullptr && frame->name() == name) return frame;
  }
  return nullptr;
}

// The parent's path is the frame's own without its last part: "0/2/1" is cut at its last slash to
// "0/2". A path without a slash, such as "3", gives the empty path, which stands for the main
// frame.
std::uint64_t Page::ParentOf(const Frame& frame) const {
  if (frame.main()) return 0;
  std::string_view path = frame.path();
  std::size_t cut = path.rfind('/');
  Frame* parent = FindByPath(cut == std::string_view::npos ? "" : path.substr(0, cut));
  return parent != nullptr && parent != &frame ? parent->id() : 0;
}

// The empty path matches the main frame alone, so a subframe whose path is empty is not mistaken
// for it. Frames without a context are passed over.
Frame* Page::FindByPath(std::string_view path) const {
  for (const auto& held : frames_) {
    Frame* frame = LiveFrame(held.get());
    if (frame != nullptr && frame->context() != nullptr && frame->path() == path &&
        (frame->main() == path.empty())) {
      return frame;
    }
  }
  return nullptr;
}

void Page::SendToView(const char* name, glib::Ref<GVariant> parameters) {
  if (page_ == nullptr || !parameters) return;
  // The new user message starts with a floating reference, which the call takes over, so it is not
  // released here. No reply is asked for.
  webkit_web_page_send_message_to_view(page_, webkit_user_message_new(name, parameters.get()),
                                       nullptr, nullptr, nullptr);
}

bool Page::SendProcessMessage(std::uint64_t frame_id,
                              cef_impl::Ref<cef_process_message_t> message) {
  // The content is read before MarkSent makes the message invalid. If this fails or the page is
  // gone, the message is not marked.
  glib::Ref<GVariant> parameters = messages::ToVariant(frame_id, message.get());
  if (!parameters || page_ == nullptr) return false;
  cef_wire::MarkSent(message.get());
  SendToView(messages::kProcessMessage, std::move(parameters));
  return true;
}

// TRUE tells WebKit that the message was handled. It is also the answer for messages that carry a
// known name but cannot be read or delivered; FALSE leaves unknown names to other handlers.
gboolean Page::Received(WebKitWebPage*, WebKitUserMessage* message, gpointer data) {
  auto* self = static_cast<Page*>(data);
  win32::CheckThread(self->thread_);
  const char* name = webkit_user_message_get_name(message);
  if (name != nullptr && std::strcmp(name, messages::kFrameAction) == 0) {
    self->Act(webkit_user_message_get_parameters(message));
    return TRUE;
  }
  if (name == nullptr || std::strcmp(name, messages::kProcessMessage) != 0) return FALSE;
  std::optional<messages::FramedMessage> framed =
      messages::ReadFramedMessage(webkit_user_message_get_parameters(message));
  if (!framed) return TRUE;
  Frame* frame = self->FindFrame(framed->frame_id);
  // A message for a frame without a document is dropped, unless it is addressed to id 0, the main
  // frame, and the queue still has room.
  if (frame != nullptr && frame->context() != nullptr) {
    self->Deliver(*frame, std::move(framed->message));
  } else if (framed->frame_id == 0 && self->waiting_.size() < kMaxWaiting) {
    self->waiting_.push_back(std::move(framed->message));
  }
  return TRUE;
}

// Parameters that cannot be read are ignored. An action for a frame without a document is not
// performed, and a request for text then gets an empty answer; a reply_id of 0 means that no
// answer is expected.
void Page::Act(GVariant* parameters) {
  std::optional<messages::FrameAction> action = messages::ReadFrameAction(parameters);
  if (!action) return;
  Frame* frame = FindFrame(action->frame_id);
  std::optional<std::string> text;
  if (frame != nullptr && frame->context() != nullptr) text = Perform(*frame, *action);
  // A request for text is answered even when the frame went, so its visitor is not kept waiting.
  if (action->reply_id != 0) {
    SendToView(messages::kFrameText,
               messages::ToVariant(messages::FrameText{action->reply_id, text.value_or("")}));
  }
}

void Page::Deliver(Frame& frame, cef_impl::Ref<cef_process_message_t> message) {
  cef_render_process_handler_t* h = handler_.get();
  // The message's reference passes to the handler, which is why this method takes it by value.
  h->on_process_message_received(h, NewReference(table()), NewReference(frame.table()),
                                 PID_BROWSER, message.Release());
}

void Page::DeliverWaiting() {
  while (!waiting_.empty()) {
    // Looked up again for each message, because the handler may have changed the frames during the
    // last one. Messages left over on return stay queued until ShowDocument next books a delivery.
    Frame* main = MainFrame();
    if (main == nullptr || main->context() == nullptr) return;
    cef_impl::Ref<cef_process_message_t> message = std::move(waiting_.front());
    // Removed before delivery, so that the message is not delivered twice if this method is
    // entered again from the handler.
    waiting_.pop_front();
    Deliver(*main, std::move(message));
  }
}

void Page::Console(WebKitWebPage*, WebKitConsoleMessage* message, gpointer data) {
  auto* self = static_cast<Page*>(data);
  win32::CheckThread(self->thread_);
  messages::ConsoleMessage console;
  // The signal does not say which frame wrote the message, so it is put down to the main frame, or
  // to 0 when there is none.
  Frame* main = self->MainFrame();
  console.frame_id = main != nullptr ? main->id() : 0;
  console.level = LevelOf(webkit_console_message_get_level(message));
  console.text = Text(webkit_console_message_get_text(message));
  console.source = Text(webkit_console_message_get_source_id(message));
  console.line = webkit_console_message_get_line(message);
  self->SendToView(messages::kConsoleMessage, messages::ToVariant(console));
  // The console follows the error event with the text the event may not show.
  if (webkit_console_message_get_source(message) == WEBKIT_CONSOLE_MESSAGE_SOURCE_JAVASCRIPT &&
      webkit_console_message_get_level(message) == WEBKIT_CONSOLE_MESSAGE_LEVEL_ERROR &&
      self->pending_error_) {
    // The column stays as the event gave it, since a console message has a line but no column.
    self->pending_error_->error.message = console.text;
    self->pending_error_->error.source = console.source;
    self->pending_error_->error.line = static_cast<int>(console.line);
  }
}

void Page::ErrorHeard(std::uint64_t frame_id, const ScriptError& error) {
  // There is room for one pending error, so an earlier one is reported now rather than
  // overwritten. That also frees the source, and Later can book a fresh turn.
  if (pending_error_) ReportPendingError();
  pending_error_ = PendingError{frame_id, error};
  // The console's message on the same error comes in the same turn of the main loop.
  Later<&Page::pending_error_source_, &Page::ReportPendingError>();
}

void Page::ReportPendingError() {
  // Still booked when ErrorHeard calls directly; already 0 when the idle turn runs this.
  if (pending_error_source_ != 0) g_source_remove(pending_error_source_);
  pending_error_source_ = 0;
  std::optional<PendingError> pending = std::move(pending_error_);
  // Moving from an optional leaves it set, so it needs the reset. Emptying it before the report
  // lets an error raised during the handler's callback become the next pending one.
  pending_error_.reset();
  if (!pending || page_ == nullptr) return;
  // The frame is found by id because it may have gone since the error; the report is then dropped.
  if (Frame* frame = FindFrame(pending->frame_id)) ReportUncaught(*frame, pending->error);
}

// The error event and the console tell the error's text, script and place; the stack is that
// one place.
void Page::ReportUncaught(Frame& frame, const ScriptError& error) {
  V8Context* context = frame.context();
  if (context == nullptr || !context->valid()) return;
  ExceptionFacts facts;
  facts.message = cef_impl::FromUtf8(error.message);
  facts.script_resource_name = cef_impl::FromUtf8(error.source);
  facts.line_number = error.line;
  // Column 5 becomes start column 4, while 0 stays 0 instead of turning negative. The stack frame
  // below keeps the 5.
  facts.start_column = error.column > 0 ? error.column - 1 : 0;
  StackFrameFacts place{facts.script_resource_name, {}, error.line, error.column};
  ContextScope scope(*context);
  cef_render_process_handler_t* h = handler_.get();
  // Leak passes the first reference of the new exception and stack trace to the handler, so they
  // are not wrapped in NewReference like the longer-lived objects.
  h->on_uncaught_exception(h, NewReference(table()), NewReference(frame.table()),
                           NewReference(context->table()), (new V8Exception(facts))->Leak(),
                           (new V8StackTrace({place}))->Leak());
}

}  // namespace cef_page
