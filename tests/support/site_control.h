// A browser control for GUI tests against the demo site and the control's own schemes, in a
// runtime window on a window thread: it notes every load's end and error, serves "mem:" pages
// from a table, answers its own scheme with a random number and reads "disk:" files as the
// program's custom-resources window does (a file that is not there is not served). The page's
// text and source are read through the frame. The browser side must be running (SiteTest).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "tests/support/control_window.h"
#include "tests/support/gui_wait.h"
#include "tests/support/started_cef.h"

namespace control_test {

struct LoadOutcome {
  std::string url;
  int status = 0;      // the HTTP status at the load's end; 0 for a failed load
  int error = 0;       // CEF's error code of a failed load
};

class SiteControl : public CEF_Class {
 public:
  // "mem:" pages by lower-cased address: type and body. Set before loads start.
  std::map<std::string, std::pair<std::string, std::string>> memPages;

  std::vector<LoadOutcome> Outcomes() {
    std::scoped_lock lock(mutex_);
    return outcomes_;
  }
  std::vector<std::string> Disk() {
    std::scoped_lock lock(mutex_);
    return disk_;
  }
  // "status address" of each resource whose load completed.
  std::vector<std::string> Resources() {
    std::scoped_lock lock(mutex_);
    return resources_;
  }
  std::vector<std::int32_t> Cleared() {
    std::scoped_lock lock(mutex_);
    return cleared_;
  }

  void OnLoadEnd(CEF_EA_LoadEndEventArgsClass& args) override {
    CEF_Class::OnLoadEnd(args);
    Note({CurrentUrl, args.GetHttpStatusCode(), 0});
  }
  void OnLoadError(CEF_EA_LoadErrorEventArgsClass& args) override {
    CEF_Class::OnLoadError(args);
    Note({args.GetFailedUrl(), 0, args.GetErrorCode()});
  }
  void OnResourceLoadComplete(CEF_EA_ResourceLoadCompleteEventArgsClass& args) override {
    CEF_Class::OnResourceLoadComplete(args);
    if (args.Request == nullptr || args.Response == nullptr) return;
    Corvex url;
    args.Request->Get_Url(url);
    std::scoped_lock lock(mutex_);
    resources_.push_back(std::to_string(args.Response->get_status()) + " " + url.GetValue());
  }
  void OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass& args) override {
    CEF_Class::OnClearAuthCredentials(args);
    std::scoped_lock lock(mutex_);
    cleared_.push_back(args.GetCallbackId());
  }

  std::uint8_t GetCustomResourceMem(Corvex& url, CEF_RequestClass&, Corvex& content,
                                    Corvex& mimeType) override {
    std::string key = url.GetValue();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto page = memPages.find(key);
    if (page == memPages.end()) return 0;
    mimeType.SetValue(page->second.first);
    content.SetValue(page->second.second);
    return 1;
  }
  std::uint8_t GetCustomResource(Corvex&, CEF_RequestClass&, Corvex& content,
                                 Corvex& mimeType) override {
    static std::mt19937 random{std::random_device{}()};
    content.SetValue("Random from GXLOCAL is " +
                     std::to_string(std::uniform_int_distribution<int>(1000, 9999)(random)));
    mimeType.SetValue(GetContentType("txt"));
    return 1;
  }
  std::uint8_t GetCustomResourceDisk(Corvex& url, Corvex& fileName, CEF_RequestClass&,
                                     Corvex& content, Corvex& mimeType) override {
    std::scoped_lock lock(mutex_);
    disk_.push_back(url.GetValue() + " " + fileName.GetValue() + " " + mimeType.GetValue() +
                    " " + content.GetValue());
    return content.Len() > 0 ? 1 : 0;
  }

 private:
  void Note(LoadOutcome outcome) {
    std::scoped_lock lock(mutex_);
    outcomes_.push_back(std::move(outcome));
  }

  std::mutex mutex_;
  std::vector<LoadOutcome> outcomes_;
  std::vector<std::string> disk_;
  std::vector<std::string> resources_;
  std::vector<std::int32_t> cleared_;
};

using SiteWindow = ControlWindow<SiteControl>;

// The outcome of the next load that ends after `before` outcomes; status -1 when none came.
inline LoadOutcome NextOutcome(SiteWindow& window, std::size_t before) {
  LoadOutcome outcome{"", -1, 0};
  std::vector<LoadOutcome> seen;
  testing_support::WaitUntil([&] {
    window.Call([&](SiteControl& c, runtime::Window&) { seen = c.Outcomes(); });
    return seen.size() > before;
  });
  if (seen.size() > before) outcome = seen[before];
  return outcome;
}

// Loads `url` in the window's control and waits for the load's end.
inline LoadOutcome LoadAndWait(SiteWindow& window, const std::string& url) {
  std::size_t before = 0;
  window.Call([&](SiteControl& c, runtime::Window&) {
    before = c.Outcomes().size();
    c.Load(url, 0, -1);
  });
  return NextOutcome(window, before);
}

// The main frame's text (or HTML source) as UTF-8; "" when none came.
inline std::string PageText(SiteWindow& window, bool source = false) {
  struct Seen : IStringVisitor {
    void OnVisit(CEF_StringVisitorClass&) override { done = true; }
    std::atomic<bool> done{false};
  } seen;
  auto* visitor = new CEF_StringVisitorClass();
  visitor->DesiredEncoding = 1;
  visitor->DesiredCodePage = -1;
  visitor->AddHandler(&seen);
  window.Call([&](SiteControl& c, runtime::Window&) {
    CEF_BrowserClass* browser = c.Browser.load();
    if (browser == nullptr) return;
    if (std::unique_ptr<CEF_FrameClass> frame = browser->Get_Main_Frame()) {
      if (source) {
        frame->Get_Source(*visitor);
      } else {
        frame->Get_Text(*visitor);
      }
    }
  });
  testing_support::WaitUntil([&] { return seen.done.load(); });
  std::string text = seen.done ? visitor->GetValue() : std::string();
  visitor->ReleaseAndDisposeWhenNoLongerReferenced();
  return text;
}

// The suite of the site tests: the browser side runs for it.
using SiteTest = CefSuite<>;

}  // namespace control_test
