/*
 * Reads a file of ten named records page by page through the name key and compares what comes back
 * with a fixed expected order. The fixture adds the records in SetUp. Its Page helper runs one
 * read and notes the positions of the first and last rows, and the tests hand those positions to
 * the next read to go on forwards or backwards. Later tests seek from typed text, add a record
 * through a second connection, and compare values read inside a page with the buffer's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/product_fixture.h"

namespace {

using appkit::KeyPosition;
using appkit::Seek;
using appkit_testing::ProductThread;

// Added in this order; the name key orders them without case, equal names in the order added.
const char* const kNames[] = {"banana", "Apple", "cherry", "apple",  "Banana split",
                              "APPLE",  "date",  "Cherry", "éclair", "apricot"};
// Slice counts positions here from 0. The three spellings of apple keep the order they were added
// in (second, fourth, sixth), so a change to kNames can move entries here and shift the bounds the
// tests use.
const std::vector<std::string> kOrdered = {"Apple",        "apple",  "APPLE",  "apricot", "banana",
                                           "Banana split", "cherry", "Cherry", "date",    "éclair"};

class FilePagesTest : public appkit_testing::ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    t_ = std::make_unique<ProductThread>(FileName());
    ASSERT_EQ(t_->relate.Open(), appkit::kLevelBenign);
    for (const char* name : kNames) ASSERT_EQ(t_->Add(name), appkit::kLevelBenign);
  }

  // The names of one page, and the positions of its first and last rows.
  std::vector<std::string> Page(Seek seek, const KeyPosition& from, int count) {
    std::vector<std::string> names;
    // The callback runs with the row's values in the buffer, so name and position are taken there.
    // first_ is set on the first row, while last_ is overwritten on each row and ends on the final
    // one. An empty page leaves both as they were.
    int read = t_->access.ReadPage(appkit::ProductNameKey(), seek, from, count, [&] {
      names.push_back(t_->Value(appkit::kProductName));
      if (names.size() == 1) first_ = t_->access.PositionOf(appkit::ProductNameKey());
      last_ = t_->access.PositionOf(appkit::ProductNameKey());
    });
    EXPECT_EQ(read, static_cast<int>(names.size()));
    return names;
  }
  // Takes the half-open range [from, to) of kOrdered, so Slice(4, 6) is banana and Banana split;
  // `to` may not exceed 10.
  static std::vector<std::string> Slice(std::size_t from, std::size_t to) {
    return {kOrdered.begin() + static_cast<std::ptrdiff_t>(from),
            kOrdered.begin() + static_cast<std::ptrdiff_t>(to)};
  }
  static std::vector<std::string> Reversed(std::vector<std::string> names) {
    return {names.rbegin(), names.rend()};
  }

  std::unique_ptr<ProductThread> t_;
  KeyPosition first_;
  KeyPosition last_;
};

TEST_F(FilePagesTest, PagesStepForwardAndBackInNameOrderWithoutCase) {
  EXPECT_EQ(Page(Seek::First, {}, 4), Slice(0, 4));
  EXPECT_EQ(Page(Seek::After, last_, 4), Slice(4, 8));
  // Kept now because the next Page call that returns rows overwrites first_; this is the position
  // of banana, index 4.
  KeyPosition second_page_start = first_;
  EXPECT_EQ(Page(Seek::After, last_, 4), Slice(8, 10));  // a short last page
  EXPECT_EQ(Page(Seek::After, last_, 4), std::vector<std::string>{});
  // Backwards: nearest first.
  EXPECT_EQ(Page(Seek::Before, second_page_start, 3), Reversed(Slice(1, 4)));
  EXPECT_EQ(Page(Seek::Last, {}, 3), Reversed(Slice(7, 10)));
  // AtOrAfter includes the row at the position itself, so banana comes back, whereas After and
  // Before leave it out.
  EXPECT_EQ(Page(Seek::AtOrAfter, second_page_start, 2), Slice(4, 6));
}

TEST_F(FilePagesTest, ALocatorFindsTheFirstNameAtOrAfterATypedPrefix) {
  struct Row {
    const char* typed;
    std::vector<std::string> expected;
  } rows[] =
      {
          {"BAN", Slice(4, 6)},  {"ban", Slice(4, 6)}, {"apr", Slice(3, 5)},
          {"b", Slice(4, 6)},    {"", Slice(0, 2)},    {"cherryz", Slice(8, 10)},
          {"zzz", Slice(9, 10)},  // bytes above ASCII sort last
          {"\xff", {}},
      };
  for (const Row& row : rows) {
    // The lowest tie value puts the position ahead of rows with an equal name, so an exact match
    // is not skipped. "ban" has no exact match and lands on banana; "cherryz" passes both cherries
    // and lands on date.
    KeyPosition typed{{row.typed}, INT64_MIN};
    EXPECT_EQ(Page(Seek::AtOrAfter, typed, 2), row.expected) << row.typed;
  }
}

TEST_F(FilePagesTest, PagesPickUpRecordsAddedBetweenReads) {
  EXPECT_EQ(Page(Seek::First, {}, 3), Slice(0, 3));
  ProductThread other(FileName());
  ASSERT_EQ(other.relate.Open(), appkit::kLevelBenign);
  ASSERT_EQ(other.Add("Apples"), appkit::kLevelBenign);
  // last_ stands on APPLE, and "apples" sorts after "apple" and before "apricot", so the new
  // record heads the next page.
  EXPECT_EQ(Page(Seek::After, last_, 2), (std::vector<std::string>{"Apples", "apricot"}));
}

}  // namespace

namespace {

TEST_F(FilePagesTest, InsideAPageReadTheStoredValuesAreTheBuffersValues) {
  std::string long_text(700, 'x');
  long_text += "  inner blanks  end";
  ASSERT_EQ(t_->Add("long", long_text), appkit::kLevelBenign);
  appkit::DataFile& file = t_->product.File;
  int rows = 0;
  t_->access.ReadPage(appkit::ProductNameKey(), Seek::First, {}, 100, [&] {
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(file.PageValue(n), file.Value(n)) << n;
    ++rows;
  });
  // Ten records from SetUp and the long one; the limit of 100 is high enough for a single page to
  // visit them all.
  EXPECT_EQ(rows, 11);
  runtime::Store(file.Field(appkit::kProductName), "changed");
  EXPECT_EQ(file.PageValue(appkit::kProductName), "changed") << "outside a page read: Value";
}

}  // namespace
