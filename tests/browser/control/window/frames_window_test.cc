// The frames of a real page with two iframes, by name and by identifier, and each editing
// command on a text field of the focused frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/loopback_site.h"
#include "tests/support/real_control.h"

namespace {

using control_test::LoadedPage;
using control_test::RealControl;
using testing_support::LoopbackSite;

constexpr char kFramed[] =
    "<html><head><title>Framed</title></head><body>"
    "<iframe name='left' src='/left'></iframe><iframe name='right' src='/right'></iframe>"
    "</body></html>";

TEST_F(RealControl, TheFramesOfAPageWithTwoIframesAreFoundByNameAndIdentifier) {
  LoopbackSite site({{"/framed", 200, kFramed},
                     {"/left", 200, "<html><head><title>Left</title></head></html>"},
                     {"/right", 200, "<html><head><title>Right</title></head></html>"}});
  LoadedPage<> page(site.Url("/framed"));
  ASSERT_TRUE(page.loaded());
  page.Call([&](CEF_Class& c) {
    // The main frame, by a blank name and by its identifier (whole, as the browser gave it).
    EXPECT_EQ(c.GetUrl(), site.Url("/framed"));
    runtime::Queue<CefFrameIdentifierQType> ids;
    ASSERT_EQ(c.GetFrameIdentifiers(ids), 1);
    ASSERT_GE(ids.Records(), 1);
    // Get(n) loads record n into ids.Buffer, so the identifier has to be read from Buffer after
    // this call. Records are counted from 1.
    ids.Get(1);
    EXPECT_EQ(c.GetUrl(ids.Buffer.FrameIdentifier), site.Url("/framed"));
    std::unique_ptr<CEF_FrameClass> main = c.GetMainFrame();
    ASSERT_NE(main, nullptr);
    std::unique_ptr<CEF_StringClass> text = main->get_identifier();
    ASSERT_NE(text, nullptr);
    // The frame object gives its identifier as text, the queue as a value. Both must name the same
    // frame, so the text is compared with the decimal form of Bits().
    EXPECT_EQ(text->GetValue(), std::to_string(ids.Buffer.FrameIdentifier.Bits()));
  });

  // The page side reports each frame as its document starts: the two iframes may follow the
  // main frame's load.
  std::int32_t count = 0;
  // Each poll goes through page.Call, so the count is read where the control runs. The check after
  // the loop gives the verdict, also when the wait runs out before three frames are known.
  testing_support::WaitUntil([&] {
    page.Call([&](CEF_Class& c) { count = c.GetFrameCount(); });
    return count == 3;
  });
  EXPECT_EQ(count, 3);
  page.Call([&](CEF_Class& c) {
    Corvex names;
    EXPECT_EQ(c.GetFrameNames(names), 1);
    // The main frame first; the iframes in the order their documents started.
    const std::string listed = names.GetValue();
    // The main frame has a blank name, so the list opens with a comma: "", "left" and "right" join
    // to ",left,right".
    EXPECT_TRUE(listed == ",left,right" || listed == ",right,left") << listed;
    EXPECT_EQ(c.GetUrl("left"), site.Url("/left"));
    // Blanks at the end of a frame name do not count in the lookup, so "right  " finds the frame
    // named "right".
    EXPECT_EQ(c.GetUrl("right  "), site.Url("/right"));
    runtime::Queue<CefFrameIdentifierQType> ids;
    c.GetFrameIdentifiers(ids);
    ASSERT_EQ(ids.Records(), 3);
    std::vector<std::string> urls;
    for (std::int32_t n = 1; n <= 3; ++n) {
      ids.Get(n);
      urls.push_back(c.GetUrl(ids.Buffer.FrameIdentifier));
    }
    ASSERT_EQ(urls.front(), site.Url("/framed"));
    // Only the iframes are sorted. The main frame must already stand first, while the other two
    // may come in either order; sorted, "/left" comes before "/right" and one expected list fits
    // both cases.
    std::sort(urls.begin() + 1, urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{site.Url("/framed"), site.Url("/left"),
                                              site.Url("/right")}));
    // A name that no frame has gives a null frame and leaves -34 as the error code, so the code is
    // read straight after the lookup.
    EXPECT_EQ(c.GetFrame("nosuchframe"), nullptr);
    EXPECT_EQ(c.ErrorCode(), -34);
  });
}

// The script focuses the field as the page loads, and onfocus selects its whole value, so the edit
// commands have a field to act on without a mouse or key event.
constexpr char kField[] =
    "<html><head><title>Field</title></head><body>"
    "<input id='f' value='hello world' onfocus='this.select()'>"
    "<script>document.getElementById('f').focus()</script></body></html>";

TEST_F(RealControl, EachEditCommandActsOnATextFieldOfTheFocusedFrame) {
  LoopbackSite site({{"/field", 200, kField}});
  LoadedPage<> page(site.Url("/field"));
  ASSERT_TRUE(page.loaded());
  page.Call([](CEF_Class& c) { c.SetFocus(); });
  struct Step {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> command;
    std::string value;  // of the field afterwards
  };
  // The steps form one chain, since each starts from the field, clipboard and undo history that
  // the step before it left. Copy keeps "hello world", delete empties the field, the first paste
  // brings the text back and the second adds it again behind the caret. Undo takes off only that
  // second paste. A step moved or left out changes the values expected of those after it.
  const Step steps[] = {
      {"select all", [](CEF_Class& c) { return c.SelectAll(); }, "hello world"},
      {"copy", [](CEF_Class& c) { return c.Copy(""); }, "hello world"},
      {"delete", [](CEF_Class& c) { return c.Del(); }, ""},
      {"paste", [](CEF_Class& c) { return c.Paste(); }, "hello world"},
      {"paste and match style", [](CEF_Class& c) { return c.PasteAndMatchStyle(); },
       "hello worldhello world"},
      {"undo", [](CEF_Class& c) { return c.Undo(); }, "hello world"},
      {"redo", [](CEF_Class& c) { return c.Redo(); }, "hello worldhello world"},
      {"select all again", [](CEF_Class& c) { return c.SelectAll(""); },
       "hello worldhello world"},
      {"cut", [](CEF_Class& c) { return c.Cut(); }, ""},
      {"paste what was cut", [](CEF_Class& c) { return c.Paste(); }, "hello worldhello world"},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::int32_t sent = 0;
    page.Call([&](CEF_Class& c) { sent = step.command(c); });
    // The 1 tells only that the command was sent. Whether it changed the field is seen in the
    // title below.
    EXPECT_EQ(sent, 1);
    ++n;
    // The step number makes every title new. Steps 1 and 2 both leave "hello world", but the
    // titles are "1:hello world" and "2:hello world", so the title of an earlier step cannot pass
    // for the answer of this one.
    const std::string mark = std::to_string(n) + ":";
    EXPECT_EQ(page.TitleAfter("document.title = '" + mark + "' + document.getElementById('f').value",
                              mark),
              mark + step.value);
  }
}

}  // namespace
