#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/record.h"

namespace {

// Named like the record of records_test.cc, with other members in other places.
struct Inner {
  int before[8]{};
  std::string y = "mine";
  int z = 7;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Inner::y>("y"),
                                          runtime::Member<&Inner::z>("z")};
    return type;
  }
};

// Without the mend both files shared one reader per member name, so one of them read the other's
// layout.
TEST(RuntimeRecords, SameNamedRecordsOfTwoFilesKeepTheirOwnFields) {
  Inner record;
  runtime::Group group(record);
  EXPECT_EQ(group.Text(1), "mine");
  EXPECT_EQ(group.Text(2), "7");
}

}  // namespace
