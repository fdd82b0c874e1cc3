/*
 * Keeps the open browsers' views in one list that owns them, in the order they were added, and
 * finds them by walking it. A view is reachable from AddView until TakeView moves it out to the
 * caller. Work posted for later carries an identifier and looks the view up again, so a closed
 * browser yields nullptr instead of a dangling pointer.
 */
#include "platform/cef/webkit/browser_views.h"

#include <algorithm>

#include "platform/cef/webkit/browser_view.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

std::vector<std::unique_ptr<BrowserView>>& Views() {
  // Never deleted, so no view is destroyed during static destruction at exit.
  static auto* views = new std::vector<std::unique_ptr<BrowserView>>();
  return *views;
}

template <typename Match>
BrowserView* FindBy(Match match) {
  win32::CheckThread(gui::GuiThreadChecker());
  auto& views = Views();
  auto it = std::find_if(views.begin(), views.end(), [&](const auto& v) { return match(*v); });
  return it != views.end() ? it->get() : nullptr;
}

}  // namespace

BrowserView* FindView(int identifier) {
  return FindBy([&](BrowserView& v) { return v.identifier() == identifier; });
}

BrowserView* FindViewOfWindow(HWND window) {
  // A null window matches nothing, even a view whose own window is null.
  return FindBy([&](BrowserView& v) { return window != nullptr && v.window() == window; });
}

BrowserView* FindViewOf(WebKitWebView* view) {
  return FindBy([&](BrowserView& v) { return view != nullptr && v.web_view() == view; });
}

void AddView(std::unique_ptr<BrowserView> view) {
  win32::CheckThread(gui::GuiThreadChecker());
  Views().push_back(std::move(view));
}

std::unique_ptr<BrowserView> TakeView(int identifier) {
  win32::CheckThread(gui::GuiThreadChecker());
  auto& views = Views();
  auto it = std::find_if(views.begin(), views.end(),
                         [&](const auto& v) { return v->identifier() == identifier; });
  if (it == views.end()) return nullptr;
  // Moved out before the erase, so the view's destructor runs in the caller's hands, when the list
  // is whole again.
  std::unique_ptr<BrowserView> taken = std::move(*it);
  views.erase(it);
  return taken;
}

std::vector<int> OpenViews() {
  win32::CheckThread(gui::GuiThreadChecker());
  std::vector<int> identifiers;
  for (const auto& v : Views()) identifiers.push_back(v->identifier());
  return identifiers;
}

}  // namespace cef_webkit
