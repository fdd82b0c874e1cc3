// ILifeSpanHandler and its adapter CEF_LifeSpanHandlerClass: popups before they open, browsers
// created, the close handshake and each browser's end. The adapter keeps every browser CEF
// created through its client (popups too) until CEF reports its close, and routes the close calls
// only for those. Once a handler has been removed the adapter is closing: the control's own
// browser then answers do_close with 1 at once (the window closes it), its popups as usual.
//
// Life-span calls come on CEF's UI thread. The browser list is locked, but no lock is held while
// handlers run, so a handler may wait for a window thread that is removing handlers meanwhile.
//
// on_before_popup: the references at `*client` and `*extra_info` stay the caller's, who takes
// back whatever is there after the call. The adapter never replaces either object; the wrappers
// its handlers get hold references of their own for the call.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "browser/control/handler_adapter.h"
#include "browser/control/wrapped_client.h"
#include "browser/core/browser.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/frame.h"
#include "platform/cef/include/cef_life_span_handler.h"

class ILifeSpanHandler {
 public:
  virtual ~ILifeSpanHandler() = default;
  // Non-zero cancels the popup (the first such handler ends the call).
  virtual std::int32_t on_before_popup(
      CEF_BrowserClass& browser, CEF_FrameClass& frame, int popup_id,
      const cef_string_t* target_url, const cef_string_t* target_frame_name,
      cef_window_open_disposition_t target_disposition, int user_gesture,
      const cef_popup_features_t* popupFeatures, cef_window_info_t* windowInfo,
      CEF_WrappedClientClass& client, cef_browser_settings_t* settings,
      CEF_DictionaryValueClass& extra_info, int* no_javascript_access) = 0;
  virtual void on_before_popup_aborted(CEF_BrowserClass& browser, int popup_id) = 0;
  // `browser` is the adapter's own wrapper, valid until on_before_close for it has returned.
  virtual void on_after_created(CEF_BrowserClass& browser) = 0;
  // Non-zero: the program closes the browser's window (the first such handler ends the call).
  virtual std::int32_t do_close(CEF_BrowserClass& browser) = 0;
  virtual void on_before_close(CEF_BrowserClass& browser) = 0;
  // The page stayed when it was asked to close; the close asked for is over.
  virtual void on_close_cancelled(CEF_BrowserClass&) {}
};

class CEF_LifeSpanHandlerClass
    : public CEF_HandlerAdapterClass<CEF_LifeSpanHandlerClass, cef_life_span_handler_t,
                                     ILifeSpanHandler> {
 public:
  CEF_LifeSpanHandlerClass();
  ~CEF_LifeSpanHandlerClass() override;

  // Marks the adapter closing, then removes every record of the handler.
  void RemoveHandler(ILifeSpanHandler* handler);
  std::uint8_t GetIsClosing() const { return IsClosing.load(); }
  // Releases every browser still listed.
  void FreeBrowsers();
  // The number of browsers listed.
  std::size_t BrowserCount();

  std::int32_t on_before_popup(cef_browser_t* browser, cef_frame_t* frame, int popup_id,
                               const cef_string_t* target_url,
                               const cef_string_t* target_frame_name,
                               cef_window_open_disposition_t target_disposition,
                               int user_gesture, const cef_popup_features_t* popupFeatures,
                               cef_window_info_t* windowInfo, cef_client_t** client,
                               cef_browser_settings_t* settings,
                               cef_dictionary_value_t** extra_info, int* no_javascript_access);
  void on_before_popup_aborted(cef_browser_t* browser, int popup_id);
  void on_after_created(cef_browser_t* browser);
  void on_close_cancelled(cef_browser_t* browser);
  std::int32_t do_close(cef_browser_t* browser);
  void on_before_close(cef_browser_t* browser);

 private:
  struct Listed {
    int identifier;
    std::shared_ptr<CEF_BrowserClass> browser;
  };
  // The listed wrapper of the browser CEF passed (whose reference the call releases), or none.
  std::shared_ptr<CEF_BrowserClass> Find(CEF_BrowserClass& passed);
  // Whether do_close answers 1 without asking: the own browser of a closing control.
  bool ClosesItself(CEF_BrowserClass& listed);

  std::vector<Listed> Browsers;  // under SyncRoot, in creation order
  std::atomic<std::uint8_t> IsClosing{0};
};
