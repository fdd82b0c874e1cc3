/*
 * Drives the browser, frame and menu-model wrappers over tables of stub functions, so no live
 * engine is needed. Frame identifiers leave the fake as decimal text, become INT64 records in a
 * queue, and go back through the wrapper as text that the fake looks up. The second half follows
 * references through repeated Init and Kill calls by counting releases on the tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "browser/core/browser.h"
#include "browser/core/menu_model.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_table.h"

namespace {

using core_test::FakeTable;

// A browser with three frames whose identifiers need all 64 bits, found again by identifier.
struct ThreeFrames : FakeTable<cef_browser_t> {
  ThreeFrames() {
    table.get_frame_identifiers = [](cef_browser_t*, cef_string_list_t list) {
      for (const char16_t* id : {u"4294967297", u"18446744073709551615", u"7"}) {
        cef_string_t s{const_cast<char16_t*>(id), std::char_traits<char16_t>::length(id), nullptr};
        cef_string_list_append(list, &s);
      }
    };
    // The lambda captures nothing, as a C function pointer requires, and reaches its frames
    // through `self`. The lookup is by exact decimal text, so the wrapper must write the pair
    // {0xFFFFFFFF, -1} as 18446744073709551615; the signed form "-1" would find no frame.
    table.get_frame_by_identifier = [](cef_browser_t* self, const cef_string_t* id) {
      auto* fake = static_cast<ThreeFrames*>(FakeTable::Of(self));
      auto found = fake->frames.find(core_test::Utf8({id->str, id->length}));
      return found != fake->frames.end() ? &found->second.table : nullptr;
    };
    frames["4294967297"].refs = 1;
    frames["18446744073709551615"].refs = 1;
    frames["7"].refs = 1;
  }
  std::map<std::string, FakeTable<cef_frame_t>> frames;
};

// Keeping the identifier text's first 8 bytes lost every identifier longer than 8 digits, so
// no such frame was ever found again.
TEST(CefBrowserFrames, IdentifiersKeepAll64BitsAndFindTheirFrames) {
  ThreeFrames fake;
  CEF_BrowserClass browser;
  browser.Init(&fake.table);
  runtime::Queue<CefFrameIdentifierQType> identifiers;
  // A record already in the queue shows that the call appends: three identifiers on top of this
  // one make four, and {1, 2} must still come first.
  identifiers.Buffer.FrameIdentifier = INT64{1, 2};
  identifiers.Add();
  browser.Get_Frame_Identifiers(identifiers);
  ASSERT_EQ(identifiers.Records(), 4);
  // Pairs are {Lo, Hi} and the number is Hi * 2^32 + Lo, so 4294967297, which is 2^32 + 1, becomes
  // {1, 1}.
  const INT64 expected[] = {{1, 2}, {1, 1}, {0xFFFFFFFFu, -1}, {7, 0}};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(identifiers.At(n).FrameIdentifier.Lo, expected[n - 1].Lo) << n;
    EXPECT_EQ(identifiers.At(n).FrameIdentifier.Hi, expected[n - 1].Hi) << n;
  }
  for (const char* id : {"4294967297", "18446744073709551615", "7"}) {
    SCOPED_TRACE(id);
    int n = std::string(id) == "7" ? 4 : std::string(id) == "4294967297" ? 2 : 3;
    std::unique_ptr<CEF_FrameClass> frame =
        browser.Get_Frame_ByIdent(identifiers.At(n).FrameIdentifier);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ObjectAddress, &fake.frames[id].table);
  }
  EXPECT_EQ(browser.Get_Frame_ByIdent(INT64{8, 0}), nullptr);  // names no frame

  CEF_BrowserClass empty;
  DebugOutputCapture capture;
  // A call on a wrapper without a table must leave the caller's queue as it was, still at four
  // records.
  empty.Get_Frame_Identifiers(identifiers);
  EXPECT_EQ(identifiers.Records(), 4);
  EXPECT_EQ(
      empty.Error(),
      "CEF:ERROR: [CEF_BrowserClass.Get_Frame_Identifiers] -1: CEF Object Not Initialized. []");
}

TEST(CefBrowserFrames, InitChecksTheSizeAndReportsASecondInit) {
  FakeTable<cef_browser_t> first, second, odd(100);
  CEF_BrowserClass browser;
  EXPECT_EQ(browser.Init(nullptr), 0);
  EXPECT_EQ(browser.Init(&odd.table), 0);
  EXPECT_EQ(browser.ErrorCode(), 0);
  EXPECT_EQ(browser.IsInitialized(), 0);
  ASSERT_EQ(browser.Init(&first.table), 1);
  DebugOutputCapture capture;
  // A second Init succeeds and takes over the new table, but it reports the repeat and must give
  // back the first table's reference, or that object would leak.
  ASSERT_EQ(browser.Init(&second.table), 1);
  EXPECT_TRUE(capture.Contains("] -19: Browser Already Initialized."));
  EXPECT_EQ(browser.ErrorCode(), -65);
  EXPECT_EQ(first.releases, 1);
  browser.Kill();
  // Kill may be repeated: the second call must not release the table again, so the count below
  // stays at one.
  browser.Kill();
  EXPECT_EQ(second.releases, 1);
  EXPECT_EQ(browser.TableCopy.get_host, nullptr);

  // A frame wrapper takes any table of a frame's size; a menu model only its own.
  FakeTable<cef_frame_t> frame;
  CEF_FrameClass frameWrapper;
  EXPECT_EQ(frameWrapper.Init(&frame.table), 1);
  CEF_MenuModelClass menu;
  EXPECT_EQ(menu.Init(&frame.table), 0);
}

}  // namespace
