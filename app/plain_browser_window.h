// The browser window several demonstrations share ("Web Browser"): the browser's version text,
// Close, a file look-up, the address box with its "URL:" label, the page title, the browser
// region and a progress bar that stays hidden, as controls 1 to 8; a window adds its own
// controls after them. The address box and the title follow the page; Enter in the box loads
// what it shows; the look-up puts a file's address into the box without loading it.
// Window thread.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/address_bar_texts.h"
#include "app/demo_window.h"
#include "app/file_address_lookup.h"
#include "platform/runtime/window_definition.h"

namespace orvalt {
namespace plain_browser {

enum Control : int {
  kVersion = 1,
  kClose,
  kLookupFile,
  kUrlPrompt,
  kUrl,
  kTitle,
  kRegion,
  kProgress,
  kFirstOwn,  // the window's own controls
};

// The place the window leaves for its own controls: two rows under the browser, from x 4 to
// 476 (dialog units).
inline constexpr int kOwnRow1 = 276;
inline constexpr int kOwnRow2 = 292;

// The rules of the eight controls: the region grows with the window, the version text keeps
// to the bottom left, the title and the label keep place and size, the box grows in width.
std::span<const LayoutRule> Layout();

}  // namespace plain_browser

struct PlainBrowserTexts : AddressBarTexts {
  PlainBrowserTexts();
  char CEFVersion[kAddressBarTextLength];
};

// The window with the eight controls first and `own` after them.
runtime::WindowDefinition PlainBrowserDefinition(PlainBrowserTexts& texts,
                                                 std::vector<runtime::ControlDefinition> own = {});

class PlainBrowserWindowClass : public DemoWindowClass {
 public:
  PlainBrowserWindowClass(runtime::Window& window, std::string_view procedure,
                          PlainBrowserTexts& texts);

  // After the platform's handling: the look-up, and the address box's Enter.
  int TakeAccepted() override;

 protected:
  // The window's one browser object on the region, with its set-up.
  void AddPlainBrowser(CEF_Class& browser, BrowserSetUp setUp);
  // The title and the address follow the page; Enter in the box is accepted.
  void BindAddressBar();
  // The progress bar hidden, the version text shown.
  void HideProgressShowVersion();

  PlainBrowserTexts& Texts;

 private:
  CEF_Class* browser_ = nullptr;
  FileAddressLookup lookup_;
};

}  // namespace orvalt
