// Editor pages of the program's folder opened in a real WebKit view, called the way the editor
// control calls them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/editor_page_text.h"
#include "tests/support/test_web_view.h"

namespace testing_support {

// A text with what a page call must carry unchanged: quotes, line breaks, "<", "&", an entity,
// a tab, letters beyond ASCII and an emoji.
inline constexpr std::string_view kAwkwardText =
    "He said \"hi\" & 'bye' <b>bold</b> &lt;not a tag&gt;\n"
    "line two 100% + 1\n"
    "\t\xC3\x84pfel, Gr\xC3\xB6\xC3\x9F"
    "e, na\xC3\xAFve \xF0\x9F\x98\x80 end";

class EditorPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { context_ = NewWebContext(); }
  static void TearDownTestSuite() { ReleaseWebContext(context_); }

  // Opens `page` (relative to the program's folder) and waits for its page functions.
  std::unique_ptr<TestWebView> Open(const std::string& page) {
    auto view = std::make_unique<TestWebView>(context_);
    EXPECT_EQ(view->Load("file://" ORVALT_APP_DIR "/" + page), "");
    EXPECT_TRUE(view->WaitFor("typeof editorSaveText === 'function'"));
    return view;
  }

  static void LoadText(TestWebView& view, std::string_view text) {
    view.Evaluate("editorLoadText(\"" + EncodeForPage(text) + "\");");
  }

  static std::string SavedText(TestWebView& view) {
    return XmlDecode(view.Evaluate("editorSaveText();"));
  }

  // Every request of the page stayed on this computer.
  static void ExpectOnlyFilesRequested(const TestWebView& view) {
    for (const std::string& address : view.RequestedAddresses()) {
      EXPECT_EQ(address.rfind("file://", 0), 0u) << address;
    }
  }

  static inline WebKitWebContext* context_ = nullptr;
};

}  // namespace testing_support
