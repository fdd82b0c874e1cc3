// A browser wrapper over recorded fakes for tests of the control's commands: the browser
// answers its host and one frame (as the main, the focused, the named and the identified one),
// each a FakeTable that logs its calls. Their counts start high, since every lookup releases
// the reference it was given. The browser's own members may be replaced before the wrapper
// copies its table (`members`); answers may be set at any time. Make it before the control that
// uses it.
#pragma once

#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "tests/support/fake_cef.h"

namespace control_test {

class FakeBrowser {
 public:
  explicit FakeBrowser(FakeCef& cef, void (*members)(cef_browser_t& table) = nullptr)
      : host(cef.Make<cef_browser_host_t>()), frame(cef.Make<cef_frame_t>()) {
    cef_browser_t* raw = cef.Browser(5);
    if (members != nullptr) members(*raw);
    auto* fake = core_test::FakeTable<cef_browser_t>::Of(raw);
    fake->Answer("get_host", static_cast<void*>(host));
    for (const char* lookup :
         {"get_main_frame", "get_focused_frame", "get_frame_by_name", "get_frame_by_identifier"}) {
      fake->Answer(lookup, static_cast<void*>(frame));
    }
    Host()->refs = 1000;
    Frame()->refs = 1000;
    browser.Adopt(raw);
  }

  // The control's browser from now on, as if CEF had reported it created.
  void Attach(CEF_Class& control) {
    control.Browser = &browser;
    control.CreatedBrowser = 1;
  }

  core_test::FakeTable<cef_browser_t>* Fake() {
    return core_test::FakeTable<cef_browser_t>::Of(browser.GetReference());
  }
  core_test::FakeTable<cef_browser_host_t>* Host() {
    return core_test::FakeTable<cef_browser_host_t>::Of(host);
  }
  core_test::FakeTable<cef_frame_t>* Frame() { return core_test::FakeTable<cef_frame_t>::Of(frame); }

  // The members of a fake that were called, in order, with their arguments after a space each.
  template <typename Table>
  static std::vector<std::string> Calls(core_test::FakeTable<Table>* fake) {
    std::vector<std::string> calls;
    for (const core_test::FakeCall& call : fake->Log()) {
      std::string line = call.member;
      for (const std::string& arg : call.args) line += " " + arg;
      calls.push_back(line);
    }
    return calls;
  }

  cef_browser_host_t* host;
  cef_frame_t* frame;
  CEF_BrowserClass browser;
};

}  // namespace control_test
