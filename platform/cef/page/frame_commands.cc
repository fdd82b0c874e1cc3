// The members of the page side's cef_frame_t. Editing commands, addresses and the page's text
// are worked in the isolated world, with every value passed as an argument; scripts given by the
// caller run in the frame's main world.
#include <string>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_dom.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/page/frame.h"
#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/page.h"
#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_page {

// The functions behind the table's members. They are declared from the same member list that
// FillEntries fills the table from, so the two stay in step.
struct FrameEntries {
  CEF_DECLARE_ENTRIES(_cef_frame_t, CEF_FRAME_MEMBERS)
};

namespace {

using Entries = FrameEntries;

// Each source is an expression that evaluates to one function. The frame keeps compiled functions
// by their source text, so a fixed text is compiled once per document and then reused.
constexpr char kEditSource[] = "(function (command) { document.execCommand(command); })";
constexpr char kLoadSource[] = "(function (url) { window.location.href = url; })";
// Results come back as text, so the answer is '1' or an empty string, and is_focused compares with
// "1".
constexpr char kFocusedSource[] = "(function () { return document.hasFocus() ? '1' : ''; })";
// outerHTML of the root element leaves the doctype out, so it is serialized on its own and put on
// a line before the root. A document without a root gives an empty text.
constexpr char kSourceSource[] = R"JS((function () {
  const doctype = document.doctype ? new XMLSerializer().serializeToString(document.doctype) : '';
  const root = document.documentElement ? document.documentElement.outerHTML : '';
  return doctype ? doctype + '\n' + root : root;
}))JS";
constexpr char kTextSource[] =
    "(function () { return document.body ? document.body.innerText : ''; })";

// The result is dropped: a script error or a frame that is gone passes silently.
void Edit(cef_frame_t* self, const char* command) {
  const std::string args[] = {command};
  CallIsolated(self, kEditSource, args);
}

// Owns the visitor's reference and the text until the idle source is destroyed.
struct Visit {
  cef_impl::Ref<cef_string_visitor_t> visitor;
  std::u16string text;
};

// The visitor is visited once, from the main loop, then released.
void VisitLater(cef_string_visitor_t* visitor, std::u16string text) {
  // Adopt takes over the reference that came with the argument.
  auto* visit = new Visit{cef_impl::Ref<cef_string_visitor_t>::Adopt(visitor), std::move(text)};
  if (!visit->visitor) {
    delete visit;
    return;
  }
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* v = static_cast<Visit*>(data);
        // Points into the text held by the Visit and has no destructor, so it is good only during
        // the visit.
        cef_string_t string{v->text.data(), v->text.size(), nullptr};
        v->visitor.get()->visit(v->visitor.get(), &string);
        return G_SOURCE_REMOVE;
      },
      visit, [](gpointer data) { delete static_cast<Visit*>(data); });
}

// Lends the text without copying, so `text` must outlive the record. The cast is there because the
// record's pointer is not const.
cef_string_t Borrowed(const std::u16string& text) {
  return {const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

// A script error, a frame that is gone and a null result all read as an empty string.
std::string Read(cef_frame_t* self, const char* source) {
  return CallIsolated(self, source, {}).value.value_or(std::string());
}

void VisitWith(cef_frame_t* self, const char* source, cef_string_visitor_t* visitor) {
  // The text is read now and only the visit waits, so the visitor gets the page as it was at the
  // call. With the frame gone it is still visited, with an empty text.
  VisitLater(visitor, cef_impl::FromUtf8(Read(self, source)));
}

}  // namespace

int Entries::is_valid(cef_frame_t* self) { return LiveFrame(self) != nullptr; }
void Entries::undo(cef_frame_t* self) { Edit(self, "undo"); }
void Entries::redo(cef_frame_t* self) { Edit(self, "redo"); }
void Entries::cut(cef_frame_t* self) { Edit(self, "cut"); }
void Entries::copy(cef_frame_t* self) { Edit(self, "copy"); }
void Entries::paste(cef_frame_t* self) { Edit(self, "paste"); }
void Entries::paste_and_match_style(cef_frame_t* self) { Edit(self, "pasteAndMatchStyle"); }
void Entries::del(cef_frame_t* self) { Edit(self, "delete"); }
void Entries::select_all(cef_frame_t* self) { Edit(self, "selectAll"); }
// WebKit has no source view.
void Entries::view_source(cef_frame_t*) {}

void Entries::get_source(cef_frame_t* self, cef_string_visitor_t* visitor) {
  VisitWith(self, kSourceSource, visitor);
}

void Entries::get_text(cef_frame_t* self, cef_string_visitor_t* visitor) {
  VisitWith(self, kTextSource, visitor);
}

// A page can only navigate to an address: the request's method and body stay behind.
void Entries::load_request(cef_frame_t* self, cef_request_t* request) {
  // Takes over the argument's reference, which is then released on each way out.
  auto held = cef_impl::Ref<cef_request_t>::Adopt(request);
  if (!held) return;
  cef_string_userfree_t url = held.get()->get_url(held.get());
  // load_url makes its own UTF-8 copy, so the string can be freed right after it.
  load_url(self, url);
  cef_string_userfree_utf16_free(url);
}

void Entries::load_url(cef_frame_t* self, const cef_string_t* url) {
  const std::string args[] = {cef_impl::ToUtf8(cef_impl::View(url))};
  // An empty address is ignored, because assigning it to location.href would resolve to the
  // document's base address and navigate there.
  if (!args[0].empty()) CallIsolated(self, kLoadSource, args);
}

void Entries::execute_java_script(cef_frame_t* self, const cef_string_t* code,
                                  const cef_string_t* script_url, int start_line) {
  Frame* frame = LiveFrame(self);
  V8Context* context = frame != nullptr ? frame->context() : nullptr;
  // A context may still be held here when it is no longer valid, so both are checked before the
  // code runs.
  if (context == nullptr || !context->valid()) return;
  Evaluate(*context, cef_impl::View(code), cef_impl::View(script_url), start_line, nullptr,
           nullptr);
}

int Entries::is_main(cef_frame_t* self) {
  // Ours and not LiveFrame: the answer was copied when the Frame was made, so it stays available
  // after WebKit dropped the frame. The name, the identifier and the browser are answered in the
  // same way.
  Frame* frame = Frame::Ours(self);
  return frame != nullptr && frame->main();
}

int Entries::is_focused(cef_frame_t* self) {
  return CallIsolated(self, kFocusedSource, {}).value.value_or(std::string()) == "1";
}

cef_string_userfree_t Entries::get_name(cef_frame_t* self) {
  Frame* frame = Frame::Ours(self);
  return frame != nullptr ? cef_impl::NewUserFree(cef_impl::FromUtf8(frame->name())) : nullptr;
}

cef_string_userfree_t Entries::get_identifier(cef_frame_t* self) {
  Frame* frame = Frame::Ours(self);
  if (frame == nullptr) return nullptr;
  // The id as decimal text: 42 gives "42".
  return cef_impl::NewUserFree(cef_impl::FromUtf8(std::to_string(frame->id())));
}

cef_frame_t* Entries::get_parent(cef_frame_t* self) {
  Frame* frame = LiveFrame(self);
  // A parent id of 0 means that no parent is known.
  if (frame == nullptr || frame->main() || frame->parent_id() == 0) return nullptr;
  Frame* parent = frame->page().FindFrame(frame->parent_id());
  // The caller gets a reference of its own. The id may name a frame the Page no longer finds,
  // which answers nullptr.
  return parent != nullptr ? cef_impl::Ref<cef_frame_t>::Share(parent->table()).Release() : nullptr;
}

cef_string_userfree_t Entries::get_url(cef_frame_t* self) {
  Frame* frame = LiveFrame(self);
  // Asked of WebKit at each call, so it follows address changes inside a document; the borrowed
  // text is copied before it is returned.
  const char* uri = frame != nullptr ? webkit_frame_get_uri(frame->webkit()) : nullptr;
  return uri != nullptr ? cef_impl::NewUserFree(cef_impl::FromUtf8(uri)) : nullptr;
}

cef_browser_t* Entries::get_browser(cef_frame_t* self) {
  Frame* frame = Frame::Ours(self);
  return frame != nullptr ? cef_impl::Ref<cef_browser_t>::Share(frame->page().table()).Release()
                          : nullptr;
}

cef_v8context_t* Entries::get_v8_context(cef_frame_t* self) {
  Frame* frame = LiveFrame(self);
  V8Context* context = frame != nullptr ? frame->context() : nullptr;
  return context != nullptr ? cef_impl::Ref<cef_v8context_t>::Share(context->table()).Release()
                            : nullptr;
}

// This layer offers no DOM nodes: the visitor is given back unvisited.
void Entries::visit_dom(cef_frame_t*, cef_domvisitor_t* visitor) {
  if (visitor != nullptr) {
    // The reference counting members come first in each such table, which is what makes this cast
    // work.
    auto* base = reinterpret_cast<cef_base_ref_counted_t*>(visitor);
    base->release(base);
  }
}

// Requests of their own are made on the browser side.
cef_urlrequest_t* Entries::create_urlrequest(cef_frame_t*, cef_request_t* request,
                                             cef_urlrequest_client_t* client) {
  // The temporary takes over the request's reference and releases it at once; the client's is
  // released by hand below.
  cef_impl::Ref<cef_request_t>::Adopt(request);
  if (client != nullptr) {
    auto* base = reinterpret_cast<cef_base_ref_counted_t*>(client);
    base->release(base);
  }
  return nullptr;
}

void Entries::send_process_message(cef_frame_t* self, cef_process_id_t target_process,
                                   cef_process_message_t* message) {
  // Taken over before the checks, so the message is released even when it is not sent.
  auto held = cef_impl::Ref<cef_process_message_t>::Adopt(message);
  Frame* frame = LiveFrame(self);
  if (frame == nullptr || target_process != PID_BROWSER) return;
  frame->page().SendProcessMessage(frame->id(), std::move(held));
}

std::optional<std::string> Perform(Frame& frame, const cef_page_messages::FrameAction& action) {
  using cef_page_messages::FrameCommand;
  using Member = void (*)(cef_frame_t*);
  // Indexed by the command's own number, so the order must match FrameCommand, whose editing
  // commands have to run from 0 (undo) to 7 (select_all).
  static constexpr Member kEdits[] = {
      &Entries::undo, &Entries::redo,  &Entries::cut, &Entries::copy, &Entries::paste,
      &Entries::paste_and_match_style, &Entries::del, &Entries::select_all,
  };
  cef_frame_t* self = frame.table();
  switch (action.command) {
    case FrameCommand::kLoadUrl: {
      const std::u16string url = cef_impl::FromUtf8(action.text);
      // Points into `url`, which stays in place until load_url returns.
      cef_string_t arg = Borrowed(url);
      Entries::load_url(self, &arg);
      return std::nullopt;
    }
    case FrameCommand::kExecuteScript: {
      const std::u16string code = cef_impl::FromUtf8(action.text);
      const std::u16string script_url = cef_impl::FromUtf8(action.script_url);
      cef_string_t code_arg = Borrowed(code);
      cef_string_t url_arg = Borrowed(script_url);
      Entries::execute_java_script(self, &code_arg, &url_arg, 1);
      return std::nullopt;
    }
    case FrameCommand::kGetSource:
      // Answered directly as the return value, so no visitor and no wait for the main loop are
      // needed.
      return Read(self, kSourceSource);
    case FrameCommand::kGetText:
      return Read(self, kTextSource);
    // What reaches this is looked up in kEdits, so a command that is not an edit needs a case of
    // its own above.
    default:
      kEdits[static_cast<std::size_t>(action.command)](self);
      return std::nullopt;
  }
}

void Frame::FillEntries() {
  CEF_FILL_TABLE(*table(), FrameEntries, _cef_frame_t, CEF_FRAME_MEMBERS);
}

}  // namespace cef_page
