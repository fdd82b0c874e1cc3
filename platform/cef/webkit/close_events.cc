// WebKit's side of the close handshake: the page's own close (window.close() or an agreed
// try-close) and its before-unload question, which the user answers in a message box.
#include <memory>
#include <string>

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/glib/ref.h"
#include "platform/gui/gui_thread.h"
#include "platform/runtime/message_box.h"

// WebKit's script dialogs are counted boxed values.
template <>
struct glib::RefTraits<WebKitScriptDialog> {
  static void AddRef(WebKitScriptDialog* dialog) { webkit_script_dialog_ref(dialog); }
  static void Unref(WebKitScriptDialog* dialog) { webkit_script_dialog_unref(dialog); }
  static void TakeFloating(WebKitScriptDialog*) {}
  static void Sink(WebKitScriptDialog* dialog) { webkit_script_dialog_ref(dialog); }
};

namespace cef_webkit {
namespace {

using DialogRef = glib::Ref<WebKitScriptDialog>;

constexpr char kLeaveCaption[] = "Leave page?";
constexpr char kLeaveText[] = "This page asks you to confirm that you want to leave.";

// Runs after the signal, so the view is never destroyed inside its own emission.
void PostToView(int browser, void (BrowserView::*step)()) {
  gui::PostToGuiThread([browser, step] {
    if (BrowserView* view = FindView(browser)) (view->*step)();
  });
}

void Closed(WebKitWebView*, gpointer data) {
  PostToView(ViewOf(data).identifier(), &BrowserView::PageClosed);
}

// A leave goes on at once: after an earlier stay WebKit may not emit its close again.
void AnswerBeforeUnload(const DialogRef& dialog, int browser, bool leave) {
  webkit_script_dialog_confirm_set_confirmed(dialog.get(), leave);
  webkit_script_dialog_close(dialog.get());
  PostToView(browser, leave ? &BrowserView::PageChoseToLeave : &BrowserView::PageStayed);
}

// The before-unload question is asked off the GUI thread (a message box is modal for its
// thread) and answered back on it; other dialogs are WebKit's own.
gboolean ScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    return FALSE;
  }
  const int browser = ViewOf(data).identifier();
  // Kept until it is answered (on the GUI thread: the work hands it back there).
  auto kept = std::make_shared<DialogRef>(DialogRef::Share(dialog));
  bool asked = PostWork(TID_FILE_USER_VISIBLE, [kept, browser]() mutable {
    unsigned answer = runtime::Message({.text = kLeaveText,
                                        .caption = kLeaveCaption,
                                        .icon = runtime::MessageIcon::Question,
                                        .buttons = runtime::kButtonYes | runtime::kButtonNo,
                                        .default_button = runtime::kButtonYes});
    const bool leave = answer != runtime::kButtonNo;
    gui::PostToGuiThread([kept = std::move(kept), browser, leave] {
      AnswerBeforeUnload(*kept, browser, leave);
    });
  });
  if (!asked) AnswerBeforeUnload(*kept, browser, true);
  return TRUE;
}

}  // namespace

void ConnectCloseEvents(BrowserView& view) {
  view.Connect("close", G_CALLBACK(&Closed));
  view.Connect("script-dialog", G_CALLBACK(&ScriptDialog));
}

}  // namespace cef_webkit
