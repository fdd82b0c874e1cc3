// The frames of the control's page against a fake browser: lookups and what each reports,
// 64-bit identifiers kept whole, the frame names and count, and the editing commands with the
// frame each one goes to.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/fake_browser.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;

// Checks a control's frame lookups, frame lists and editing commands by three things: the answer,
// the error the control then holds, and the calls the fakes logged. The lookups need both Browser
// and a CreatedBrowser of 1. Tests set Browser back to nullptr at the end, so the control no
// longer points at the fake when it is destroyed. Append fills the CEF string lists in the order
// given, and Reported matches an error by code and label.
void Append(cef_string_list_t list, std::initializer_list<const char16_t*> texts) {
  for (const char16_t* text : texts) {
    const std::u16string held = text;
    cef_string_t arg = cef_test::S(held);
    cef_string_list_append(list, &arg);
  }
}

// The text has to contain, for example, "[CEF_Class.GetFrame] -21", with anything before or after
// it. The substring alone would let -2 match -21; comparing ErrorCode rules that out.
bool Reported(CEF_Class& control, int code, const std::string& label) {
  return control.ErrorCode() == code &&
         control.Error().find("[" + label + "] " + std::to_string(code)) != std::string::npos;
}

TEST(FrameLookups, WithoutABrowserEachReportsUnderItsOwnLabel) {
  struct Case {
    std::string label;
    std::function<std::unique_ptr<CEF_FrameClass>(CEF_Class&)> lookUp;
  };
  const Case cases[] = {
      {"CEF_Class.GetFrame", [](CEF_Class& c) { return c.GetFrame(INT64{1, 0}); }},
      {"CEF_Class.GetFrame", [](CEF_Class& c) { return c.GetFrame("side"); }},
      {"CEF_Class.GetFocusedFrame", [](CEF_Class& c) { return c.GetFocusedFrame(); }},
      {"CEF_Class.GetMainFrame", [](CEF_Class& c) { return c.GetMainFrame(); }},
  };
  FakeCef cef;
  FakeBrowser fake(cef);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CEF_Class control;
    EXPECT_EQ(c.lookUp(control), nullptr);
    EXPECT_TRUE(Reported(control, -21, c.label)) << control.Error();
    control.Browser = &fake.browser;  // a browser that closed: CreatedBrowser is 0 again
    // The pointer alone is not enough: while CreatedBrowser is 0 the lookups still answer null
    // with -21.
    EXPECT_EQ(c.lookUp(control), nullptr);
    EXPECT_TRUE(Reported(control, -21, c.label));
    control.CreatedBrowser = 1;
    std::unique_ptr<CEF_FrameClass> frame = c.lookUp(control);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsInitialized(), 1);
    control.Browser = nullptr;
  }
}

// A frame the wrapper cannot take came back uninitialised, and its reference was never
// released.
TEST(FrameLookups, AFrameThatCannotBeWrappedIsReleasedAndNoneIsAnswered) {
  FakeCef cef;
  FakeBrowser fake(cef);
  // One pointer smaller than cef_frame_t, which is what makes the wrapper refuse it with -15.
  cef_frame_t* odd = cef.Make<cef_frame_t>(sizeof(cef_frame_t) - sizeof(void*));
  auto* oddFake = core_test::FakeTable<cef_frame_t>::Of(odd);
  fake.Fake()->Answer("get_frame_by_name", static_cast<void*>(odd));
  fake.Fake()->Answer("get_frame_by_identifier", static_cast<void*>(odd));
  CEF_Class control;
  fake.Attach(control);
  // Stands for the reference a CEF lookup hands its caller; 0 after the call shows that the
  // refusal gave it back. It is set again below because the first lookup has used it up.
  oddFake->refs = 1;
  EXPECT_EQ(control.GetFrame("odd"), nullptr);
  EXPECT_TRUE(Reported(control, -15, "CEF_Class.GetFrame")) << control.Error();
  EXPECT_EQ(oddFake->refs, 0);
  oddFake->refs = 1;
  EXPECT_EQ(control.GetFrame(INT64{2, 0}), nullptr);
  EXPECT_EQ(oddFake->refs, 0);
  EXPECT_EQ(control.Copy("odd"), 0);
  EXPECT_TRUE(oddFake->Log().empty()) << "no command went to it";
  control.Browser = nullptr;
}

TEST(FrameLookups, FrameIdentifiersAreKeptWhole) {
  FakeCef cef;
  FakeBrowser fake(cef, [](cef_browser_t& browser) {
    browser.get_frame_identifiers = [](cef_browser_t*, cef_string_list_t list) {
      // The values sit where a narrower type would fail: 4294967296 is 2^32, whose low 32 bits are
      // all 0, and 18446744073709551615 is 2^64 - 1, which a signed 64-bit type cannot hold.
      Append(list, {u"1", u"4294967296", u"18446744073709551615"});
    };
  });
  CEF_Class control;
  runtime::Queue<CefFrameIdentifierQType> ids;
  EXPECT_EQ(control.GetFrameIdentifiers(ids), 0);
  fake.Attach(control);
  EXPECT_EQ(control.GetFrameIdentifiers(ids), 1);
  std::vector<std::uint64_t> bits;
  // Queue records count from 1, and Get loads record n into Buffer, replacing the one before.
  for (std::int32_t n = 1; n <= ids.Records(); ++n) {
    ids.Get(n);
    bits.push_back(ids.Buffer.FrameIdentifier.Bits());
  }
  EXPECT_EQ(bits, (std::vector<std::uint64_t>{1, 4294967296u, 18446744073709551615u}));
  ids.Get(3);
  ASSERT_NE(control.GetFrame(ids.Buffer.FrameIdentifier), nullptr);
  EXPECT_EQ(FakeBrowser::Calls(fake.Fake()).back(),
            "get_frame_by_identifier '18446744073709551615'");
  control.Browser = nullptr;
}

TEST(FrameLists, NamesAreJoinedAfterTheLinesAlreadyHeldAndTheCountNeedsABrowser) {
  FakeCef cef;
  FakeBrowser fake(cef, [](cef_browser_t& browser) {
    browser.get_frame_names = [](cef_browser_t*, cef_string_list_t list) {
      Append(list, {u"", u"left", u"right"});
    };
  });
  fake.Fake()->Answer("get_frame_count", 3);
  CEF_Class control;
  EXPECT_EQ(control.GetFrameCount(), -1);
  Corvex before;
  before.AddLine("x");
  EXPECT_EQ(control.GetFrameNames(before), 0);
  EXPECT_EQ(before.GetValue(), "x") << "the lines held are joined all the same";
  fake.Attach(control);
  EXPECT_EQ(control.GetFrameCount(), 3);
  Corvex names;
  EXPECT_EQ(control.GetFrameNames(names), 1);
  EXPECT_EQ(names.GetValue(), ",left,right");
  EXPECT_EQ(control.GetFrameNames(before), 1);
  // The held "x" comes first, then the empty name, which leaves two commas in a row.
  EXPECT_EQ(before.GetValue(), "x,,left,right");
  control.Browser = nullptr;
}

// One command in its two overloads. nameLabel is separate from name because the spelling can
// differ: SelectAll reports as CEF_Class.Selectall by name, but as CEF_Class.SelectAll by
// identifier.
struct EditCase {
  std::string name;
  std::function<std::int32_t(CEF_Class&, std::string_view)> byName;
  std::function<std::int32_t(CEF_Class&, INT64)> byIdentifier;
  std::string frameCall;
  std::string nameLabel;
};

// A macro, because Method has to serve as a member and, through #Method, as a string. The lambda
// parameter types pick the overload, and label must be a string literal to join with "CEF_Class.".
#define EDIT_CASE(Method, call, label)                                                   \
  EditCase {                                                                             \
    #Method, [](CEF_Class& c, std::string_view n) { return c.Method(n); },               \
        [](CEF_Class& c, INT64 i) { return c.Method(i); }, call, "CEF_Class." label      \
  }

TEST(EditCommands, EachGoesToTheFrameItNamesAndReportsUnderItsLabel) {
  const EditCase cases[] = {
      EDIT_CASE(Cut, "cut", "Cut"),
      EDIT_CASE(Copy, "copy", "Copy"),
      EDIT_CASE(Paste, "paste", "Paste"),
      EDIT_CASE(PasteAndMatchStyle, "paste_and_match_style", "PasteAndMatchStyle"),
      EDIT_CASE(Undo, "undo", "Undo"),
      EDIT_CASE(Redo, "redo", "Redo"),
      EDIT_CASE(SelectAll, "select_all", "Selectall"),
      EDIT_CASE(Del, "del", "Del"),
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCef cef;
    FakeBrowser fake(cef);
    CEF_Class control;
    EXPECT_EQ(c.byName(control, "side"), 0);
    EXPECT_TRUE(Reported(control, -21, c.nameLabel)) << control.Error();
    EXPECT_EQ(c.byIdentifier(control, INT64{3, 0}), 0);
    EXPECT_TRUE(Reported(control, -21, "CEF_Class." + c.name)) << control.Error();

    fake.Attach(control);
    // An empty or all-blank name means the focused frame, while "side  " loses its trailing spaces
    // before the lookup.
    EXPECT_EQ(c.byName(control, ""), 1);
    EXPECT_EQ(c.byName(control, "  "), 1);
    EXPECT_EQ(c.byName(control, "side  "), 1);
    // The parts are low, then high: 1 * 4294967296 + 3 = 4294967299, the number the lookup below
    // must show.
    EXPECT_EQ(c.byIdentifier(control, INT64{3, 1}), 1);
    std::vector<std::string> lookups;
    for (const std::string& call : FakeBrowser::Calls(fake.Fake())) {
      if (call.starts_with("get_")) lookups.push_back(call);
    }
    EXPECT_EQ(lookups, (std::vector<std::string>{"get_focused_frame", "get_focused_frame",
                                                 "get_frame_by_name 'side'",
                                                 "get_frame_by_identifier '4294967299'"}));
    // The three kinds of lookup answer the same fake frame, so its log holds the command four
    // times and nothing else.
    EXPECT_EQ(FakeBrowser::Calls(fake.Frame()), std::vector<std::string>(4, c.frameCall));

    fake.Fake()->Answer("get_frame_by_name", nullptr);
    EXPECT_EQ(c.byName(control, "nosuchframe"), 0);
    // With a browser attached, a failed name lookup reports under GetFrame's label; without one,
    // the command's own label was used.
    EXPECT_TRUE(Reported(control, -34, "CEF_Class.GetFrame"));
    control.Browser = nullptr;
  }
}

}  // namespace
