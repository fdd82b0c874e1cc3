/*
 * Supplies the controls, layout rules and event handling that several browser windows share.
 * PlainBrowserDefinition ties the controls to a PlainBrowserTexts that the caller owns, and the
 * window class keeps a reference to the same texts, so they must outlive both. A derived window
 * calls AddPlainBrowser first, because BindAddressBar and HideProgressShowVersion use the browser
 * it stores.
 */
#include "app/plain_browser_window.h"

#include "app/text_variables.h"

namespace orvalt {
namespace plain_browser {
namespace {

constexpr LayoutRule kLayout[] = {
    {kRegion, appkit::kFixTopLeft, appkit::kGrowSize},
    {kVersion, appkit::kFixBottomLeft, appkit::kLockSize},
    {kTitle, appkit::kFixTopLeft, appkit::kLockSize},
    {kUrlPrompt, appkit::kFixTopLeft, appkit::kLockSize},
    {kUrl, appkit::kFixTopLeft, appkit::kGrowWidth},
};

}  // namespace

std::span<const LayoutRule> Layout() { return kLayout; }

}  // namespace plain_browser

PlainBrowserTexts::PlainBrowserTexts() { SetText(CEFVersion, ""); }

runtime::WindowDefinition PlainBrowserDefinition(PlainBrowserTexts& texts,
                                                 std::vector<runtime::ControlDefinition> own) {
  using namespace runtime;
  // The order must follow the Control enum, whose values 1 to 8 are the numbers that the layout
  // rules and event handling use. A window's own controls therefore come after these, from 9.
  std::vector<ControlDefinition> controls = {
      Text("?CEFVERSION").Use(texts.CEFVersion).Picture("s255").At(4, 326, 280, 10),
      Button("?CLOSE", "Close").At(431, 322, 45, 14),
      Button("?LOOKUPFILE", "...").At(458, 3, 18, 14),
      Prompt("?CEFURLPROMPT", "URL:").At(4, 6, 20, 10),
      Entry("?CEFURL").Use(texts.CEFUrl).Picture("s255").At(26, 4, 428, 12),
      Text("?CEFTITLE").Use(texts.CEFTitle).Picture("s255").At(4, 20, 472, 10),
      Region("?CEFCONTROL").At(4, 34, 472, 238),
      Progress("?CEFPROGRESS").At(300, 328, 120, 8),
  };
  for (ControlDefinition& control : own) controls.push_back(std::move(control));
  return {.caption = "Web Browser",
          .at = {0, 0, 480, 340},
          .resizable = true,
          .controls = std::move(controls)};
}

PlainBrowserWindowClass::PlainBrowserWindowClass(runtime::Window& window,
                                                 std::string_view procedure,
                                                 PlainBrowserTexts& texts)
    : DemoWindowClass(window, procedure), Texts(texts) {
  CloseControl = plain_browser::kClose;
}

void PlainBrowserWindowClass::AddPlainBrowser(CEF_Class& browser, BrowserSetUp setUp) {
  // Stored before AddBrowser, so a set-up that calls BindAddressBar finds it.
  browser_ = &browser;
  AddBrowser(browser, plain_browser::kRegion, std::move(setUp));
}

void PlainBrowserWindowClass::BindAddressBar() {
  browser_->BindTitle(runtime::Variable(Texts.CEFTitle));
  browser_->BindUrl(runtime::Variable(Texts.CEFUrl));
  browser_->AcceptEnter(plain_browser::kUrl);
}

void PlainBrowserWindowClass::HideProgressShowVersion() {
  Window().Hide(plain_browser::kProgress);
  SetText(Texts.CEFVersion, browser_->GetVersion());
}

int PlainBrowserWindowClass::TakeAccepted() {
  int answer = DemoWindowClass::TakeAccepted();
  // Until AddPlainBrowser has run there is no browser to load into, so the inherited answer
  // stands.
  if (browser_ == nullptr) return answer;
  switch (Window().Field()) {
    case plain_browser::kLookupFile:
      lookup_.Take(*this, runtime::StringRef{std::span<char>(Texts.CEFUrl)}, *browser_);
      break;
    case plain_browser::kUrl:
      // The text comes from the box itself, so the load does not depend on Texts.CEFUrl having
      // been updated.
      browser_->Load(Window().ScreenText(plain_browser::kUrl), 0, -1);
      break;
  }
  return answer;
}

}  // namespace orvalt
