/*
 * Drives the Win32 window calls on real windows: creation and destruction order, geometry,
 * placement flags, stacking, properties, errors on destroyed handles and the notices an observer
 * receives. Tests build small window trees and destroy the top window, which takes its children
 * along. The lifecycle and observer tests record events as strings in order, so one comparison
 * checks content and sequence together. Both lend a local object to longer-lived state, a
 * file-level pointer or the installed observer, and must reset it before that object goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win32/drag_drop.h"
#include "platform/win32/errors.h"
#include "platform/win32/messages.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_observer.h"
#include "platform/win32/window_props.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

using testing_support::TestClass;

// LifecycleProc uses this without a null check, so it must be set before the first window of that
// class is created and stay set until the last one is destroyed.
std::vector<std::string>* lifecycle = nullptr;

LRESULT LifecycleProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Looks up the parent when the message arrives, which still works in a child's WM_NCDESTROY
  // because the parent is torn down later.
  auto name = [hwnd] { return std::string(GetParent(hwnd) != nullptr ? "child" : "parent"); };
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    // A creation parameter is this test's signal to refuse. Returning here also keeps the refused
    // window out of the "create" lines.
    if (create->lpCreateParams != nullptr) return -1;
    lifecycle->push_back("create " + std::string(create->lpszName));
  }
  if (message == WM_DESTROY) lifecycle->push_back("destroy " + name());
  if (message == WM_NCDESTROY) lifecycle->push_back("ncdestroy " + name());
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A style passed in replaces the default, so a visible child needs WS_CHILD | WS_VISIBLE, while
// WS_CHILD alone gives a hidden one.
HWND Create(HWND parent, int x, int y, int w, int h, DWORD style = WS_VISIBLE) {
  return CreateWindowExA(0, TestClass("OrvaltTestPlain", &DefWindowProcA), "", style, x, y, w, h,
                         parent, nullptr, nullptr, nullptr);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

TEST(WinWindows, CreateAndDestroyOrderWithChildren) {
  std::vector<std::string> seen;
  lifecycle = &seen;
  LPCSTR name = TestClass("OrvaltTestLifecycle", &LifecycleProc);
  HWND parent = CreateWindowExA(0, name, "p", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, name, "c", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  int refuse = 1;
  EXPECT_EQ(CreateWindowExA(0, name, "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, &refuse), nullptr)
      << "WM_CREATE answering -1 refuses the window";
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
  // Drops the lines recorded during creation, so the later comparison covers destruction alone.
  seen.clear();
  std::thread([&] {
    EXPECT_FALSE(DestroyWindow(parent));
    // The last error is kept per thread, so it has to be read on the thread whose call failed.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "only the owner thread destroys";
  }).join();
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // WM_DESTROY travels from the parent down and WM_NCDESTROY from the child up, so a parent
  // outlives its children's teardown.
  EXPECT_EQ(seen, (std::vector<std::string>{"destroy parent",
                                            "destroy child", "ncdestroy child", "ncdestroy parent"}));
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  lifecycle = nullptr;
}

TEST(WinWindows, ScreenRectanglesAndClientPoints) {
  HWND top = Create(nullptr, 100, 50, 400, 300);
  HWND region = Create(top, 10, 20, 50, 60, WS_CHILD | WS_VISIBLE);
  HWND inner = Create(region, 5, 5, 10, 10, WS_CHILD | WS_VISIBLE);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(inner, &rect));
  // Each child offset adds to its parent's origin: 100+10+5 = 115 and 50+20+5 = 75, then the 10x10
  // size gives 125 and 85.
  EXPECT_EQ(Text(rect), "115,75,125,85");
  ASSERT_TRUE(GetWindowRect(region, &rect));
  EXPECT_EQ(Text(rect), "110,70,160,130");
  // Converting the region's screen corner back gives its offset in the parent: 110-100 = 10 and
  // 70-50 = 20.
  POINT corner{rect.left, rect.top};
  ASSERT_TRUE(ScreenToClient(top, &corner));
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
  ASSERT_TRUE(GetClientRect(region, &rect));
  // A client rectangle starts at 0,0 wherever the window is, so its right and bottom are the width
  // and height.
  EXPECT_EQ(Text(rect), "0,0,50,60");
  DestroyWindow(top);
}

TEST(WinWindows, SetWindowPosFlags) {
  struct Row {
    UINT flags;
    int x, y, cx, cy;
    RECT expected;  // in the parent's coordinates; the window starts at 10,20 size 50x60, shown
    bool visible;
  };
  // Expected edges are position plus size, with a suppressed half keeping its starting value.
  // SWP_NOMOVE gives 10+30 = 40 and 20+40 = 60, and SWP_NOSIZE gives 1+50 = 51 and 2+60 = 62.
  // Hiding does not stop a move: 3+5 = 8 and 4+6 = 10. Negative sizes are clamped to zero, leaving
  // an empty rectangle.
  const Row rows[] = {
      {0, 1, 2, 30, 40, {1, 2, 31, 42}, true},
      {SWP_NOMOVE, 1, 2, 30, 40, {10, 20, 40, 60}, true},
      {SWP_NOSIZE, 1, 2, 30, 40, {1, 2, 51, 62}, true},
      {SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_HIDEWINDOW, 0, 0, 0, 0,
       {10, 20, 60, 80}, false},
      {SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_HIDEWINDOW, 3, 4, 5, 6, {3, 4, 8, 10}, false},
      {0, 0, 0, -5, -5, {0, 0, 0, 0}, true},
  };
  HWND top = Create(nullptr, 100, 100, 400, 300);
  for (const Row& row : rows) {
    // A fresh child for each row keeps one row's placement from affecting the next.
    HWND hwnd = Create(top, 10, 20, 50, 60, WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOP, row.x, row.y, row.cx, row.cy, row.flags));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // GetWindowRect answers in screen coordinates, so the parent's origin of 100,100 is added to
    // the table's values.
    RECT expected = {row.expected.left + 100, row.expected.top + 100, row.expected.right + 100,
                     row.expected.bottom + 100};
    EXPECT_TRUE(SameRect(rect, expected)) << "flags " << row.flags << ": " << Text(rect);
    EXPECT_EQ(IsWindowVisible(hwnd), row.visible ? TRUE : FALSE) << "flags " << row.flags;
    // The show half of the placement brings it back without moving it.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "flags " << row.flags;
    DestroyWindow(hwnd);
  }
  DestroyWindow(top);
}

TEST(WinWindows, ZOrderAndVisibilityFollowTheParent) {
  HWND top = Create(nullptr, 0, 0, 100, 100);
  HWND first = Create(top, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE);
  HWND second = Create(top, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second) << "the newest child is on top";
  // With move and size suppressed, the zeros passed below are ignored and just the stacking can
  // change.
  UINT keep = SWP_NOMOVE | SWP_NOSIZE;
  // SWP_NOZORDER overrides HWND_TOP, so the order stays as it was.
  SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, keep | SWP_NOZORDER);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second);
  SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, keep);
  EXPECT_EQ(GetWindow(top, GW_CHILD), first);
  SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, keep);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second);
  EXPECT_EQ(GetWindow(first, GW_CHILD), nullptr);

  // ShowWindow answers whether the window was visible before the call, not whether it succeeded:
  // true when hiding a shown window, false when showing a hidden one.
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(first)) << "a hidden parent hides its children";
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  // The child kept its own visible style while the parent was hidden, so it reappears without a
  // call of its own.
  EXPECT_TRUE(IsWindowVisible(first));
  DestroyWindow(top);
}

TEST(WinWindows, PropertiesByName) {
  HWND hwnd = Create(nullptr, 0, 0, 1, 1);
  int a = 1, b = 2;
  EXPECT_TRUE(SetPropA(hwnd, "Alpha", &a));
  // Names match without regard to case, so this replaces the first value instead of adding a
  // second entry, and a single removal below leaves nothing.
  EXPECT_TRUE(SetPropA(hwnd, "ALPHA", &b)) << "same name, new value";
  EXPECT_EQ(GetPropA(hwnd, "alpha"), &b);
  EXPECT_EQ(GetPropA(hwnd, "Beta"), nullptr);
  EXPECT_EQ(RemovePropA(hwnd, "Alpha"), &b);
  EXPECT_EQ(RemovePropA(hwnd, "Alpha"), nullptr);
  DestroyWindow(hwnd);
}

TEST(WinWindows, CallsOnAMissingWindowFailWithInvalidHandle) {
  // The handle value is kept after destruction so that each call below gets one that no longer
  // names a window.
  HWND gone = Create(nullptr, 0, 0, 1, 1);
  DestroyWindow(gone);
  RECT rect;
  POINT point{0, 0};
  int data = 0;
  struct Row {
    const char* call;
    bool succeeded;
  };
  // The argument is evaluated before the body runs, so the error read here is the one the tested
  // call left. Resetting it to 0 stops the next row from passing on a stale code. A row counts as
  // failed only with both a zero or null result and the right error.
  const auto failed = [](auto result) {
    bool set = GetLastError() == ERROR_INVALID_WINDOW_HANDLE;
    SetLastError(0);
    return !result && set;
  };
  // Clears any error left by the setup, so the first row is judged on its own call. The braced
  // list below is evaluated in order.
  SetLastError(0);
  const Row rows[] = {
      {"GetWindowRect", !failed(GetWindowRect(gone, &rect))},
      {"ScreenToClient", !failed(ScreenToClient(gone, &point))},
      {"SetWindowPos", !failed(SetWindowPos(gone, nullptr, 0, 0, 1, 1, 0))},
      {"InvalidateRect", !failed(InvalidateRect(gone, nullptr, TRUE))},
      {"UpdateWindow", !failed(UpdateWindow(gone))},
      {"SetPropA", !failed(SetPropA(gone, "X", &data))},
      {"GetPropA", !failed(GetPropA(gone, "X"))},
      {"SetWindowLongPtrA", !failed(SetWindowLongPtrA(gone, GWLP_WNDPROC, 1))},
      {"PostMessageA", !failed(PostMessageA(gone, WM_USER, 0, 0))},
      {"SendMessageA", !failed(SendMessageA(gone, WM_USER, 0, 0))},
      {"DestroyWindow", !failed(DestroyWindow(gone))},
      {"GetWindow", !failed(GetWindow(gone, GW_CHILD))},
  };
  for (const Row& row : rows) EXPECT_FALSE(row.succeeded) << row.call;
  // This call reports through its HRESULT instead of the last error, so it is checked outside the
  // table.
  EXPECT_EQ(RevokeDragDrop(gone), DRAGDROP_E_INVALIDHWND);
}

TEST(WinWindows, RevokeDragDropOnce) {
  HWND hwnd = Create(nullptr, 0, 0, 1, 1);
  // Nothing is registered here, yet the first revoke succeeds: a new window counts as a drop
  // target until revoked once.
  EXPECT_EQ(RevokeDragDrop(hwnd), S_OK);
  EXPECT_EQ(RevokeDragDrop(hwnd), DRAGDROP_E_NOTREGISTERED);
  DestroyWindow(hwnd);
}

// Records what the display would be told.
class RecordingObserver : public win32_detail::WindowObserver {
 public:
  // One list for all kinds of event, so the order between different kinds can be checked too.
  std::vector<std::string> events;
  // An empty title leaves two spaces in a row, as in "created  child".
  void Created(HWND, HWND parent, const RECT& r, bool visible, std::string_view title) override {
    events.push_back("created " + std::string(title) + (parent ? " child " : " top ") + Text(r) +
                     (visible ? " shown" : " hidden"));
  }
  // The handle is not recorded, so the test can count destructions but not tell which window each
  // belongs to.
  void Destroyed(HWND) override { events.push_back("destroyed"); }
  void Placed(HWND, const RECT& r, bool visible) override {
    events.push_back("placed " + Text(r) + (visible ? " shown" : " hidden"));
  }
  // Records how many children were listed, not their order.
  void Restacked(HWND, const std::vector<HWND>& children) override {
    events.push_back("restacked " + std::to_string(children.size()));
  }
  void Invalidated(HWND) override { events.push_back("invalidated"); }
  void DropsRevoked(HWND) override { events.push_back("drops revoked"); }
};

TEST(WinWindows, ObserverSeesEveryChangeInOrder) {
  RecordingObserver observer;
  // Installed before the first window so that its creation is seen as well.
  win32_detail::SetWindowObserver(&observer);
  HWND top = CreateWindowExA(0, TestClass("OrvaltTestPlain", &DefWindowProcA), "Main", WS_VISIBLE,
                             5, 6, 100, 80, nullptr, nullptr, nullptr, nullptr);
  HWND a = Create(top, 0, 0, 10, 10, WS_CHILD);
  HWND b = Create(top, 0, 0, 10, 10, WS_CHILD);
  // Shows, moves and raises in one call. The child was hidden and below b, so both a placement,
  // ending at 1+3 = 4 and 2+4 = 6, and a restacking are reported.
  SetWindowPos(a, HWND_TOP, 1, 2, 3, 4, SWP_SHOWWINDOW);
  SetWindowPos(a, HWND_TOP, 1, 2, 3, 4, SWP_SHOWWINDOW);  // nothing changes
  InvalidateRect(a, nullptr, TRUE);
  RevokeDragDrop(b);
  DestroyWindow(top);
  // Comes after the destruction, so the three "destroyed" events for the top window and its two
  // children are still recorded.
  win32_detail::SetWindowObserver(nullptr);
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{"created Main top 5,6,105,86 shown",
                                      "created  child 0,0,10,10 hidden",
                                      "created  child 0,0,10,10 hidden", "placed 1,2,4,6 shown",
                                      "restacked 2", "invalidated", "drops revoked", "destroyed",
                                      "destroyed", "destroyed"}));
}

}  // namespace
