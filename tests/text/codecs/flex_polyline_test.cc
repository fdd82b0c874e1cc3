/*
 * Checks that FlexPolylineDecode replaces an encoded flexible polyline with readable text, the
 * header in parentheses and then the points in brackets, and marks the result as ANSI. Damaged
 * input ends the list early but keeps the points read before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexFlexPolyline, Decodes) {
  struct Row {
    const char* name;
    std::string encoded;
    std::string decoded;
  };
  // In "BlF" the B is version 1, and l and F combine to 37 - 32 + 5 * 32 = 165. Its low four bits
  // give precision 5, the next three give type 2 and the rest give precision 1 for the third
  // dimension; the text shows them as 5, 1, 2.
  const Row rows[] = {
      {"two dimensions", "BFoz5xJ67i1B1B7PzIhaxL7Y",
       "{(5, 0, 0); [(50.10228,8.69821), (50.10201,8.69567), (50.10063,8.6915), "
       "(50.09878,8.68752), ]}"},
      {"third dimension", "BlFy39xJ3yBmCXOH",
       "{(5, 1, 2); [(50.12345,-0.00812,3.5), (50.12333,-0.00805,3.1), ]}"},
      {"header only", "BF", "{(5, 0, 0); []}"},
      {"missing last delta counts as 0", "BFoz5xJ", "{(5, 0, 0); [(50.10228,0), ]}"},
      // Without the cap the shift ran past 64 bits, which is undefined.
      {"endless continuation", "BF" + std::string(200, 'g') + "C", "{(5, 0, 0); [(0,0), ]}"},
      {"stops at a character outside the alphabet", "BFoz5xJ67i1B!1B7P",
       "{(5, 0, 0); [(50.10228,8.69821), ]}"},
  };
  for (const Row& row : rows) {
    Corvex s(row.encoded);
    s.Encoding = Corvex::kUtf8;
    s.FlexPolylineDecode();
    EXPECT_EQ(s.GetValue(), row.decoded) << row.name;
    EXPECT_EQ(s.Encoding, Corvex::kAnsi) << row.name;
  }
}

TEST(CorvexFlexPolyline, ShortValueIsLeftAlone) {
  Corvex s("A");
  s.FlexPolylineDecode();
  EXPECT_EQ(s.GetValue(), "A");
}

// Without the bound the table of numbers overflowed past 10,000 entries.
TEST(CorvexFlexPolyline, ReadsAtMostTenThousandNumbers) {
  Corvex s("BA" + std::string(30000, 'C'));  // every 'C' is a delta of +1
  s.FlexPolylineDecode();
  std::string text = s.GetValue();
  // The two header numbers count towards the limit, which leaves 9,998 deltas or 4,999 points,
  // from (1,1) up.
  const std::string end = "(4998,4998), (4999,4999), ]}";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

}  // namespace
