/*
 * Tests a list window that shows a large file one page at a time, and the form it opens to insert,
 * change and delete records. The list runs on a thread of its own; the tests send it keys and
 * button presses, let it settle, then compare the rows, the selected row and the record buffer
 * with a sorted copy of the names kept in memory. What belongs to the list's thread is reached
 * through Call. A second fixture starts the list over a file that does not exist yet, and the last
 * test covers the text form of a view position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/key_codes.h"
#include "platform/appkit/view_position.h"
#include "tests/support/product_list.h"
#include "tests/support/screen_driver.h"
#include "tests/support/procedure_thread.h"

namespace {

using appkit_testing::kFormName;
using appkit_testing::kFormOk;
using appkit_testing::kListBrowse;
using appkit_testing::kListChange;
using appkit_testing::kListDelete;
using appkit_testing::kListInsert;
using appkit_testing::ProductList;
using appkit_testing::ProductThread;
using appkit_testing::ScreenDriver;
using testing_support::ProcedureThread;

constexpr int kProducts = 10000;
// This has to agree with the height of the list in its window: the expected pages below are all
// worked out from it.
constexpr int kPage = 13;  // rows the list's height shows
// These are the Windows virtual-key codes.
constexpr int kDown = 0x28, kUp = 0x26, kPageDown = 0x22, kPageUp = 0x21, kHome = 0x24,
              kEnd = 0x23, kBackspace = 0x08;

// One word for each letter, in mixed case, so the order and the locator must ignore case.
const char* const kWords[] = {"anvil",  "Bucket", "chisel", "DRILL", "eclair", "File",  "gauge",
                              "Hammer", "iron",   "Jack",   "kettle", "LADLE", "mallet", "Nail",
                              "oven",   "Pliers", "quill",  "Rake",  "saw",    "Tongs", "urn",
                              "Vice",   "wrench", "Xylo",   "yoke",  "Zester"};

// 7 and 26 have no common factor, so any 26 numbers in a row use each word once, and the records
// are added out of alphabetical order. Name(0) is "anvil 00000" and Name(1) is "Hammer 00001". The
// number makes each name unique, so the expected order has no ties.
std::string Name(int i) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", i);
  return std::string(kWords[(i * 7) % 26]) + " " + number;
}

std::string Folded(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Fixture with 10000 stored products and a running list window. files_ and list_ point at objects
// that belong to the list's thread, so tests use them only inside thread_->Call.
class BrowseTest : public appkit_testing::ProductTest {
 protected:
  static void SetUpTestSuite() {
    // The vector is static and outlives a run of the suite, so it is cleared first; a repeated run
    // would otherwise hold each name twice.
    ordered_.clear();
    for (int i = 0; i < kProducts; ++i) ordered_.push_back(Name(i));
    // Plain byte order would put "Bucket" before "anvil", as capitals come first in ASCII. Folding
    // both sides gives the order that the list is expected to show.
    std::sort(ordered_.begin(), ordered_.end(),
              [](const std::string& a, const std::string& b) { return Folded(a) < Folded(b); });
  }

  void SetUp() override {
    ProductTest::SetUp();
    // The screen driver is made before the list's thread, so it is in place when the window opens.
    screen_ = std::make_unique<ScreenDriver>();
    ProductThread seed(FileName());
    ASSERT_EQ(seed.relate.Open(), appkit::kLevelBenign);
    appkit::DataFile& file = seed.product.File;
    // One transaction holds all the adds, which spares a commit for each of the 10000 records. It
    // must be committed before the list's thread starts reading.
    ASSERT_TRUE(file.Begin());
    for (int i = 0; i < kProducts; ++i) {
      // Clearing the buffer keeps a value of the previous record from being carried into the next
      // one.
      file.Clear();
      // Starting at 1000000 gives every identifier the same length, from G1000000 to G1009999,
      // with no duplicates.
      runtime::Store(file.Field(appkit::kProductGuid), "G" + std::to_string(1000000 + i));
      runtime::Store(file.Field(appkit::kProductName), Name(i));
      runtime::Store(file.Field(appkit::kProductDescription), "About " + Name(i));
      ASSERT_TRUE(file.Add());
    }
    ASSERT_TRUE(file.Commit());
    // files lives on this thread's stack. files_ is therefore set before the list runs and cleared
    // once it returns, and is valid only in between.
    thread_ = std::make_unique<ProcedureThread>([this] {
      ProductThread files(FileName());
      files_ = &files;
      appkit_testing::BrowseProducts(files, &list_);
      files_ = nullptr;
    });
    list_window_ = thread_->WaitForWindow();
    ASSERT_NE(list_window_, nullptr);
  }
  void TearDown() override {
    // The thread goes first because its list still uses the screen driver and the product file;
    // the rest follows in the reverse order of SetUp.
    thread_.reset();
    screen_.reset();
    ProductTest::TearDown();
  }

  void Key(int key_code, HWND window = nullptr) {
    // key_code may carry modifier bits, as TypeLetters sends them, and those bits are also passed
    // by themselves as the last argument. Settle then lets the list finish before the test looks
    // at it.
    runtime::screen::Key(window != nullptr ? window : list_window_, kListBrowse, key_code,
                         key_code & runtime::kKeyModifiers);
    thread_->Settle();
  }
  void Press(HWND window, int control) {
    runtime::screen::Pressed(window, control);
    thread_->Settle();
  }
  void TypeLetters(std::string_view letters) {
    for (char c : letters) {
      // A letter key has the code of its capital, and only the shift bit tells the cases apart:
      // 'A' is sent as 'A' plus kKeyShift, 'm' as plain 'M'.
      bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
      Key(std::toupper(static_cast<unsigned char>(c)) + (upper ? runtime::kKeyShift : 0));
    }
  }
  // The names the list shows.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : screen_->Rows(list_window_, kListBrowse)) {
      // The first column is the name.
      names.push_back(row[0]);
    }
    return names;
  }
  std::vector<std::string> Ordered(int from, int count) const {
    // from + count must not go past the 10000 names, so the last full page starts at 9987.
    return {ordered_.begin() + from, ordered_.begin() + from + count};
  }
  // Rows count from 1, so the selected name is Shown()[Choice() - 1].
  int Choice() { return screen_->Choice(list_window_, kListBrowse); }
  // The name in the list thread's record buffer, and the size of the BLOB read with it.
  std::string Buffer() {
    std::string name;
    // The name is copied while on the list's thread, since the buffer belongs to it. This needs
    // the list to be running, as files_ is null otherwise.
    thread_->Call([&] { name = files_->Value(appkit::kProductName); });
    return name;
  }

  static inline std::vector<std::string> ordered_;
  std::unique_ptr<ScreenDriver> screen_;
  std::unique_ptr<ProcedureThread> thread_;
  ProductThread* files_ = nullptr;
  ProductList* list_ = nullptr;
  HWND list_window_ = nullptr;
};

TEST_F(BrowseTest, TheListShowsOnePageAndMovesThroughTheFileByItsKeys) {
  EXPECT_EQ(Shown(), Ordered(0, kPage));
  EXPECT_EQ(Choice(), 1);
  EXPECT_EQ(Buffer(), ordered_[0]) << "the selected record is in the buffer";
  // Each step starts where the one before it ended, so a row cannot be moved or removed alone.
  // Page keys keep the selected row while the page moves by 13: from first 0, row 2, PageDown
  // gives first 13, row 2. End gives first 9987, row 13.
  struct Step {
    int key;
    int first;   // the page's first record, in the whole order
    int choice;  // the selected row
  } steps[] = {
      {kDown, 0, 2},
      {kPageDown, kPage, 2},
      {kPageDown, 2 * kPage, 2},
      {kPageUp, kPage, 2},
      {kUp, kPage, 1},
      {kUp, kPage - 1, 1},  // the page moves by one row
      {kEnd, kProducts - kPage, kPage},
      {kDown, kProducts - kPage, kPage},  // nothing after the last
      {kPageDown, kProducts - kPage, kPage},
      {kPageUp, kProducts - 2 * kPage, kPage},
      {kHome, 0, 1},
      {kUp, 0, 1},
      {kPageUp, 0, 1},
  };
  for (const Step& step : steps) {
    Key(step.key);
    EXPECT_EQ(Shown(), Ordered(step.first, kPage)) << "key " << step.key;
    EXPECT_EQ(Choice(), step.choice) << "key " << step.key;
    // Turns page and row into a place in the whole order: first 13 and row 2 give index 13 + 2 - 1
    // = 14.
    EXPECT_EQ(Buffer(), ordered_[static_cast<std::size_t>(step.first + step.choice - 1)]);
  }
  // The steps end at the top, row 1. Twelve of these 13 presses reach row 13 and the last one
  // scrolls, so the page starts at index 1.
  for (int n = 0; n < kPage; ++n) Key(kDown);
  EXPECT_EQ(Shown(), Ordered(1, kPage)) << "moving down past the last row scrolls one row";
  EXPECT_EQ(Choice(), kPage);
  screen_->SelectRow(list_window_, kListBrowse, 5);
  thread_->Settle();
  // Row 5 of a page that starts at index 1 is index 1 + 5 - 1 = 5.
  EXPECT_EQ(Buffer(), ordered_[5]) << "a row chosen with the mouse is read";
}

TEST_F(BrowseTest, TypedLettersLocateTheFirstNameWithThatPrefixWithoutCase) {
  // Gives the index of the first name that is equal to or after the prefix, comparing only as many
  // letters as the prefix has. No name starts with "hamxq", so that one leads to the first "iron".
  // A prefix after all names would give 10000, which is no valid index; "zz" is therefore checked
  // separately below.
  auto first_with = [&](std::string prefix) {
    prefix = Folded(prefix);
    return static_cast<int>(std::find_if(ordered_.begin(), ordered_.end(),
                                         [&](const std::string& name) {
                                           return Folded(name).compare(0, prefix.size(), prefix) >= 0;
                                         }) -
                            ordered_.begin());
  };
  // The steps build one prefix: "h", then "Am" makes "ham", "M" makes "hamm", Backspace takes one
  // letter off, and "xq" makes "hamxq".
  struct Step {
    const char* typed;  // nullptr: Backspace
    const char* prefix;
  } steps[] = {{"h", "h"}, {"Am", "ham"}, {"M", "hamm"}, {nullptr, "ham"}, {"xq", "hamxq"}};
  for (const Step& step : steps) {
    if (step.typed == nullptr) {
      Key(kBackspace);
    } else {
      TypeLetters(step.typed);
    }
    int at = first_with(step.prefix);
    EXPECT_EQ(Shown(), Ordered(at, kPage)) << step.prefix;
    EXPECT_EQ(Choice(), 1);
    EXPECT_EQ(Buffer(), ordered_[static_cast<std::size_t>(at)]);
  }
  Key(kDown);  // moving starts a new prefix
  // Were the old prefix kept, the list would look for "hamxqt" and stay in the "iron" records
  // instead of reaching "Tongs".
  TypeLetters("t");
  EXPECT_EQ(Buffer(), ordered_[static_cast<std::size_t>(first_with("t"))]);
  Key(kDown);
  TypeLetters("zz");  // past every name: the last page, its last row
  EXPECT_EQ(Shown(), Ordered(kProducts - kPage, kPage));
  EXPECT_EQ(Buffer(), ordered_.back());
}

TEST_F(BrowseTest, TheThumbFollowsTheSelectionAndMovesTheList) {
  // The thumb comes from the first letters of the selected name, not from counting records.
  struct Row {
    int percent, low, high;
  } rows[] = {{0, 0, 3}, {25, 21, 29}, {50, 46, 54}, {75, 71, 79}, {100, 95, 100}};
  int previous = -1;
  for (const Row& row : rows) {
    int thumb = 0;
    // Moving the thumb and reading it back share one call on the list's thread, so the value
    // belongs to that move.
    thread_->Call([&] {
      list_->Browse().ScrollToThumb(row.percent);
      thumb = list_->Browse().Thumb();
    });
    EXPECT_GE(thumb, row.low) << row.percent;
    EXPECT_LE(thumb, row.high) << row.percent;
    // The thumb must grow from row to row, starting from -1, so a thumb that stands still fails
    // even where a range would allow it.
    EXPECT_GT(thumb, previous) << row.percent;
    previous = thumb;
  }
  EXPECT_EQ(Buffer(), ordered_.back()) << "past the last name: the last record";
  Key(kHome);
  // Starting at 100 makes the check below fail if the call never sets the value.
  int thumb = 100;
  thread_->Call([&] { thumb = list_->Browse().Thumb(); });
  EXPECT_LE(thumb, 3);
}

TEST_F(BrowseTest, AfterTheFormCompletesTheListIsReadAgainAroundItsRecord) {
  // "pl" selects the first "Pliers" in row 1, and two presses of Down lead to row 3.
  TypeLetters("pl");
  Key(kDown);
  Key(kDown);  // row 3
  // Insert: the new record shows in its place in the order, selected, in the same row.
  Press(list_window_, kListInsert);
  HWND form = thread_->WaitForWindow(list_window_);
  ASSERT_NE(form, nullptr);
  // The first stored one is "Pliers 00017", so "pliers 00000a" goes before it, after the last
  // "oven". Keeping row 3 means that two "oven" records stand above it.
  screen_->Type(form, kFormName, "pliers 00000a");
  Press(form, kFormOk);
  EXPECT_EQ(thread_->Active(), list_window_);
  EXPECT_EQ(Buffer(), "pliers 00000a");
  EXPECT_EQ(Choice(), 3);
  EXPECT_EQ(Shown()[2], "pliers 00000a");
  // Change: renamed, it moves in the order, and the list follows it.
  Press(list_window_, kListChange);
  form = thread_->WaitForWindow(list_window_);
  screen_->Type(form, kFormName, "Anvil 00000a");
  Press(form, kFormOk);
  EXPECT_EQ(Buffer(), "Anvil 00000a");
  // Only "anvil 00000" comes before this name, so the record may not be able to keep row 3. The
  // test asks for the row instead of expecting a number.
  EXPECT_EQ(Shown()[static_cast<std::size_t>(Choice() - 1)], "Anvil 00000a");
  // Delete: the record after it takes its row.
  std::vector<std::string> before = Shown();
  int row = Choice();
  // The scripted Yes answers the question that the delete asks.
  ScreenDriver::Script({runtime::kButtonYes});
  Press(list_window_, kListDelete);
  EXPECT_EQ(ScreenDriver::Boxes().size(), 1u) << "asked first";
  EXPECT_EQ(Choice(), row);
  // row counts from 1 and before counts from 0, so before[row] is the record just below the
  // deleted one.
  EXPECT_EQ(Buffer(), before[static_cast<std::size_t>(row)]);
  std::vector<std::string> after = Shown();
  EXPECT_EQ(std::count(after.begin(), after.end(), "Anvil 00000a"), 0);
  // A cancelled form changes nothing and leaves the selected record in the buffer.
  Press(list_window_, kListChange);
  form = thread_->WaitForWindow(list_window_);
  screen_->Type(form, kFormName, "never stored");
  ScreenDriver::Script({runtime::kButtonYes});
  Press(form, appkit_testing::kFormCancel);
  // The name typed into the cancelled form must not be left in the list's buffer.
  EXPECT_EQ(Buffer(), before[static_cast<std::size_t>(row)]);
  EXPECT_EQ(Choice(), row);
}

}  // namespace

namespace {

// Adds no records and opens no file of its own, so the list is the first to open it.
class EmptyBrowseTest : public appkit_testing::ProductTest {};

TEST_F(EmptyBrowseTest, AListOverAFileThatIsNotThereYetStartsEmptyAndShowsItsFirstInsert) {
  ScreenDriver screen;
  ProcedureThread thread([this] {
    ProductThread files(FileName());
    appkit_testing::BrowseProducts(files);
  });
  HWND list = thread.WaitForWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(screen.Rows(list, kListBrowse).empty());
  // None of these keys has a record to move to. They are sent without waiting in between; the one
  // Settle below covers them and the two buttons.
  for (int key : {kDown, kPageDown, kEnd, int{'A'}}) runtime::screen::Key(list, kListBrowse, key, 0);
  // The answer is scripted so that a wrongly shown question would be answered with Yes and then
  // appear in Boxes, which must be empty.
  ScreenDriver::Script({runtime::kButtonYes});
  runtime::screen::Pressed(list, kListChange);  // nothing selected: no form
  runtime::screen::Pressed(list, kListDelete);
  thread.Settle();
  EXPECT_EQ(thread.Active(), list);
  EXPECT_EQ(ScreenDriver::Boxes(), std::vector<std::string>{});
  runtime::screen::Pressed(list, kListInsert);
  thread.Settle();
  HWND form = thread.WaitForWindow(list);
  ASSERT_NE(form, nullptr);
  screen.Type(form, kFormName, "First");
  runtime::screen::Pressed(form, kFormOk);
  thread.Settle();
  // Only the name was typed, so the second column is empty.
  EXPECT_EQ(screen.Rows(list, kListBrowse), (std::vector<std::vector<std::string>>{{"First", ""}}));
  EXPECT_EQ(screen.Choice(list, kListBrowse), 1);
}

TEST(ViewPosition, ReadsBackWhatItWroteAndRefusesAnythingElse) {
  // The values hold the characters that separate the parts of the text, and one is empty, so the
  // lengths written with them must decide where each value ends.
  appkit::KeyPosition position{{"semi;colon", "12:34", ""}, 42};
  std::string text;
  appkit::StartViewPosition(text, position.row);
  for (const std::string& value : position.values) appkit::AddViewPositionValue(text, value);
  std::optional<appkit::KeyPosition> read = appkit::ParseViewPosition(text, 3);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->values, position.values);
  EXPECT_EQ(read->row, 42);
  // A position cut short (a view-position field too small for the key) must not be misread.
  for (std::string_view bad : {std::string_view(text).substr(0, text.size() - 3),
                               std::string_view("42"), std::string_view(""),
                               std::string_view("x;1:a;1:b;0:")}) {
    EXPECT_FALSE(appkit::ParseViewPosition(bad, 3).has_value()) << bad;
  }
  // The position holds three values, so it cannot belong to a key of two.
  EXPECT_FALSE(appkit::ParseViewPosition(text, 2).has_value()) << "another key";
}

}  // namespace
