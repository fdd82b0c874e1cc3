// LoadFromString and ViewPageSource with real browsers, each run as the frame runs it: on a
// thread of its own, against the demo site.
#include <gtest/gtest.h>
#include <glib.h>

#include <string>

#include "app/load_from_string.h"
#include "app/view_page_source.h"
#include "platform/runtime/screen_input.h"
#include "tests/support/gui_wait.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"

namespace {

using app_testing::Page;
using app_testing::Shown;
using app_testing::Type;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

// The HTML text a data address carries.
std::string HtmlOf(const std::string& uri) {
  // The match is exact, so an http address or a data address with another charset gives an empty
  // string. A caller waiting for certain HTML then just goes on waiting until the right page is
  // there.
  const std::string prefix = "data:text/html;charset=utf-8;base64,";
  if (!uri.starts_with(prefix)) return {};
  gsize length = 0;
  // The decoder allocates the buffer, so it has to go back through g_free. Building the string
  // from the length keeps the bytes whole even if one of them is zero.
  guchar* bytes = g_base64_decode(uri.c_str() + prefix.size(), &length);
  std::string html(reinterpret_cast<char*>(bytes), length);
  g_free(bytes);
  return html;
}

using LoadFromStringTest = app_testing::ProgramWindowsTest;

TEST_F(LoadFromStringTest, OpensWithThePresetPageAndShowsTypedHtml) {
  using namespace orvalt::load_from_string;
  ProcedureThread thread(&orvalt::LoadFromString);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const std::string preset = PresetHtml();
  EXPECT_NE(preset.find("<a href=\"" + site_.https + "/\">website</a> but not to a \r\n"),
            std::string::npos);
  // No button has been pressed up to here. The decoded page is compared with the preset as a
  // whole, so a single changed line break would fail.
  ASSERT_TRUE(WaitUntil([&] { return HtmlOf(Page(window).uri) == preset; }))
      << "the preset page did not show by itself: " << Page(window).uri.substr(0, 80);
  app_testing::SaveScreenshot(window, "load_from_string");

  Type(window, kSomeString, "<html><head><title>Typed here</title></head><body>Hi</body></html>");
  runtime::screen::Pressed(window, kLoad);
  // The title is waited for first, so the address read next belongs to the typed page and not to
  // the preset one.
  EXPECT_TRUE(app_testing::WaitForTitle(window, "Typed here"));
  EXPECT_EQ(HtmlOf(Page(window).uri),
            "<html><head><title>Typed here</title></head><body>Hi</body></html>")
      << "the text box's padding went into the page";

  runtime::screen::CloseRequested(window);
  // The INI file is read only after the window's thread has ended, by which time its closing code
  // has run.
  EXPECT_TRUE(thread.Join());
  EXPECT_NE(Read("Orvalt.INI").find("[LoadFromString]"), std::string::npos);
}

using ViewPageSourceTest = app_testing::ProgramWindowsTest;

TEST_F(ViewPageSourceTest, ShowsTheHtmlAndTheTextOfTheLoadedPage) {
  using namespace orvalt::view_page_source;
  ProcedureThread thread(&orvalt::ViewPageSource);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  // Only the text of the address box is checked here, not a finished load. The page the test works
  // on is loaded over http in the next step.
  EXPECT_TRUE(WaitUntil([&] { return Shown(window, kUrl) == site_.https + "/"; }))
      << "the start address: " << Shown(window, kUrl);
  // The entry's Enter loads what it shows.
  ASSERT_TRUE(app_testing::GoTo(thread, window, kUrl, site_.http + "/downloads",
                                "Downloads - Glintra Demo Site"))
      << Page(window).uri;
  EXPECT_EQ(Shown(window, kUrl), site_.http + "/downloads") << "nothing is bound to the entry";

  runtime::screen::Pressed(window, kGetHtmlSource);
  // The source arrives some time after the press, so the box is polled until the page's title tag
  // is in it.
  ASSERT_TRUE(WaitUntil([&] {
    return Shown(window, kSomeString).find("<title>Downloads - Glintra Demo Site</title>") !=
           std::string::npos;
  })) << Shown(window, kSomeString).substr(0, 200);
  app_testing::SaveScreenshot(window, "view_page_source");

  runtime::screen::Pressed(window, kGetTextSource);
  // Both conditions are needed: the HTML still in the box already contains "Downloads", so that
  // word alone would pass before the text had arrived. The missing title tag shows that the old
  // content is gone.
  ASSERT_TRUE(WaitUntil([&] {
    const std::string text = Shown(window, kSomeString);
    return text.find("<title>") == std::string::npos && text.find("Downloads") != std::string::npos;
  })) << Shown(window, kSomeString).substr(0, 200);
  EXPECT_EQ(Shown(window, kSomeString).find('<'), std::string::npos) << "no markup in the text";

  // The "..." button does nothing.
  runtime::screen::Pressed(window, kFileLookup);
  // An absence of change can't be waited for, so the window's thread is given time to handle the
  // press before the address is compared.
  thread.Settle();
  EXPECT_EQ(Shown(window, kUrl), site_.http + "/downloads");

  runtime::screen::CloseRequested(window);
  EXPECT_TRUE(thread.Join());
}

}  // namespace
