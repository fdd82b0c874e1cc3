#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "browser/core/value.h"
#include "browser/core/wrapped_object_stub.h"
#include "platform/win32/debug_output.h"
#include "tests/support/cef_test_util.h"

namespace {

using cef_test::CountingFake;

// A fake value whose get_type answers 3 (int) and counts the calls.
struct FakeValue : CountingFake<cef_value_t> {
  explicit FakeValue(std::size_t size = sizeof(cef_value_t)) : CountingFake(size) {
    table.get_type = [](cef_value_t* v) {
      Of(v)->calls++;
      return VTYPE_INT;
    };
  }
};

TEST(CefWrappedObject, InitAdoptsKillReleasesExactlyOnce) {
  FakeValue fake;
  {
    CEF_ValueClass value;
    ASSERT_EQ(value.Init(&fake.table), 1);
    EXPECT_EQ(fake.add_refs, 0);
    EXPECT_EQ(value.get_type(), VTYPE_INT);
    EXPECT_EQ(value.ObjectName, "Value                         ");
    value.SetDebug(1);
    DebugOutputCapture capture;
    value.Kill();
    value.Kill();
    EXPECT_EQ(fake.releases, 1);
    EXPECT_TRUE(capture.Contains("!!wrapped object kill, not inited Value"));
  }
  EXPECT_EQ(fake.releases, 1);  // destroying a killed wrapper releases nothing more

  FakeValue held;
  { CEF_ValueClass value; value.Init(&held.table); }
  EXPECT_EQ(held.releases, 1);  // destroying a held wrapper releases it
}

TEST(CefWrappedObject, CallsBeforeInitTrapAndNeverReachTheObject) {
  CEF_ValueClass value;
  DebugOutputCapture capture;
  EXPECT_EQ(value.get_type(), 0);
  EXPECT_EQ(value.ErrorCode(), -1);
  EXPECT_EQ(value.Error(), "CEF:ERROR: [CEF_ValueClass.get_type] -1: CEF Object Not Initialized. []");
  EXPECT_EQ(value.get_double(), 0.0);
  EXPECT_EQ(value.GetReference(), nullptr);
  EXPECT_EQ(value.Error(),
            "CEF:ERROR: [CEF_WrappedObjectClass.Add_Ref] -1: CEF Object Not Initialized. []");
}

TEST(CefWrappedObject, StructuresOfAnotherSizeAreRefusedAndLeftToTheCaller) {
  FakeValue first;
  CEF_ValueClass value;
  ASSERT_EQ(value.Init(&first.table), 1);
  value.SetDebug(1);
  DebugOutputCapture capture;
  CountingFake<cef_list_value_t> list;
  EXPECT_EQ(value.Init(&list.table), 0);
  EXPECT_TRUE(capture.Contains("their size: " + std::to_string(sizeof(cef_list_value_t))));
  EXPECT_TRUE(capture.Contains("!! probably wrong, size does not match: " +
                                  std::to_string(sizeof(cef_list_value_t)) +
                                  " expcected: " + std::to_string(sizeof(cef_value_t))));
  EXPECT_EQ(list.releases, 0);
  EXPECT_EQ(first.releases, 0);
  EXPECT_EQ(value.get_type(), VTYPE_INT);  // still the first object
  EXPECT_EQ(first.calls, 1);

  // A structure only as long as its size word says is never read past its end (the sanitizer
  // build reports the overread of a whole-table copy).
  auto* small = static_cast<cef_base_ref_counted_t*>(std::malloc(sizeof(cef_base_ref_counted_t)));
  std::memset(small, 0, sizeof *small);
  small->size = sizeof *small;
  EXPECT_EQ(value.Init(small), 0);
  CEF_WrappedObjectStubClass stub;
  EXPECT_EQ(stub.Init(small, "ContextMenuParams"), 0);  // the bare base is not enough for a stub
  std::free(small);
  EXPECT_EQ(value.Init(nullptr), 0);
}

TEST(CefWrappedObject, InitOnAHeldWrapperReleasesTheOldObjectOnce) {
  FakeValue first, second;
  CEF_ValueClass value;
  DebugOutputCapture capture;
  ASSERT_EQ(value.Init(&first.table), 1);
  // Without the release the first object would leak its reference.
  ASSERT_EQ(value.Init(&second.table), 1);
  EXPECT_EQ(value.ErrorCode(), -65);
  EXPECT_EQ(first.releases, 1);
  EXPECT_EQ(second.releases, 0);
  value.get_type();
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(first.calls, 0);

  // CreateValue on a held wrapper: −93 twice, then −65; the new value replaces the old.
  size_t before = capture.Lines().size();
  ASSERT_EQ(value.CreateValue(), 1);
  EXPECT_EQ(value.ErrorCode(), -65);
  EXPECT_EQ(second.releases, 1);
  int traps = 0;
  std::vector<std::string> lines = capture.Lines();
  for (size_t i = before; i < lines.size(); ++i) traps += lines[i].find("-93:") != std::string::npos;
  EXPECT_EQ(traps, 2);
  EXPECT_EQ(value.get_type(), VTYPE_NULL);
}

TEST(CefWrappedObject, KillWhileOthersHoldTheObjectWarnsUnlessTold) {
  FakeValue fake;
  fake.refs = 2;  // CEF keeps one of its own
  CEF_ValueClass value;
  value.SetDebug(1);
  DebugOutputCapture capture;
  value.Init(&fake.table);
  value.Kill(0);
  EXPECT_TRUE(capture.Contains("That should have been 1"));
  EXPECT_EQ(value.IsInitialized(), 0);
  fake.refs = 2;
  value.Init(&fake.table);
  size_t before = capture.Lines().size();
  value.Kill(1);
  std::vector<std::string> lines = capture.Lines();
  for (size_t i = before; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("That should have been 1"), std::string::npos);
  }
  EXPECT_EQ(fake.releases, 2);
}

TEST(CefWrappedObject, GetReferenceAddsTheReferenceCefTakesOver) {
  FakeValue fake;
  CEF_ValueClass value;
  value.Init(&fake.table);
  EXPECT_EQ(value.GetReference(), &fake.table);
  EXPECT_EQ(fake.refs, 2);
  EXPECT_EQ(value.Has_One_Ref(), 0);
  EXPECT_EQ(value.Has_At_Least_One_Ref(), 1);
}

TEST(CefWrappedObject, StubTakesAnyStructureBeyondTheBase) {
  CountingFake<cef_list_value_t> list;
  CEF_WrappedObjectStubClass stub;
  ASSERT_EQ(stub.Init(&list.table, "ContextMenuCallback"), 1);
  EXPECT_EQ(stub.ObjectName, "ContextMenuCallback           ");
  stub.Kill();
  EXPECT_EQ(list.releases, 1);
}

// Without the second test of Inited under the lock, a caller that passed the first test while
// another thread killed the wrapper would call through the cleared table and crash.
TEST(CefWrappedObject, CallsRacingAKillNeverUseAClearedTable) {
  FakeValue fake;
  fake.refs = 1000000;
  CEF_ValueClass value;
  DebugOutputCapture capture;  // keeps the −1 traps off the console
  std::atomic<int> running{4};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([&] {
      for (int n = 0; n < 20000; ++n) value.get_type();
      running--;
    });
  }
  int inits = 0;
  while (running > 0) {
    value.Init(&fake.table);
    value.Kill(1);
    ++inits;
  }
  for (auto& t : callers) t.join();
  EXPECT_EQ(fake.releases, inits);
}

}  // namespace
