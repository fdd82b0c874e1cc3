/*
 * Turns records into delimited text and checks the result. The structs describe their own members
 * through Type(), runtime::Group wraps one such record, and a runtime::Queue supplies many of them
 * through its Buffer. The serializer walks the members in declared order, goes down into nested
 * records and picks a boundary and quote by depth. The text lands in the object's value, either
 * replacing it or appended to it, except for Trace, which sends it to the debug output.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/error_state.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "platform/win32/debug_output.h"
#include "text/corvex.h"

namespace {

// A flat record for the queue tests. The description is a function static, so it is built on the
// first call and the same reference is returned afterwards.
struct Person {
  std::string name;
  int age = 0;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Person::name>("name"),
                                          runtime::Member<&Person::age>("age")};
    return type;
  }
};

struct Pair {
  std::string y;
  std::string z;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Pair::y>("y"),
                                          runtime::Member<&Pair::z>("z")};
    return type;
  }
};

// The nested pair sits between two plain fields, so the output also shows that the boundary
// returns to the first level after the pair: "x,y;z,w".
struct Outer {
  char x[8] = "x";
  Pair pair{"y", "z"};
  std::string w = "w";
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Outer::x>("x"),
                                          runtime::Member<&Outer::pair>("pair"),
                                          runtime::Member<&Outer::w>("w")};
    return type;
  }
};

// Elements of a plain array are joined with the boundary of the current level, while an element
// that is itself a record goes one level down: "1,2,3" but "a;b,c;d".
struct Arrays {
  std::array<int, 3> counts{1, 2, 3};
  std::array<Pair, 2> pairs{{{"a", "b"}, {"c", "d"}}};
  double ratio = 0.5;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Arrays::counts>("counts"),
                                          runtime::Member<&Arrays::pairs>("pairs"),
                                          runtime::Member<&Arrays::ratio>("ratio")};
    return type;
  }
};

// Add stores what Buffer holds at that moment, so Buffer has to be filled before each call.
runtime::Queue<Person> People() {
  runtime::Queue<Person> queue;
  queue.Buffer = {"Ann", 30};
  queue.Add();
  queue.Buffer = {"Bo", 4};
  queue.Add();
  return queue;
}

// In ",I;" the comma serves level 1 and the semicolon level 2, whereas a single boundary serves
// both. The quotes "#%" are likewise taken by level, and the last one is reused for deeper levels.
// Without option 1 a field is quoted when it holds the boundary, as "a,b" does. An empty end quote
// means the start quote closes the field too.
TEST(CorvexSerialize, GroupFieldsNestedGroupsAndArrays) {
  Outer outer;
  Arrays arrays;
  Person comma{"a,b", 7};
  Person spaced{"c   ", 8};
  struct Row {
    const char* name;
    runtime::Group group;
    const char* boundary;
    const char* quoteStart;
    const char* quoteEnd;
    int options;
    const char* expected;
    // In these rows the answer is one more than the number of declared members, with nested ones
    // included and an array counted once: x, pair, y, z and w give 6.
    int answer;
  };
  const Row rows[] = {
      {"levels", runtime::Group(outer), ",I;", "", "", 0, "x,y;z,w", 6},
      {"one boundary for all", runtime::Group(outer), ";", "", "", 0, "x;y;z;w", 6},
      {"default boundary", runtime::Group(outer), "", "", "", 0, "x,y,z,w", 6},
      {"arrays", runtime::Group(arrays), ",I;", "", "", 0, "1,2,3,a;b,c;d,0.5", 6},
      {"quoted when it holds the boundary", runtime::Group(comma), "", "#", "", 0, "#a,b#,7", 3},
      {"always quoted", runtime::Group(comma), ";", "", "", 1, "\"a,b\";\"7\"", 3},
      {"quote pair", runtime::Group(comma), "", "[", "]", 1, "[a,b],[7]", 3},
      {"trailing spaces go", runtime::Group(spaced), "", "", "", 0, "c,8", 3},
      {"quote of the level", runtime::Group(outer), ",I;", "#%", "", 1, "#x#,%y%;%z%,#w#", 6},
      {"last quote for deeper levels", runtime::Group(outer), ",I;", "#", "", 1, "#x#,#y#;#z#,#w#",
       6},
      {"no fields", runtime::Group(), ",", "", "", 0, "", 1},
  };
  for (const Row& row : rows) {
    // The old text shows that the 1 passed after the level replaces the value; a 0 there would
    // append to it.
    Corvex s("old");
    EXPECT_EQ(
        s.SerializeGroup(row.group, row.boundary, row.quoteStart, row.quoteEnd, 1, 1, row.options),
        row.answer)
        << row.name;
    EXPECT_EQ(s.GetValue(), row.expected) << row.name;
  }
}

TEST(CorvexSerialize, BoundaryObjectAndAppending) {
  Outer outer;
  Corvex boundary("|");
  Corvex s("old:");
  s.SerializeGroup(runtime::Group(outer), boundary, "", "", 1, 0);
  EXPECT_EQ(s.GetValue(), "old:x|y|z|w");
  boundary.AddLine("-");
  boundary.AddLine("+");
  s.SerializeGroup(runtime::Group(outer), boundary);
  EXPECT_EQ(s.GetValue(), "x-y+z-w");
  s.SerializeGroup(runtime::Group(outer), boundary, "", "", 0);  // level 0 counts as 1
  EXPECT_EQ(s.GetValue(), "x-y+z-w");
}

TEST(CorvexSerialize, QueueRecordsAndTheQueueLeftAsItWas) {
  runtime::Queue<Person> queue = People();
  queue.Get(2);
  // This change is never stored in the queue. Serializing has to read both records and still hand
  // back this buffer and the position 2.
  queue.Buffer.name = "unsaved";
  Corvex s("old");
  s.SerializeQueue(queue);
  EXPECT_EQ(s.GetValue(), "Ann,30\r\nBo,4");
  EXPECT_EQ(queue.Buffer.name, "unsaved");
  EXPECT_EQ(queue.Pointer(), 2);

  // The final 0 appends, and no record boundary is put between the old text and the new, hence
  // "Bo,4Ann".
  s.SerializeQueue(queue, " / ", ";", "", "", 1, 0);
  EXPECT_EQ(s.GetValue(), "Ann,30\r\nBo,4Ann;30 / Bo;4");
  Corvex boundary("=");
  // An empty record boundary falls back to the line break.
  s.SerializeQueue(queue, "", boundary, "", "", 1, 1, 1);
  EXPECT_EQ(s.GetValue(), "\"Ann\"=\"30\"\r\n\"Bo\"=\"4\"");

  runtime::Queue<Person> empty;
  s.SerializeQueue(empty);
  EXPECT_EQ(s.GetValue(), "");
}

TEST(CorvexSerialize, TraceOfAQueueKeepsTheErrorState) {
  runtime::Queue<Person> queue = People();
  runtime::SetError(33, "Locked");
  // The capture has to exist before Trace runs, since it collects what is written while it is
  // alive.
  DebugOutputCapture capture;
  Corvex s("mine");
  s.Trace(queue);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"[zq][1] Records in Queue: 2", "[zq][1] Ann,30\r\nBo,4"}));
  EXPECT_EQ(runtime::ErrorCode(), 33);
  EXPECT_EQ(runtime::ErrorText(), "Locked");
  EXPECT_EQ(s.GetValue(), "mine");
  // The error state outlives the test body, so it is cleared here to keep code 33 out of later
  // tests.
  runtime::ClearError();
}

}  // namespace
