/*
 * Points the CEF client table at the code that answers it and ends the client's hold on its
 * adapters. Each getter slot leads to Handler for its table type, which takes adaptersLock_ and
 * returns a new reference or null. The life-span callbacks drive the end: on_before_close empties
 * the slots through ReleaseAdapters, and the destructor does the same for a client that never got
 * that call.
 */
#include "browser/control/client.h"

CEF_ClientClass::CEF_ClientClass() : CEF_HandlerAdapterClass("CEF_CLIENT") {
  cef_client_t& table = Table_T.table;
  table.get_context_menu_handler = &Forward<&CEF_ClientClass::Handler<cef_context_menu_handler_t>>;
  table.get_display_handler = &Forward<&CEF_ClientClass::Handler<cef_display_handler_t>>;
  table.get_download_handler = &Forward<&CEF_ClientClass::Handler<cef_download_handler_t>>;
  table.get_find_handler = &Forward<&CEF_ClientClass::Handler<cef_find_handler_t>>;
  table.get_focus_handler = &Forward<&CEF_ClientClass::Handler<cef_focus_handler_t>>;
  table.get_keyboard_handler = &Forward<&CEF_ClientClass::Handler<cef_keyboard_handler_t>>;
  table.get_life_span_handler = &Forward<&CEF_ClientClass::Handler<cef_life_span_handler_t>>;
  table.get_load_handler = &Forward<&CEF_ClientClass::Handler<cef_load_handler_t>>;
  table.get_request_handler = &Forward<&CEF_ClientClass::Handler<cef_request_handler_t>>;
  // Unlike the getters above, this slot reaches the registered IClientProcessMessageReceived
  // handlers rather than a method of the client.
  Serve<&cef_client_t::on_process_message_received,
        &IClientProcessMessageReceived::OnProcessMessageReceived, FanOutAnswer::kLast,
        "!!on process message received">();
}

CEF_ClientClass::~CEF_ClientClass() {
  Log("start of destruct cef_client");
  // After a normal close this finds empty slots and does nothing; otherwise it also takes this
  // client off the life-span adapter's handlers.
  ReleaseAdapters();
}

// Each Clear holds adaptersLock_ only while it swaps its slot empty, so the reference is dropped
// after the lock is released.
void CEF_ClientClass::ReleaseAdapters() {
  Clear<cef_keyboard_handler_t>();
  Clear<cef_display_handler_t>();
  Clear<cef_load_handler_t>();
  Clear<cef_focus_handler_t>();
  Clear<cef_download_handler_t>();
  Clear<cef_find_handler_t>();
  Clear<cef_context_menu_handler_t>();
  Clear<cef_request_handler_t>();
  Clear<cef_life_span_handler_t>();
}

std::int32_t CEF_ClientClass::on_before_popup(CEF_BrowserClass&, CEF_FrameClass&, int,
                                              const cef_string_t*, const cef_string_t*,
                                              cef_window_open_disposition_t, int,
                                              const cef_popup_features_t*, cef_window_info_t*,
                                              CEF_WrappedClientClass&, cef_browser_settings_t*,
                                              CEF_DictionaryValueClass&, int*) {
  // To CEF, zero means the popup may open.
  return 0;
}

void CEF_ClientClass::on_before_popup_aborted(CEF_BrowserClass&, int) {}

void CEF_ClientClass::on_after_created(CEF_BrowserClass&) {}

std::int32_t CEF_ClientClass::do_close(CEF_BrowserClass& browser) {
  if (browser.Is_Popup() != 0) {
    Log("is popup, allow close");
    return 0;
  }
  Log("do close in client class, returning 1");
  // To CEF, 1 means the program carries on the close itself, while the 0 given for a popup lets
  // CEF's default close proceed.
  return 1;
}

void CEF_ClientClass::on_before_close(CEF_BrowserClass& browser) {
  // A closing popup must leave the adapters in place, because the control's own browser still
  // needs them.
  if (browser.Is_Popup() != 0) {
    Log("handling before close in client class: is popup so no action");
    return;
  }
  Log("handling before close in client class.");
  ReleaseAdapters();
  // Set after the release, so that a thread reading 1 finds the slots already emptied.
  browserClosed_ = 1;
}
