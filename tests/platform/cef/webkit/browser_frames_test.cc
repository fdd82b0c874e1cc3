// The frames of a page with two iframes as the browser offers them: found by identifier and by
// name, counted and listed, each telling its own address, name and parent, and acting in its
// own document only.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/strings.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/text_visitor.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

constexpr char kFramed[] =
    "<html><head><title>Framed</title></head><body>main words"
    "<iframe name='left' src='/left'></iframe><iframe name='right' src='/right'></iframe>"
    "</body></html>";
constexpr char kLeft[] = "<html><body contenteditable>left words</body></html>";
constexpr char kRight[] = "<html><body contenteditable>right words</body></html>";

// A frame table with its reference, released at the end.
class Frame {
 public:
  // Takes over the caller's reference without adding one. Null is allowed, since the lookups
  // answer null when no frame matches; only the bool test and get() may then be used.
  explicit Frame(cef_frame_t* frame) : frame_(frame) {}
  ~Frame() {
    if (frame_ != nullptr) cef_test::Release(frame_);
  }
  // A copy would release the same reference a second time, so a Frame stays where it was made.
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  cef_frame_t* operator->() const { return frame_; }
  cef_frame_t* get() const { return frame_; }
  explicit operator bool() const { return frame_ != nullptr; }

  // Calls whichever string getter the member pointer names, such as get_name or get_url. The
  // caller owns the string that comes back, so it is copied into value before it is freed; freeing
  // first would leave View looking at released memory.
  std::u16string Read(cef_string_userfree_t (*CEF_CALLBACK cef_frame_t::*member)(cef_frame_t*)) {
    cef_string_userfree_t text = (frame_->*member)(frame_);
    std::u16string value(cef_impl::View(text));
    cef_string_userfree_utf16_free(text);
    return value;
  }
  // get_text answers through a visitor and not by its return value. A count of 1 means that only
  // the visitor's own reference is left, so the browser side has finished with it and text can be
  // read. Exactly one visit is expected, even for an emptied document.
  std::u16string Text() {
    TextVisitor visitor;
    frame_->get_text(frame_, visitor.Give());
    EXPECT_TRUE(testing_support::WaitUntil([&] { return visitor.fake.refs == 1; }));
    EXPECT_EQ(visitor.visits.load(), 1);
    return visitor.text;
  }

 private:
  cef_frame_t* frame_;
};

// Gathers what a list getter fills in; the same code serves identifiers and names. The list
// belongs to this function from alloc to free, and the values are copied out, so the result does
// not depend on it.
std::vector<std::u16string> List(cef_browser_t* browser,
                                 void (*CEF_CALLBACK cef_browser_t::*member)(cef_browser_t*,
                                                                             cef_string_list_t)) {
  cef_string_list_t list = cef_string_list_alloc();
  (browser->*member)(browser, list);
  std::vector<std::u16string> values;
  for (std::size_t i = 0; i < cef_string_list_size(list); ++i) {
    cef_string_t value{};
    cef_string_list_value(list, i, &value);
    values.emplace_back(cef_impl::View(&value));
    // cef_string_list_value hands out a copy of the entry, which has to be cleared on each round
    // or it would leak.
    cef_string_utf16_clear(&value);
  }
  cef_string_list_free(list);
  return values;
}

// The frame comes back with a reference that the caller must release, which is why the tests wrap
// the result in a Frame at once.
cef_frame_t* ByName(cef_browser_t* browser, const std::u16string& name) {
  cef_string_t arg = Text(name);
  return browser->get_frame_by_name(browser, &arg);
}

cef_frame_t* ByIdentifier(cef_browser_t* browser, const std::u16string& identifier) {
  cef_string_t arg = Text(identifier);
  return browser->get_frame_by_identifier(browser, &arg);
}

// Each test starts with the page loaded and its iframes in place, so frames can be looked up
// without further waiting.
class FramedPage : public BrowserSide {
 protected:
  void SetUp() override {
    loaded_.emplace(client_, site_.Url("/framed"));
    cef_browser_t* browser = loaded_->browser();
    ASSERT_NE(browser, nullptr);
    // The main frame and two iframes make 3. The iframes may turn up after the page itself, and a
    // test that listed the frames too early would find fewer.
    ASSERT_TRUE(testing_support::WaitUntil([&] {
      return browser->get_frame_count(browser) == 3;
    })) << browser->get_frame_count(browser);
  }
  void TearDown() override { loaded_.reset(); }

  cef_browser_t* browser() { return loaded_->browser(); }

  LoopbackSite site_{{{"/framed", 200, kFramed}, {"/left", 200, kLeft}, {"/right", 200, kRight}}};
  TestClient client_;
  // Empty until SetUp fills it. It is declared after the site and the client because the browser
  // uses both, and so has to go before them.
  std::optional<LoadedBrowser> loaded_;
};

TEST_F(FramedPage, EachFrameIsFoundByItsIdentifierAndTellsWhatItIs) {
  // Identifiers and names are expected in the same order, main frame first and then the iframes as
  // they stand in the page. The loop below relies on this when it pairs ids[i] with expected[i].
  const std::vector<std::u16string> ids = List(browser(), &cef_browser_t::get_frame_identifiers);
  EXPECT_EQ(List(browser(), &cef_browser_t::get_frame_names),
            (std::vector<std::u16string>{u"", u"left", u"right"}));
  // Must end the test on a mismatch: ids[0] is read next, and a longer list would run past the
  // three entries of expected.
  ASSERT_EQ(ids.size(), 3u);
  Frame main(browser()->get_main_frame(browser()));
  EXPECT_EQ(main.Read(&cef_frame_t::get_identifier), ids[0]);
  struct Expected {
    std::u16string name;
    std::string path;
  };
  const Expected expected[] = {{u"", "/framed"}, {u"left", "/left"}, {u"right", "/right"}};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cef_impl::ToUtf8(ids[i]));
    Frame frame(ByIdentifier(browser(), ids[i]));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->is_valid(frame.get()), 1);
    EXPECT_EQ(frame->is_main(frame.get()), i == 0 ? 1 : 0);
    EXPECT_EQ(frame.Read(&cef_frame_t::get_identifier), ids[i]);
    EXPECT_EQ(frame.Read(&cef_frame_t::get_name), expected[i].name);
    EXPECT_EQ(frame.Read(&cef_frame_t::get_url), Wide(site_.Url(expected[i].path)));
    // The main frame has no parent, so this may hold null, which Frame neither uses nor releases.
    Frame parent(frame->get_parent(frame.get()));
    if (i == 0) {
      EXPECT_FALSE(parent);
    } else {
      ASSERT_TRUE(parent);
      EXPECT_EQ(parent->is_main(parent.get()), 1);
      // Only the iframes are looked up by name here; both ways of finding a frame must lead to the
      // same identifier.
      Frame named(ByName(browser(), expected[i].name));
      ASSERT_TRUE(named);
      EXPECT_EQ(named.Read(&cef_frame_t::get_identifier), ids[i]);
    }
    // get_browser adds a reference of its own, released below once the comparison is done.
    cef_browser_t* owner = frame->get_browser(frame.get());
    EXPECT_EQ(owner->is_same(owner, browser()), 1);
    cef_test::Release(owner);
  }
}

TEST_F(FramedPage, OnlyTheWholeTextOfAKnownIdentifierOrNameFindsAFrame) {
  const std::u16string main_id = List(browser(), &cef_browser_t::get_frame_identifiers)[0];
  // Near misses of a real identifier. With an identifier of 12 these would be -12, +12, 12 with a
  // space after or before it, and 120. The last entry is 2 to the power of 64, one more than an
  // unsigned 64-bit number holds, so a parser that wraps would read it as 0.
  const std::u16string refused[] = {u"",           u"0",  u"-" + main_id, u"+" + main_id,
                                    main_id + u" ", u" " + main_id,      main_id + u"0",
                                    u"18446744073709551616"};
  for (const std::u16string& id : refused) {
    SCOPED_TRACE(cef_impl::ToUtf8(id));
    // The temporary Frame releases a frame that was found against expectation, so a failure here
    // does not also leak.
    EXPECT_FALSE(Frame(ByIdentifier(browser(), id)));
  }
  EXPECT_FALSE(Frame(ByName(browser(), u"nosuchframe")));
  // Names are compared with their case: the iframe is called left.
  EXPECT_FALSE(Frame(ByName(browser(), u"Left")));
  // An empty name finds the main frame, whose name is empty, while an empty identifier finds
  // nothing.
  Frame main(ByName(browser(), u""));
  ASSERT_TRUE(main);
  EXPECT_EQ(main->is_main(main.get()), 1);
}

TEST_F(FramedPage, EditsAndScriptsOfAnIframeActInItsDocumentOnly) {
  Frame left(ByName(browser(), u"left"));
  Frame right(ByName(browser(), u"right"));
  ASSERT_TRUE(left && right);
  // The order matters, as del removes what is selected. It can change the document only because
  // the body is contenteditable.
  left->select_all(left.get());
  left->del(left.get());
  // WebKit leaves a line break in an emptied editable body.
  EXPECT_EQ(left.Text().find(u"words"), std::u16string::npos);
  // The right iframe is editable as well, so its text would be gone too if the edit had reached
  // more than the left one.
  EXPECT_EQ(right.Text(), u"right words");
  Frame main(browser()->get_main_frame(browser()));
  // The text of the main frame leaves out the words of the iframes inside it.
  EXPECT_EQ(main.Text(), u"main words");

  // The script runs in the iframe's own window: its name tells which.
  const std::u16string script = u"parent.document.title = 'ran in ' + window.name";
  cef_string_t code = Text(script);
  // The script has no address of its own, hence the null, and counts its lines from 1. It sets the
  // title of the parent page because that is what the client hears about: run in the right iframe
  // it gives "ran in right", while any other window would put its own name there.
  right->execute_java_script(right.get(), &code, nullptr, 1);
  EXPECT_TRUE(client_.log.WaitUntil([](const std::vector<Event>& events) {
    return std::any_of(events.begin(), events.end(), [](const Event& e) {
      return e.name == "title" && e.text == u"ran in right";
    });
  })) << client_.log.Describe();
}

}  // namespace
}  // namespace webkit_test
