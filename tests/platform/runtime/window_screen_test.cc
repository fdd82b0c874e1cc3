/*
 * Checks how values move between the screen and the variables bound to a form's controls. The two
 * are kept apart: Display brings a changed variable to the screen, Update copies the screen's text
 * into the variable, and typing alone changes just the screen. Leaving an edited entry or toggling
 * a check box copies without a call to Update. Texts carry a generation, and a report made for an
 * older one is dropped. The fixture's helpers wait for the window, so a test can read the result
 * straight away.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/recording_display.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RecordingDisplay;
using testing_support::RunningWindow;
using What = ControlChange::What;

// Fixed texts start blank, as the runtime's do.
struct Variables {
  // The arrays are filled to the end and have no terminating null, so reading them needs the
  // length, as in std::string(v_.name, 10).
  Variables() {
    std::memset(name, ' ', sizeof name);
    std::memset(small, ' ', sizeof small);
  }
  char name[10];
  double zoom = 0;
  double level = 2.5;
  std::string html;
  std::int32_t numbers = 1;
  std::uint8_t wrap = 0;
  char small[4];
};

WindowDefinition Form(Variables& v) {
  return {.caption = "Form",
          .at = {0, 0, 200, 150},
          .controls = {
              Entry("?NAME").Use(v.name).At(4, 4, 80, 10),                         // 1
              Entry("?ZOOM").Use(v.zoom).Picture("n10.2").At(4, 18, 40, 10),       // 2
              Text("?LEVEL").Use(v.level).At(50, 18, 40, 10),                      // 3
              TextBox("?HTML").Use(v.html).MaxLength(7).At(4, 32, 120, 40),        // 4
              Check("?NUMBERS", "Line Numbers").Use(v.numbers).At(4, 80, 60, 10),  // 5
              Check("?WRAP", "WordWrap").Use(v.wrap).At(4, 92, 60, 10),            // 6
              Entry("?SMALL").Use(v.small).At(4, 104, 40, 10),                     // 7
              Button("?OK", "OK").At(100, 130, 40, 14),                            // 8
          }};
}

class WindowScreen : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the display is there when the window
  // opens, and the variables outlive the window bound to them.
  RecordingDisplay display_;
  Variables v_;
  RunningWindow window_{[this] { return Form(v_); }};

  unsigned Generation(int control) {
    unsigned generation = 0;
    // The empty call makes a round trip through the window, so that what it was still sending is
    // recorded before it is read.
    window_.Call([&](Window&) {});
    for (const ControlChange& c : display_.Changes(What::Text, control)) generation = c.generation;
    for (const ControlView& c : display_.LastView().controls) {
      // The view may be newer than the last recorded change, or there may be no change yet, so the
      // larger number is taken.
      if (c.number == control && c.generation > generation) generation = c.generation;
    }
    return generation;
  }
  std::string Screen(int control) {
    std::string text;
    window_.Call([&](Window& w) { text = w.ScreenText(control); });
    return text;
  }
  void Type(int control, std::string_view text) {
    // Reports the text under the current generation, as an up-to-date widget would; with an older
    // number it would be dropped.
    screen::Edited(window_.handle(), control, text, Generation(control));
    window_.Settle();
  }
};

TEST_F(WindowScreen, TypingSurvivesRedisplaysUntilTheProgramChangesTheVariable) {
  Type(1, "abc");
  PostEvent(window_.handle(), 0x5165, 0);  // an event, so the window redisplays
  window_.Settle();
  EXPECT_EQ(Screen(1), "abc");
  EXPECT_EQ(std::string(v_.name, 10), std::string(10, ' ')) << "nothing copied without Update";
  EXPECT_EQ(display_.Changes(What::Text, 1).size(), 0u) << "the widget was not written again";
  // Taken before the program's write, so that the report sent with it later looks like typing that
  // crossed the write on its way.
  unsigned typed_at = Generation(1);
  window_.Call([&](Window& w) {
    // Exactly ten bytes, since the array has no room for a terminator. The screen shows the text
    // without its trailing blanks, as "xyz".
    std::memcpy(v_.name, "xyz       ", 10);
    w.Display();
  });
  screen::Edited(window_.handle(), 1, "abcd", typed_at);  // typed before the program's write came
  window_.Settle();
  EXPECT_EQ(Screen(1), "xyz") << "a report older than the program's write is dropped";
  ASSERT_EQ(display_.Changes(What::Text, 1).size(), 1u);
  EXPECT_EQ(display_.Changes(What::Text, 1)[0].text, "xyz");
}

TEST_F(WindowScreen, LeavingAnEditedEntryAcceptsItFromTheScreenButAPostedAcceptCopiesNothing) {
  Type(1, "typed");
  screen::Focused(window_.handle(), 1);
  // Moving the focus to 8 first accepts entry 1, so 1h@1 comes before 101h@8, and the text is
  // copied with blanks up to ten characters.
  screen::Focused(window_.handle(), 8);
  window_.Settle();
  EXPECT_EQ(Describe(window_.Seen()), "203h@0 101h@1 1h@1 101h@8 ");
  EXPECT_EQ(std::string(v_.name, 10), "typed     ");
  Type(1, "second");
  window_.Call([](Window& w) { w.Post(kEventAccepted, 1); });
  window_.Settle();
  EXPECT_EQ(std::string(v_.name, 10), "typed     ") << "a posted accepted event copies nothing";
  window_.Call([](Window& w) { w.Update(1); });
  EXPECT_EQ(std::string(v_.name, 10), "second    ");
}

TEST_F(WindowScreen, PicturesNumbersAndLineEndingsBetweenScreenAndVariable) {
  EXPECT_EQ(Screen(2), "0.00");
  EXPECT_EQ(Screen(3), "2.5") << "a real shows without trailing zeros";
  Type(2, "3.5");
  Type(4, "ab\ncd");
  Type(7, "ab\xE2\x82\xAC");  // "ab€": five bytes in a four-byte variable
  window_.Call([](Window& w) {
    // Update without a control number covers the controls typed into above; Display then writes
    // the variables back in their own form.
    w.Update();
    w.Display();
  });
  EXPECT_EQ(v_.zoom, 3.5);
  EXPECT_EQ(Screen(2), "3.50") << "the picture's form comes back after the update";
  EXPECT_EQ(v_.html, "ab\r\ncd") << "the text box's lines end with CR LF in the variable";
  EXPECT_EQ(std::string(v_.small, 4), "ab  ") << "cut before the character that does not fit";
  EXPECT_EQ(Screen(7), "ab");
  Type(4, "abc\ndefgh");  // 10 bytes bound; 7 allowed
  // The limit of 7 counts the line end as the two bytes CR LF: 3 for "abc", 2 for the line end and
  // 2 for "de".
  EXPECT_EQ(Screen(4), "abc\nde");
  window_.Call([](Window& w) {
    w.Update(4);
    w.SetProperty(3, kPropText, "caption");
  });
  EXPECT_EQ(v_.html, "abc\r\nde");
}

TEST_F(WindowScreen, EachToggleOfACheckBoxIsAcceptedIntoItsLongOrByte) {
  EXPECT_EQ(Screen(5), "1");
  screen::Toggled(window_.handle(), 5, false, Generation(5));
  screen::Toggled(window_.handle(), 6, true, Generation(6));
  window_.Settle();
  // A toggle needs neither Update nor a change of focus to reach the variable, whether that has
  // four bytes or one.
  EXPECT_EQ(v_.numbers, 0);
  EXPECT_EQ(v_.wrap, 1);
  screen::Toggled(window_.handle(), 6, false, Generation(6));
  window_.Settle();
  EXPECT_EQ(v_.wrap, 0);
  EXPECT_EQ(Describe(window_.Seen()), "203h@0 1h@5 1h@6 1h@6 ");
}

}  // namespace
