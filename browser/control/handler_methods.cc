// The control's handler interfaces for focus, life span, load, display, page messages, visits,
// PDF prints, completions, finds, context menus and keys: each traces, then raises its event
// on the window thread (or answers a fixed value).
#include <string>

#include "browser/control/cef_class_raise.h"
#include "platform/runtime/thread_number.h"

namespace {

// The pointer as a decimal number for the log: 0x1000 reads 4096.
std::string Address(const void* address) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

// Keeps the low 32 bits of the window's result. On 64-bit Windows an LRESULT has 64 bits, so
// 0x100000000 would reach CEF as 0, the same as no answer.
std::int32_t AsAnswer(LRESULT result) { return static_cast<std::int32_t>(result); }

}  // namespace

// Traced only: no event tells the window that the page gives up the focus.
void CEF_Class::on_take_focus(CEF_BrowserClass&, int) { Log("IFocusHandler.On_take_focus"); }

// The window's answer goes back to CEF, where non-zero cancels the focus change and 0 lets it
// happen.
std::int32_t CEF_Class::on_set_focus(CEF_BrowserClass& browser, cef_focus_source_t source) {
  Log("IFocusHandler.on_set_focus");
  return AsAnswer(Raise<CEF_EA_SetFocusEventArgsClass>(kCodeSetFocus, &browser, source));
}

void CEF_Class::on_got_focus(CEF_BrowserClass& browser) {
  Log("IFocusHandler.on_got_focus");
  Raise<CEF_EA_GotFocusEventArgsClass>(kCodeGotFocus, &browser);
}

// Non-zero cancels the popup. The life span adapter asks its handlers until one answers non-zero,
// so a cancel here also keeps the handlers registered later from being asked.
std::int32_t CEF_Class::on_before_popup(
    CEF_BrowserClass& browser, CEF_FrameClass& frame, int popup_id,
    const cef_string_t* target_url, const cef_string_t* target_frame_name,
    cef_window_open_disposition_t target_disposition, int user_gesture,
    const cef_popup_features_t* popupFeatures, cef_window_info_t* windowInfo,
    CEF_WrappedClientClass& client, cef_browser_settings_t* settings,
    CEF_DictionaryValueClass& extra_info, int* no_javascript_access) {
  Log("ILifeSpanHandler.on_before_popup");
  // Everything is passed on as borrowed pointers: the wrappers belong to the adapter's call, and
  // windowInfo, settings and no_javascript_access are CEF's own memory, through which the window
  // can change the popup. None of it may be used after the answer.
  return AsAnswer(Raise<CEF_EA_BeforePopupEventArgsClass>(
      kCodeBeforePopup, &browser, &frame, popup_id, target_url, target_frame_name,
      static_cast<int>(target_disposition), user_gesture, popupFeatures, windowInfo, &client,
      settings, &extra_info, no_javascript_access));
}

// popup_id is the number the same popup had in on_before_popup, so the window can pair the two
// events.
void CEF_Class::on_before_popup_aborted(CEF_BrowserClass& browser, int popup_id) {
  Log("ILifeSpanHandler.on_before_popup_aborted");
  Raise<CEF_EA_BeforePopupAbortedEventArgsClass>(kCodeBeforePopupAborted, &browser, popup_id);
}

// The order matters: the browser is published first, so that code run by the created event can
// already use it, and a close that was waiting comes last, after the window has heard of the
// creation.
void CEF_Class::on_after_created(CEF_BrowserClass& browser) {
  if (Logging()) Log("ILifeSpanHandler.on_after_created " + Address(browser.ObjectAddress));
  const bool popup = browser.Is_Popup() != 0;
  CEF_BrowserClass* none = nullptr;
  // Only a null Browser is replaced, so the first browser that is no popup becomes the control's
  // and a later one changes nothing. The pointer does not own: the wrapper lives in the life span
  // adapter's list, which drops it after on_before_close has run.
  if (!popup) Browser.compare_exchange_strong(none, &browser);
  // Applies to popups as well as to the control's own browser.
  if (DragDropEnabled == 0) _DisableDragDrop(browser);
  Invoke(kCodeBrowserCreated, nullptr);
  // A close that came while the browser was being created closes it now.
  if (!popup && Browser.load() == &browser && _CloseWhenCreated.exchange(0) != 0) {
    // The exchange takes the request, so it is acted on once. A popup fails the test before the
    // exchange is reached and leaves the flag set for the control's own browser.
    Log("closing the browser a close waited for");
    std::unique_ptr<CEF_BrowserHostClass> host = browser.Get_Host();
    // 0 means the close is not forced: the page's beforeunload handler may still run, and the user
    // may keep the page open.
    if (host != nullptr) host->Close_Browser(0);
  }
}

// A popup is answered 0 without asking the window, which lets CEF go on with its usual close. For
// the control's own browser the window decides, and non-zero tells CEF that the application
// handles the close.
std::int32_t CEF_Class::do_close(CEF_BrowserClass& browser) {
  if (Logging()) Log("ILifeSpanHandler.do_close " + Address(browser.ObjectAddress));
  if (browser.Is_Popup() != 0) {
    Log("closed popup");
    return 0;
  }
  // Starts as 0, so CEF carries on with the close unless the event sets another answer.
  LRESULT answer = 0;
  Invoke(kCodeDoClose, nullptr, answer);
  return AsAnswer(answer);
}

void CEF_Class::on_before_close(CEF_BrowserClass& browser) {
  const int popup = browser.Is_Popup();
  if (Logging()) {
    Log("Handling ILifeSpanHandler.on_before_close in cef_class " +
        Address(browser.ObjectAddress) + " " + std::to_string(runtime::ThreadNumber()) +
        " is popup: " + std::to_string(popup));
  }
  // A closing popup must not clear the state below, which belongs to the control's own browser.
  if (popup != 0) return;
  CreatedBrowser = 0;
  // Cleared before the event is raised, so commands the window gives while handling it find no
  // browser and report −21 instead of using one that is going away. It also happens before the
  // adapter drops its list entry, so the pointer does not outlive that entry.
  Browser = nullptr;
  Invoke(kCodeBeforeClose, nullptr);
}

// For a popup nothing is raised, as in on_before_close.
void CEF_Class::on_close_cancelled(CEF_BrowserClass& browser) {
  Log("ILifeSpanHandler.on_close_cancelled");
  if (browser.Is_Popup() == 0) Invoke(kCodeCloseCancelled, nullptr);
}

// canGoBack and canGoForward only inform the window. Back and Forward do not rely on them but ask
// the browser again.
void CEF_Class::on_loading_state_change(CEF_BrowserClass& browser, int isLoading, int canGoBack,
                                        int canGoForward) {
  Log("Iloadhandler.on loading state_change");
  Raise<CEF_EA_LoadingStateChangeEventArgsClass>(kCodeLoadingStateChange, &browser, isLoading,
                                                 canGoBack, canGoForward);
}

// No event is raised here; the window can tell that loading began from on_loading_state_change
// with isLoading set.
void CEF_Class::on_load_start(CEF_BrowserClass&, CEF_FrameClass&, cef_transition_type_t) {
  Log("ILoadhandler.on_load_start");
}

// CEF calls this per frame, so a page with two inner frames can raise the event three times; the
// frame argument tells them apart.
void CEF_Class::on_load_end(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                            int httpStatusCode) {
  Log("ILoadhandler.on_load_end");
  Raise<CEF_EA_LoadEndEventArgsClass>(kCodeLoadEnd, &browser, &frame, httpStatusCode);
}

void CEF_Class::on_load_error(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                              cef_errorcode_t errorCode, const cef_string_t* errorText,
                              const cef_string_t* failedUrl) {
  Log("ILoadhandler.on_load_error");
  // The enum travels as a plain int. CEF's network errors are negative, for example −3 for an
  // aborted load.
  Raise<CEF_EA_LoadErrorEventArgsClass>(kCodeLoadError, &browser, &frame,
                                        static_cast<int>(errorCode), errorText, failedUrl);
}

// The frame goes along so that the window can tell the page's own address from that of an inner
// frame.
void CEF_Class::on_address_change(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                  const cef_string_t* url) {
  Log("IDisplayHandler.on_address_change");
  Raise<CEF_EA_AddressChangeEventArgsClass>(kCodeAddressChange, &browser, &frame, url);
}

void CEF_Class::on_title_change(CEF_BrowserClass& browser, const cef_string_t* title) {
  // Logging() is tested first wherever the line has to be put together, so that no strings are
  // built while logging is off.
  if (Logging()) Log("IDisplayHandler.on_title_change " + std::to_string(runtime::ThreadNumber()));
  Raise<CEF_EA_TitleChangeEventArgsClass>(kCodeTitleChange, &browser, title);
}

void CEF_Class::on_favicon_urlchange(CEF_BrowserClass&, cef_string_list_t) {
  Log("IDisplayHandler.on_favicon_urlchange");
}

void CEF_Class::on_fullscreen_mode_change(CEF_BrowserClass&, int) {
  Log("IDisplayHandler.on_fullscreen_mode_change");
}

// 0 leaves the tooltip to CEF, with its text unchanged.
std::int32_t CEF_Class::on_tooltip(CEF_BrowserClass&, cef_string_t*) {
  Log("IDisplayHandler.on_tooltip");
  return 0;
}

void CEF_Class::on_status_message(CEF_BrowserClass& browser, const cef_string_t* value) {
  Log("IDisplayHandler.on_status_message");
  Raise<CEF_EA_StatusMessageEventArgsClass>(kCodeStatusMessage, &browser, value);
}

// Non-zero keeps CEF from writing the message to its own console output.
std::int32_t CEF_Class::on_console_message(CEF_BrowserClass& browser, cef_log_severity_t level,
                                           const cef_string_t* message,
                                           const cef_string_t* source, int line) {
  Log("IDisplayHandler.on_console_message");
  return AsAnswer(Raise<CEF_EA_ConsoleMessageEventArgsClass>(
      kCodeConsoleMessage, &browser, static_cast<int>(level), message, source, line));
}

std::int32_t CEF_Class::on_auto_resize(CEF_BrowserClass&, const cef_size_t*) {
  Log("IDisplayHandler.on_auto_resize");
  return 0;
}

void CEF_Class::on_loading_progress_change(CEF_BrowserClass&, double) {
  Log("IDisplayHandler.on_loading_progress_change");
}

// 0 leaves setting the cursor to CEF.
std::int32_t CEF_Class::on_cursor_change(CEF_BrowserClass&, cef_cursor_handle_t,
                                         cef_cursor_type_t, const cef_cursor_info_t*) {
  Log("IDisplayHandler.on_cursor_change");
  return 0;
}

void CEF_Class::on_media_access_change(CEF_BrowserClass&, int, int) {
  Log("IDisplayhandler.on_media_access_change");
}

void CEF_Class::OnVisit(CEF_StringVisitorClass& visitor) {
  Log("CEF class: IStringVisitor.OnVisit");
  // The unique_ptr frees the arguments if Init throws. Once they are released into Invoke, nothing
  // here frees them.
  auto arguments = std::make_unique<CEF_EA_VisitEventArgsClass>();
  arguments->Init(visitor);
  // The creator's reference; CEF's keeps the visitor until the visit returns.
  visitor.release();
  Invoke(kCodeVisit, arguments.release());
}

std::int32_t CEF_Class::OnProcessMessageReceived(CEF_BrowserClass&, CEF_FrameClass& frame,
                                                 cef_process_id_t,
                                                 CEF_ProcessMessageClass& message) {
  // Tested before anything else is read from the message. The answer 0 tells CEF that the message
  // was not handled.
  if (message.is_valid() == 0) {
    Log("Message not valid");
    return 0;
  }
  if (Logging()) {
    Log("!!Message received: " + message.get_name() +
        " RO: " + std::to_string(message.is_read_only()));
  }
  // No event is raised here: the engine gets the message with the frame it came from, and its
  // answer becomes CEF's.
  return IPCMessageEngine->HandleReceivedMessage(&frame, message);
}

void CEF_Class::domcallback(CEF_DomResponseClass& reply) {
  Log("IDomCallbackHandler.domcallback");
  Raise<CEF_EA_DomCallbackEventArgsClass>(kCodeDomCallback, &reply);
}

void CEF_Class::ScriptCallback(CEF_ScriptResponseClass& reply) {
  Log("Script callback received");
  Raise<CEF_EA_ScriptCallbackEventArgsClass>(kCodeScriptCallback, &reply);
}

std::int32_t CEF_Class::GXQuery(CEF_GXQueryClass& query) {
  Log("GX Query received");
  // The event's result is dropped; the caller gets 0 whatever the window answered.
  Raise<CEF_EA_GXQueryEventArgsClass>(kCodeGXQuery, &query);
  return 0;
}

void CEF_Class::on_pdf_print_finished(std::int32_t callbackId, Corvex& path, std::int32_t ok) {
  Log("PDF Print finished received");
  Raise<CEF_EA_PDFPrintFinishedEventArgsClass>(kCodePDFPrintFinished, callbackId, path, ok);
}

// One event serves all completions, so callbackId is the only thing that tells the window which
// one is done.
void CEF_Class::on_complete(std::int32_t callbackId) {
  if (Logging()) Log("completed: " + std::to_string(callbackId));
  Raise<CEF_EA_CompletedCallbackEventArgsClass>(kCodeCompleted, callbackId);
}

// CEF may report one search in several calls, so count can still change until finalUpdate is
// non-zero. The third of twelve matches comes as activeMatchOrdinal 3 and count 12.
void CEF_Class::on_find_result(CEF_BrowserClass& browser, int identifier, int count,
                               const cef_rect_t* selectionRect, int activeMatchOrdinal,
                               int finalUpdate) {
  Log("IFindHandler.on_find_result");
  Raise<CEF_EA_FindResultEventArgsClass>(kCodeFindResult, &browser, identifier, count,
                                         selectionRect, activeMatchOrdinal, finalUpdate);
}

void CEF_Class::on_before_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                       cef_context_menu_params_t* params,
                                       CEF_MenuModelClass& model) {
  // Kept here: the menu is changed after the event, on this thread.
  CEF_EA_BeforeContextMenuEventArgsClass arguments;
  arguments.Init(&browser, &frame, params, &model);
  // The event gets the address of a local, so it must be done with the arguments when Invoke
  // returns.
  Invoke(kCodeBeforeContextMenu, &arguments);
  // Runs after the event because the window's choice is known only then. A failure is logged and
  // the call ends normally.
  if (arguments._PreventContextMenuIfNeeded() == 0) Log("Failed to prevent context menu");
}

// Non-zero tells CEF that the application shows its own menu and will finish through the callback;
// 0 lets CEF show its menu.
std::int32_t CEF_Class::run_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                         cef_context_menu_params_t* params,
                                         CEF_MenuModelClass& model,
                                         cef_run_context_menu_callback_t* callback) {
  return AsAnswer(Raise<CEF_EA_RunContextMenuEventArgsClass>(kCodeRunContextMenu, &browser,
                                                             &frame, params, &model, callback));
}

// 0 leaves the chosen command to CEF's default handling.
std::int32_t CEF_Class::on_context_menu_command(CEF_BrowserClass&, CEF_FrameClass&,
                                                cef_context_menu_params_t*, int,
                                                cef_event_flags_t) {
  return 0;
}

void CEF_Class::on_context_menu_dismissed(CEF_BrowserClass&, CEF_FrameClass&) {}

// The keyboard adapter serves this with kLast: if this handler answers 1 and one registered after
// it answers 0, CEF gets 0.
std::int32_t CEF_Class::on_pre_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                         cef_event_handle_t os_event,
                                         int* is_keyboard_shortcut) {
  return AsAnswer(Raise<CEF_EA_PreKeyEventArgsClass>(kCodePreKeyEvent, &browser, event, os_event,
                                                     is_keyboard_shortcut));
}

// Comes after the page had its chance at the key. The adapter's kLast rule holds here too.
std::int32_t CEF_Class::on_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                     cef_event_handle_t os_event) {
  return AsAnswer(Raise<CEF_EA_KeyEventArgsClass>(kCodeKeyEvent, &browser, event, os_event));
}
