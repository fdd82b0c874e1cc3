/*
 * Keeps the list of live browsers and passes CEF's life span calls on to the handlers.
 * on_after_created lists a shared wrapper for each new browser; the later calls wrap CEF's
 * pointer, look the browser up by its identifier and stop there when it is not listed.
 * on_before_close tells the handlers first and then drops the entry. SyncRoot guards the list and
 * is not held while handlers run, so they may call back into this class. IsClosing, set by
 * RemoveHandler, changes how do_close answers.
 */
#include "browser/control/life_span_handler.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/runtime/thread_number.h"

namespace {

std::string Address(const void* address) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace

// The entries lead to methods of this class instead of using CEF_ADAPTER_SERVES, which would go
// straight to the handlers: here the list has to be consulted or changed around the fan-out.
CEF_LifeSpanHandlerClass::CEF_LifeSpanHandlerClass() : CEF_HandlerAdapterClass("CEF_LSH") {
  cef_life_span_handler_t& table = Table_T.table;
  table.on_before_popup = &Forward<&CEF_LifeSpanHandlerClass::on_before_popup>;
  table.on_before_popup_aborted = &Forward<&CEF_LifeSpanHandlerClass::on_before_popup_aborted>;
  table.on_after_created = &Forward<&CEF_LifeSpanHandlerClass::on_after_created>;
  table.do_close = &Forward<&CEF_LifeSpanHandlerClass::do_close>;
  table.on_before_close = &Forward<&CEF_LifeSpanHandlerClass::on_before_close>;
  table.on_close_cancelled = &Forward<&CEF_LifeSpanHandlerClass::on_close_cancelled>;
}

CEF_LifeSpanHandlerClass::~CEF_LifeSpanHandlerClass() {
  Log("destructing lifespan handler");
  FreeBrowsers();
}

void CEF_LifeSpanHandlerClass::RemoveHandler(ILifeSpanHandler* handler) {
  // Set before Remove, which can wait for callbacks running on other threads: a do_close that
  // comes meanwhile must already see it.
  IsClosing = 1;
  Handlers.Remove(handler);
}

void CEF_LifeSpanHandlerClass::FreeBrowsers() {
  // The entries are swapped out under the lock but destroyed at the end of the method, after it is
  // released, so no wrapper's destructor runs while SyncRoot is held.
  std::vector<Listed> freed;
  {
    std::scoped_lock lock(SyncRoot);
    freed.swap(Browsers);
  }
}

std::size_t CEF_LifeSpanHandlerClass::BrowserCount() {
  std::scoped_lock lock(SyncRoot);
  return Browsers.size();
}

// Compares identifiers, because each call gets a fresh wrapper whose address says nothing. The
// shared pointer it returns keeps the browser usable even if another thread drops the entry; null
// means not initialised or not listed.
std::shared_ptr<CEF_BrowserClass> CEF_LifeSpanHandlerClass::Find(CEF_BrowserClass& passed) {
  if (passed.IsInitialized() == 0) return nullptr;
  // Read before locking, so that SyncRoot is not held during the call into the browser.
  int identifier = passed.Get_Identifier();
  std::scoped_lock lock(SyncRoot);
  auto found = std::find_if(Browsers.begin(), Browsers.end(),
                            [&](const Listed& listed) { return listed.identifier == identifier; });
  return found != Browsers.end() ? found->browser : nullptr;
}

// True only for a browser that is no popup once closing has begun; a popup's close still goes to
// the handlers.
bool CEF_LifeSpanHandlerClass::ClosesItself(CEF_BrowserClass& listed) {
  return IsClosing.load() != 0 && listed.Is_Popup() == 0;
}

std::int32_t CEF_LifeSpanHandlerClass::on_before_popup(
    cef_browser_t* browser, cef_frame_t* frame, int popup_id, const cef_string_t* target_url,
    const cef_string_t* target_frame_name, cef_window_open_disposition_t target_disposition,
    int user_gesture, const cef_popup_features_t* popupFeatures, cef_window_info_t* windowInfo,
    cef_client_t** client, cef_browser_settings_t* settings, cef_dictionary_value_t** extra_info,
    int* no_javascript_access) {
  constexpr auto kMethod = &ILifeSpanHandler::on_before_popup;
  HandedArgumentsFor<kMethod, cef_browser_t*, cef_frame_t*, int, const cef_string_t*,
                     const cef_string_t*, cef_window_open_disposition_t, int,
                     const cef_popup_features_t*, cef_window_info_t*, cef_client_t**,
                     cef_browser_settings_t*, cef_dictionary_value_t**, int*>
      arguments(browser, frame, popup_id, target_url, target_frame_name, target_disposition,
                user_gesture, popupFeatures, windowInfo, client, settings, extra_info,
                no_javascript_access);
  if (Logging()) Log("before popup: " + Address(browser));
  // Must come before Find, which reads the browser wrapper among these arguments.
  arguments.Init();
  // 0 lets the popup go ahead without a handler being asked. The arguments object still releases
  // CEF's references on this path.
  if (Find(arguments.Get<0>()) == nullptr) return 0;
  // With answers 0, 1, 0 the third handler is not asked and CEF gets 1.
  return FanOut<FanOutAnswer::kFirstNonZero>([&](ILifeSpanHandler& handler) {
    return arguments.Apply([&](auto&&... a) { return (handler.*kMethod)(a...); });
  });
}

void CEF_LifeSpanHandlerClass::on_before_popup_aborted(cef_browser_t* browser, int popup_id) {
  CEF_BrowserClass passed;
  passed.Adopt(browser);
  // Find turns away a wrapper that is not initialised, so the result of Adopt is not tested
  // separately.
  if (Find(passed) == nullptr) return;
  FanOut<FanOutAnswer::kNone>(
      [&](ILifeSpanHandler& handler) { handler.on_before_popup_aborted(passed, popup_id); });
}

void CEF_LifeSpanHandlerClass::on_after_created(cef_browser_t* browser) {
  if (Logging()) {
    Log("on after created " + Address(browser) +
        " thread: " + std::to_string(runtime::ThreadNumber()));
  }
  auto created = std::make_shared<CEF_BrowserClass>();
  if (!created->Adopt(browser)) {
    ErrorTrap(-3, "CEF_LifeSpanHandlerClass.On_After_Created");
    return;
  }
  {
    std::scoped_lock lock(SyncRoot);
    // Listed before the handlers hear of it, so a callback for this browser that arrives while
    // they run finds it. Handlers get this same wrapper and may keep its address until
    // on_before_close.
    Browsers.push_back({created->Get_Identifier(), created});
  }
  FanOut<FanOutAnswer::kNone>([&](ILifeSpanHandler& handler) { handler.on_after_created(*created); });
}

std::int32_t CEF_LifeSpanHandlerClass::do_close(cef_browser_t* browser) {
  CEF_BrowserClass passed;
  if (Logging()) Log("do close " + Address(browser));
  if (!passed.Adopt(browser)) {
    Log("failed to init browser");
    return 0;
  }
  std::shared_ptr<CEF_BrowserClass> listed = Find(passed);
  if (listed == nullptr) return 0;
  if (ClosesItself(*listed)) {
    Log("already closing before loop - returning 1 so that we don't get a wm_close from cef");
    return 1;
  }
  std::int32_t answer = 0;
  // Written out instead of using FanOut because closing may begin between two handlers and is
  // tested before each one. ForEach has no early exit, so after a non-zero answer the remaining
  // rounds return at once.
  Handlers.ForEach([&](ILifeSpanHandler& handler) {
    if (answer != 0) return;
    if (ClosesItself(*listed)) {
      Log("closing inside loop - returning 1 so that we don't get a wm_close from cef");
      answer = 1;
      return;
    }
    answer = handler.do_close(*listed);
  });
  return answer;
}

void CEF_LifeSpanHandlerClass::on_before_close(cef_browser_t* browser) {
  CEF_BrowserClass passed;
  if (Logging()) Log("on before close " + Address(browser));
  if (!passed.Adopt(browser)) {
    Log("failed to init browser");
    return;
  }
  std::shared_ptr<CEF_BrowserClass> listed = Find(passed);
  if (listed == nullptr) return;
  // The handlers run while the entry still exists, so they can drop the pointers they kept to the
  // wrapper.
  FanOut<FanOutAnswer::kNone>([&](ILifeSpanHandler& handler) { handler.on_before_close(*listed); });
  std::scoped_lock lock(SyncRoot);
  // listed still holds a reference and was declared before the lock, so a wrapper nobody else
  // holds is destroyed only after SyncRoot is released.
  std::erase_if(Browsers, [&](const Listed& entry) { return entry.browser == listed; });
  Log("browser disposed");
}

// The entry stays in the list, since the browser lives on and may be closed later.
void CEF_LifeSpanHandlerClass::on_close_cancelled(cef_browser_t* browser) {
  CEF_BrowserClass passed;
  if (Logging()) Log("close cancelled " + Address(browser));
  if (!passed.Adopt(browser)) return;
  std::shared_ptr<CEF_BrowserClass> listed = Find(passed);
  if (listed == nullptr) return;
  FanOut<FanOutAnswer::kNone>(
      [&](ILifeSpanHandler& handler) { handler.on_close_cancelled(*listed); });
}
