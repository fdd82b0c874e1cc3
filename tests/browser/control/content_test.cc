// What the control shows and reads back, against a fake browser: loading while the browser is
// created, HTML texts as data addresses, file addresses, the bound source both ways, a frame's
// address and the source requests' failures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/program_folder.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/fake_browser.h"
#include "tests/support/windowed_control.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;

// Creation is only written down; the browser comes when the test says.
class CreatingControl : public CEF_Class {
 public:
  // Leaves Browser null and sets CreatedBrowser, the state a control is in between asking for a
  // browser and getting it. Later Loads then have to wait instead of coming here again.
  std::int32_t CreateBrowser(std::string_view url, int, int) override {
    created.emplace_back(url);
    CreatedBrowser = 1;
    return 0;
  }
  void OnUpdatedSource() override { ++updated; }
  std::vector<std::string> created;
  int updated = 0;
};

// The addresses the main frame was told to load.
std::vector<std::string> Loaded(FakeBrowser& fake) {
  std::vector<std::string> urls;
  for (const std::string& call : FakeBrowser::Calls(fake.Frame())) {
    // The prefix is 10 characters and the closing quote one more, hence the 11: from the 14
    // characters of load_url 'abc' this takes 3 characters at 10, which is abc.
    if (call.starts_with("load_url '")) urls.push_back(call.substr(10, call.size() - 11));
  }
  return urls;
}

// With nothing after the comma this is an empty page; the tests below append Base64 text to it for
// a page with content.
constexpr char kEmptyPage[] = "data:text/html;charset=utf-8;base64,";

TEST(Load, AnEmptyAddressBeforeAnyBrowserCreatesItWithAnEmptyPage) {
  CreatingControl control;
  EXPECT_EQ(control.Load("   ", 0, -1), 1);
  EXPECT_EQ(control.created, std::vector<std::string>{kEmptyPage});
  EXPECT_EQ(control._JustReloaded, 1);
}

// An early choice in the product list showed the wrong product: the address of a Load while the
// browser was being created was dropped.
TEST(Load, WhileTheBrowserIsCreatedTheLatestAddressWaitsForIt) {
  FakeCef cef;
  FakeBrowser fake(cef);
  CreatingControl control;
  EXPECT_EQ(control.Load("http://first/", 0, -1), 1);
  // This Load and the next report 1 too, though each merely replaces the address that waits; only
  // the first reached CreateBrowser.
  EXPECT_EQ(control.Load("http://second/", 0, -1), 1);
  EXPECT_EQ(control.Load("http://third/", 0, -1), 1);
  EXPECT_EQ(control.created, std::vector<std::string>{"http://first/"});
  EXPECT_TRUE(Loaded(fake).empty());

  control.Browser = &fake.browser;  // as on_after_created, before the event
  LRESULT result = 0;
  control.TakeCallback(kCodeBrowserCreated, nullptr, result);
  EXPECT_EQ(Loaded(fake), std::vector<std::string>{"http://third/"});
  control.TakeCallback(kCodeBrowserCreated, nullptr, result);
  EXPECT_EQ(Loaded(fake).size(), 1u) << "the waiting address is loaded once";

  // A Load that finds the browser there goes at once, and leaves nothing waiting.
  control.Browser = nullptr;
  control.Load("http://stale/", 0, -1);
  control.Browser = &fake.browser;
  // Going straight to the browser also has to clear the waiting address, or the event after it
  // would load the stale one over the newer page.
  control.Load("http://fourth/", 0, -1);
  control.TakeCallback(kCodeBrowserCreated, nullptr, result);
  EXPECT_EQ(Loaded(fake), (std::vector<std::string>{"http://third/", "http://fourth/"}));
  // The browser belongs to `fake`. Clearing the pointer leaves the control's destructor, which
  // runs first, none to work on.
  control.Browser = nullptr;
}

TEST(LoadFromString, TheTextGoesAsAUtf8DataAddress) {
  struct Case {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> load;
    std::string url;
  };
  // The three é cases start from different bytes and must end as the same UTF-8 pair C3 A9, which
  // is w6k= in Base64.
  const Case cases[] = {
      {"ANSI", [](CEF_Class& c) { return c.LoadFromString("abc", 0, -1); },
       std::string(kEmptyPage) + "YWJj"},
      {"trailing blanks", [](CEF_Class& c) { return c.LoadFromString("abc   ", 0, -1); },
       std::string(kEmptyPage) + "YWJj"},
      {"code page 1252", [](CEF_Class& c) { return c.LoadFromString("\xE9", 0, 1252); },
       std::string(kEmptyPage) + "w6k="},
      {"UTF-8 Corvex",
       [](CEF_Class& c) {
         Corvex text("\xC3\xA9");
         text.Encoding = Corvex::kUtf8;
         return c.LoadFromString(text);
       },
       std::string(kEmptyPage) + "w6k="},
      {"UTF-16 Corvex",
       [](CEF_Class& c) {
         Corvex text(std::string_view("\xE9\0", 2));
         // The length is given because the second byte is zero and would end a plain literal; E9
         // 00 is U+00E9 in little-endian UTF-16.
         text.Encoding = 2;
         return c.LoadFromString(text);
       },
       std::string(kEmptyPage) + "w6k="},
      {"BLOB",
       [](CEF_Class& c) {
         runtime::MemoryBlob blob;
         blob.SetSize(3);
         blob.Write(0, "abc", 3);
         return c.LoadFromBlob(&blob, 0, -1);
       },
       std::string(kEmptyPage) + "YWJj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCef cef;
    FakeBrowser fake(cef);
    CEF_Class control;
    fake.Attach(control);
    EXPECT_EQ(c.load(control), 1);
    EXPECT_EQ(Loaded(fake), std::vector<std::string>{c.url});
    control.Browser = nullptr;
  }
}

std::string CurrentFolder() { return std::filesystem::current_path().string(); }

TEST(GetDiskName, FileAddressesAreAbsoluteAndPercentEncoded) {
  struct Case {
    std::string name;
    std::int32_t options;
    std::string address;
  };
  const std::string program = "file://" + ProgramFolder();
  const std::string current = "file://" + CurrentFolder();
  // Options 1 and 3 put a relative name under the program's folder, 0 and 2 under the current one.
  // A single leading backslash still counts as relative, while a leading slash or a double
  // backslash doesn't. A name that already has the file scheme, here in capitals, comes back
  // unchanged.
  const Case cases[] = {
      // The editor pages are named under the program's folder.
      {"\\ckeditor4basic\\ckeditor4.htm", 1, program + "/ckeditor4basic/ckeditor4.htm"},
      {"pages/a.htm  ", 1, program + "/pages/a.htm"},
      {"page.htm", 3, program + "/page.htm"},
      // A bare name gave "file://page.htm", which names no file.
      {"page.htm", 0, current + "/page.htm"},
      {"page.htm", 2, current + "/page.htm"},
      {"\\pages\\a.htm", 0, current + "/pages/a.htm"},
      // Spaces, "#" and letters beyond ASCII were written as they were, so the file was not found.
      {"/tmp/My Pages/caf\xC3\xA9 #1.htm", 0, "file:///tmp/My%20Pages/caf%C3%A9%20%231.htm"},
      {"\\\\server\\share\\f.htm", 0, "file:////server/share/f.htm"},
      {"FILE://already/there.htm", 1, "FILE://already/there.htm"},
  };
  // The expected addresses hold both folders as plain text. A folder with a character that needs
  // encoding would fail the rows for no fault of GetDiskName, so the test stops first.
  ASSERT_EQ(ProgramFolder().find_first_of(" #%?"), std::string::npos);
  ASSERT_EQ(CurrentFolder().find_first_of(" #%?"), std::string::npos);
  CEF_Class control;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " with options " + std::to_string(c.options));
    EXPECT_EQ(control.GetDiskName(c.name, c.options), c.address);
  }
}

TEST(BoundSource, UpdateHtmlShowsWhatIsBoundInItsMode) {
  struct Case {
    std::string name;
    std::function<void(CEF_Class&)> bind;
    std::int32_t answer;
    std::vector<std::string> loaded;
  };
  // Static so that the lambdas in `cases` can use them without a capture. One row rewrites
  // `fixed`, so the rows depend on their order: the HTML text has to be shown before the address
  // replaces it.
  static char fixed[16];
  static Corvex corvex;
  static runtime::MemoryBlob blob;
  // Eight characters and eight blanks fill the variable with no zero at the end. The Base64 below
  // holds the first eight only, so the padding must be cut before encoding.
  std::memcpy(fixed, "<b>x</b>        ", 16);
  corvex.SetValue("http://bound/");
  blob.SetSize(3);
  blob.Write(0, "abc", 3);
  const std::string page = std::string(kEmptyPage) + "PGI+eDwvYj4=";  // <b>x</b>
  // BindSource's mode is 0 for a text to show and 1 for an address to load. A BLOB can't supply an
  // address: UpdateHtml then answers 0 and loads nothing.
  const Case cases[] = {
      {"nothing", [](CEF_Class&) {}, 0, {}},
      {"a text", [](CEF_Class& c) { c.BindSource(runtime::Variable(fixed), 0, 0, -1); }, 1,
       {page}},
      {"a text holding an address",
       [](CEF_Class& c) {
         std::memcpy(fixed, "http://fixed/   ", 16);
         c.BindSource(runtime::Variable(fixed), 1, 0, -1);
       },
       1, {"http://fixed/"}},
      {"a Corvex holding an address", [](CEF_Class& c) { c.BindSource(corvex, 1); }, 1,
       {"http://bound/"}},
      {"a BLOB", [](CEF_Class& c) { c.BindSource(&blob, 0, 0, -1); }, 1,
       {std::string(kEmptyPage) + "YWJj"}},
      {"a BLOB holding an address", [](CEF_Class& c) { c.BindSource(&blob, 1, 0, -1); }, 0, {}},
      {"the last binding wins",
       [](CEF_Class& c) {
         c.BindSource(&blob, 0, 0, -1);
         c.BindSource(corvex, 1);
       },
       1, {"http://bound/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCef cef;
    FakeBrowser fake(cef);
    CEF_Class control;
    fake.Attach(control);
    c.bind(control);
    // The 1 doesn't mean that something was loaded: ahead of Init the call succeeds and does
    // nothing, even with nothing bound, which answers 0 afterwards.
    EXPECT_EQ(control.UpdateHtml(), 1) << "before Init nothing is shown";
    EXPECT_TRUE(Loaded(fake).empty());
    control.Init(0);
    EXPECT_EQ(control.UpdateHtml(), c.answer);
    EXPECT_EQ(Loaded(fake), c.loaded);
    control.Browser = nullptr;
  }
}

// An edited text longer than its variable was cut in the middle of a character.
TEST(BoundSource, UpdateSourceWritesBackWhatFitsOnACharacterBoundary) {
  // `guard` lies right behind `text`, so a write past the eighth byte would change its x's.
  struct Fixed {
    char text[8];
    char guard[4];
  } fixed;
  std::memset(&fixed, 'x', sizeof fixed);
  CreatingControl control;
  control.BindSource(runtime::Variable(fixed.text), 0, 0, -1);
  // Nine bytes for eight places: abc and two é take seven, the third é would be split, so a blank
  // fills the eighth.
  control.UpdateSource("abc\xC3\xA9\xC3\xA9\xC3\xA9");  // 8 bytes end inside the last é
  EXPECT_EQ(std::string(fixed.text, 8), "abc\xC3\xA9\xC3\xA9 ");
  EXPECT_EQ(std::string(fixed.guard, 4), "xxxx");

  // The sixth byte is kept for the closing zero. ab and one é take four of the other five, and the
  // second é doesn't fit.
  char zeroEnded[6];
  control.BindSource(runtime::Variable(runtime::CStringRef{zeroEnded}), 0, 0, -1);
  control.UpdateSource("ab\xC3\xA9\xC3\xA9");  // room for 5 bytes: "abé" and half an é
  EXPECT_STREQ(zeroEnded, "ab\xC3\xA9");

  runtime::MemoryBlob blob;
  control.BindSource(&blob, 0, 0, -1);
  // A BLOB takes the text whole: it grows to eight bytes and keeps the trailing blanks.
  control.UpdateSource("edited  ");
  EXPECT_EQ(std::string(blob.Bytes().begin(), blob.Bytes().end()), "edited  ");

  Corvex bound;
  control.BindSource(bound, 0, 0, -1);
  Corvex text("\xE9t\xE9");
  // The code page travels with the bytes, which are not converted; without it a reader couldn't
  // know what E9 stands for.
  text.CodePage = 1252;
  control.UpdateSource(text);
  EXPECT_EQ(bound.GetValue(), "\xE9t\xE9");
  EXPECT_EQ(bound.CodePage, 1252);

  CreatingControl unbound;
  unbound.UpdateSource("x");
  EXPECT_EQ(unbound.updated, 1) << "the hook runs whether or not something is bound";
  EXPECT_EQ(control.updated, 4);
}

TEST(AcceptEnter, EnterBecomesAnAlertKeyOfTheEntryControl) {
  control_test::WindowedControl<CEF_Class> windowed(false);
  windowed.Call([](CEF_Class& control) {
    control.AcceptEnter(0);
    EXPECT_EQ(control.UrlControl, 0);
    control.AcceptEnter(1);
    EXPECT_EQ(control.UrlControl, 1);
    EXPECT_EQ(control.GetWindow()->Property(1, runtime::kPropAlert, runtime::kAlertSlots).AsInteger(),
              runtime::kKeyEnter);
  });
}

TEST(ReadingThePage, WithoutABrowserOrFrameNothingIsAsked) {
  CEF_Class control;
  // Without a browser each method reports -21 under its own name, and answers with an empty text
  // or with -1 in place of an id.
  EXPECT_EQ(control.GetUrl(), "");
  EXPECT_NE(control.Error().find("[CEF_Class.GetUrl] -21"), std::string::npos);
  EXPECT_EQ(control.GetHtmlSource("", 0, -1), -1);
  EXPECT_NE(control.Error().find("[CEF_Class.GetHtmlSource] -21"), std::string::npos);
  EXPECT_EQ(control.GetTextSource(INT64{7, 0}, 0, -1), -1);
  EXPECT_NE(control.Error().find("[CEF_Class.GetTextSource] -21"), std::string::npos);

  FakeCef cef;
  FakeBrowser fake(cef);
  fake.Frame()->Answer("get_url", std::u16string(u"http://page/caf\u00e9"));
  fake.Attach(control);
  EXPECT_EQ(control.GetUrl(""), "http://page/caf\xC3\xA9");
  EXPECT_EQ(FakeBrowser::Calls(fake.Fake()).back(), "get_main_frame");
  // A browser that has no frame of that name is another failure, -34, though the answers are the
  // same as without a browser.
  fake.Fake()->Answer("get_frame_by_name", nullptr);
  EXPECT_EQ(control.GetUrl("side"), "");
  EXPECT_EQ(control.GetHtmlSource("side", 0, -1), -1);
  EXPECT_EQ(control.ErrorCode(), -34);
  EXPECT_EQ(control.LastCallbackId, 0) << "no id went to a request that was not made";
  control.Browser = nullptr;
}

}  // namespace
