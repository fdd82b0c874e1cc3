// CEF_ClientClass: the client a browser control hands CEF with its browser. CEF asks it for a
// handler table on each use; it answers with the adapters it holds (one reference each, released
// when the control's own browser closes, or when the client goes) and passes the page process's
// messages to every registered IClientProcessMessageReceived. It is the life-span adapter's
// second handler, so that it lets its adapters go when the control's own browser (not a popup)
// closes; from then on every handler request is answered with null and BrowserClosed() is 1.
//
// Getters and process messages come on CEF's threads, the close on CEF's UI thread; Set and
// Clear may be called from any thread (the control sets the adapters before its browser exists).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <utility>

#include "browser/control/context_menu_handler.h"
#include "browser/control/display_handler.h"
#include "browser/control/download_handler.h"
#include "browser/control/find_handler.h"
#include "browser/control/focus_handler.h"
#include "browser/control/handler_adapter.h"
#include "browser/control/keyboard_handler.h"
#include "browser/control/life_span_handler.h"
#include "browser/control/load_handler.h"
#include "browser/control/request_handler.h"
#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "browser/core/process_message.h"
#include "platform/cef/include/cef_client.h"

class IClientProcessMessageReceived {
 public:
  virtual ~IClientProcessMessageReceived() = default;
  // Non-zero: the message was handled.
  virtual std::int32_t OnProcessMessageReceived(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                                cef_process_id_t source_process,
                                                CEF_ProcessMessageClass& message) = 0;
};

class CEF_ClientClass
    : public CEF_HandlerAdapterClass<CEF_ClientClass, cef_client_t, IClientProcessMessageReceived>,
      public ILifeSpanHandler {
 public:
  CEF_ClientClass();
  // Leaves the life-span adapter and lets every adapter still held go.
  ~CEF_ClientClass() override;

  // Holds one reference to the adapter (one of each kind), which CEF gets from then on. The
  // life-span adapter gets the client as a handler first.
  template <typename Adapter>
  void Set(Adapter& adapter) {
    if constexpr (std::is_same_v<Adapter, CEF_LifeSpanHandlerClass>) adapter.AddHandler(this);
    Hold(adapter.NewReference());
  }
  // Lets the adapter of that table go, if one is held; the life-span adapter loses the client as
  // a handler first.
  template <typename Table>
  void Clear() {
    CefRef<Table> dropped;
    {
      std::scoped_lock lock(adaptersLock_);
      std::swap(std::get<CefRef<Table>>(adapters_), dropped);
    }
    if constexpr (std::is_same_v<Table, cef_life_span_handler_t>) {
      if (dropped) CEF_LifeSpanHandlerClass::ToClassRef(dropped.get())->RemoveHandler(this);
    }
  }
  // 1 once the control's own browser has closed and the adapters were let go.
  std::uint8_t BrowserClosed() const { return browserClosed_.load(); }

  // ILifeSpanHandler: the control's own browser closing lets every adapter go.
  std::int32_t on_before_popup(CEF_BrowserClass& browser, CEF_FrameClass& frame, int popup_id,
                               const cef_string_t* target_url,
                               const cef_string_t* target_frame_name,
                               cef_window_open_disposition_t target_disposition, int user_gesture,
                               const cef_popup_features_t* popupFeatures,
                               cef_window_info_t* windowInfo, CEF_WrappedClientClass& client,
                               cef_browser_settings_t* settings,
                               CEF_DictionaryValueClass& extra_info,
                               int* no_javascript_access) override;
  void on_before_popup_aborted(CEF_BrowserClass& browser, int popup_id) override;
  void on_after_created(CEF_BrowserClass& browser) override;
  // 1 for the control's own browser, 0 for a popup.
  std::int32_t do_close(CEF_BrowserClass& browser) override;
  void on_before_close(CEF_BrowserClass& browser) override;

 private:
  template <typename Table>
  void Hold(CefRef<Table> adapter) {
    std::scoped_lock lock(adaptersLock_);
    std::swap(std::get<CefRef<Table>>(adapters_), adapter);
  }
  // The held adapter of that table with one reference for CEF, or null.
  template <typename Table>
  Table* Handler() {
    std::scoped_lock lock(adaptersLock_);
    return std::get<CefRef<Table>>(adapters_).NewReference();
  }
  // In the order they are let go: the life-span adapter last.
  void ReleaseAdapters();

  std::mutex adaptersLock_;
  std::tuple<CefRef<cef_keyboard_handler_t>, CefRef<cef_display_handler_t>,
             CefRef<cef_load_handler_t>, CefRef<cef_focus_handler_t>,
             CefRef<cef_download_handler_t>, CefRef<cef_find_handler_t>,
             CefRef<cef_context_menu_handler_t>, CefRef<cef_request_handler_t>,
             CefRef<cef_life_span_handler_t>>
      adapters_;
  std::atomic<std::uint8_t> browserClosed_{0};
};
