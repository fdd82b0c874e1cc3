#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/cef/webkit/frame_table.h"

namespace {

using cef_webkit::FrameRecord;
using cef_webkit::FrameTable;

FrameRecord Frame(std::uint64_t id, std::string name, std::uint64_t parent, bool main = false) {
  return FrameRecord{id, std::move(name), "file:///" + std::to_string(id), parent, main};
}

class FrameTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.Report(Frame(1, "", 0, true)));
    ASSERT_TRUE(table_.Report(Frame(2, "left", 1)));
    ASSERT_TRUE(table_.Report(Frame(3, "right", 1)));
    ASSERT_TRUE(table_.Report(Frame(4, "deep", 2)));
  }
  FrameTable table_;
};

TEST_F(FrameTables, LookUpByIdAndName) {
  EXPECT_EQ(table_.Count(), 4u);
  EXPECT_EQ(table_.Find(0)->id, 1u);
  EXPECT_EQ(table_.Main()->id, 1u);
  EXPECT_EQ(table_.FindByName("")->id, 1u);
  EXPECT_EQ(table_.FindByName("deep")->parent_id, 2u);
  EXPECT_FALSE(table_.FindByName("nowhere"));
  EXPECT_FALSE(table_.Find(99));
  EXPECT_EQ(table_.Frames().front().id, 1u);
  // A second report of a frame updates it in place.
  ASSERT_TRUE(table_.Report(Frame(3, "renamed", 1)));
  EXPECT_EQ(table_.Find(3)->name, "renamed");
  EXPECT_EQ(table_.Count(), 4u);
}

TEST_F(FrameTables, ReportsThatDoNotFitAreRefused) {
  // A parent the table does not hold, a main frame turned subframe, id 0.
  EXPECT_FALSE(table_.Report(Frame(5, "orphan", 42)));
  EXPECT_FALSE(table_.Report(Frame(1, "", 2)));
  EXPECT_FALSE(table_.Report(Frame(0, "", 0, true)));
  // A frame whose parent the page side could not tell is kept.
  EXPECT_TRUE(table_.Report(Frame(6, "foreign", 0)));
  EXPECT_EQ(table_.Count(), 5u);
}

TEST_F(FrameTables, RemovingAFrameRemovesWhatIsInsideIt) {
  table_.Remove(2);
  EXPECT_FALSE(table_.Find(2));
  EXPECT_FALSE(table_.Find(4));
  EXPECT_EQ(table_.Count(), 2u);
  table_.Remove(0);  // not a frame id
  EXPECT_EQ(table_.Count(), 2u);
  table_.Clear();
  EXPECT_FALSE(table_.Main());
}

TEST_F(FrameTables, ANewMainFrameReplacesTheOldPage) {
  ASSERT_TRUE(table_.Report(Frame(10, "", 0, true)));
  EXPECT_EQ(table_.Count(), 1u);
  EXPECT_EQ(table_.Main()->id, 10u);
  // A late report of the old page's frames finds no parent.
  EXPECT_FALSE(table_.Report(Frame(4, "deep", 2)));
}

TEST_F(FrameTables, ReadersOnOtherThreadsSeeWholeRecords) {
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop) {
      for (const FrameRecord& frame : table_.Frames()) {
        EXPECT_EQ(frame.url, "file:///" + std::to_string(frame.id));
      }
      table_.FindByName("left");
    }
  });
  for (int round = 0; round < 2000; ++round) {
    table_.Report(Frame(100 + round % 7, "n", 1));
    table_.Remove(100 + (round + 3) % 7);
  }
  stop = true;
  reader.join();
}

}  // namespace
