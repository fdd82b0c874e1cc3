/*
 * Embeds a WebKit view in a child window and judges the result by the colours in captured pictures
 * of the top window. SetUp creates both windows on the owner_ thread, then builds and embeds the
 * view on the GUI thread, which needs host_ to exist already. The test moves, hides and shows the
 * child through Place, and WaitForPicture polls until the picture matches, because drawing lags
 * behind the calls.
 */
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/gui/gui_thread.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/window_realizer.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

using testing_support::TestClass;
using testing_support::WindowThread;

// The zero body margin lets the green reach the view's edges, which the probes a few pixels inside
// the corners rely on. The black text supplies the dark pixels.
constexpr char kPage[] =
    "<html><body style='margin:0;background:#00c000;color:#000;font:bold 40px sans-serif'>"
    "<p style='margin:8px'>Hello region</p></body></html>";

// The page colour #00c000 is red 0, green 192, blue 0 and passes; white fails on red and blue, and
// black text fails on green.
bool IsPageGreen(const gui::Pixel& p) { return p.green > 150 && p.red < 60 && p.blue < 60; }

// Waits (up to a generous limit) until `ready` holds for a fresh picture of `top`.
gui::Snapshot WaitForPicture(HWND top, const std::function<bool(const gui::Snapshot&)>& ready) {
  // When time runs out, the last picture is returned without a failure, and it may be empty, so
  // callers must check it again. The pauses alone add up to 300 x 50 ms = 15 seconds.
  gui::Snapshot picture;
  for (int attempt = 0; attempt < 300; ++attempt) {
    picture = gui::CaptureWindow(top);
    if (!picture.Empty() && ready(picture)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return picture;
}

// Right and bottom edges are excluded. The green background is not counted, since its green part
// of 192 is over the limit.
int DarkPixelsIn(const gui::Snapshot& picture, const RECT& r) {
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      gui::Pixel p = picture.At(x, y);
      if (p.red < 60 && p.green < 60 && p.blue < 60) ++dark;
    }
  }
  return dark;
}

struct Region {
  int x, y, width, height;
  RECT Rect() const { return {x, y, x + width, y + height}; }
  int CenterX() const { return x + width / 2; }
  // Not the middle: for first_ the probe lands at (200, 250), 10 pixels above the bottom edge at
  // 260.
  int CenterY() const { return y + height - 10; }  // below the text line
};

class WebViewInRegion : public ::testing::Test {
 protected:
  // A context of our own, made and released on the GUI thread: WebKit's default context is
  // released by an exit handler on the first thread, and WebKit aborts there.
  static void SetUpTestSuite() {
    gui::CallOnGuiThread([] { context_ = webkit_web_context_new(); });
  }
  static void TearDownTestSuite() {
    // Drops the reference and resets the pointer to null.
    gui::CallOnGuiThread([] { g_clear_object(&context_); });
  }

  void SetUp() override {
    // Windows belong to the thread that creates them, so creating, placing and destroying them all
    // go through owner_.
    owner_.Call([&] {
      LPCSTR name = TestClass("OrvaltGuiPlain", &DefWindowProcA);
      top_ = CreateWindowExA(0, name, "Web view in a region", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                             nullptr, nullptr, nullptr);
      host_ = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, first_.x, first_.y,
                              first_.width, first_.height, top_, nullptr, nullptr, nullptr);
    });
    gui::CallOnGuiThread([&] {
      WebKitSettings* settings = webkit_settings_new();
      webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
      GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                "settings", settings, nullptr));
      // The view holds its own reference to the settings, so the one from webkit_settings_new is
      // given up here.
      g_object_unref(settings);
      ASSERT_TRUE(gui::EmbedWidget(host_, view));
      webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, nullptr);
    });
  }
  void TearDown() override {
    // Destroying the top window destroys its child host_ as well.
    owner_.Call([&] { DestroyWindow(top_); });
  }

  // The flags in show are added to the call. With SWP_NOMOVE and SWP_NOSIZE among them, the
  // numbers in r are ignored and just the visibility changes.
  void Place(const Region& r, UINT show) {
    owner_.Call([&] {
      SetWindowPos(host_, HWND_TOP, r.x, r.y, r.width, r.height,
                   SWP_NOACTIVATE | SWP_NOOWNERZORDER | show);
    });
  }

  static inline WebKitWebContext* context_ = nullptr;
  const Region first_{40, 60, 320, 200};
  WindowThread owner_;
  HWND top_ = nullptr;
  HWND host_ = nullptr;
};

TEST_F(WebViewInRegion, PageShowsWhereTheRegionIsAndFollowsPlacement) {
  gui::Snapshot picture = WaitForPicture(top_, [&](const gui::Snapshot& p) {
    return IsPageGreen(p.At(first_.CenterX(), first_.CenterY())) && DarkPixelsIn(p, first_.Rect()) > 200;
  });
  std::filesystem::create_directories("output");
  EXPECT_TRUE(picture.SavePng("output/web_view_region.png"));
  EXPECT_TRUE(IsPageGreen(picture.At(first_.CenterX(), first_.CenterY())));
  EXPECT_TRUE(IsPageGreen(picture.At(first_.x + 2, first_.y + first_.height - 3)));
  EXPECT_FALSE(IsPageGreen(picture.At(first_.x - 3, first_.y - 3))) << "outside the region";
  EXPECT_FALSE(IsPageGreen(picture.At(first_.x + first_.width + 3, first_.CenterY())));
  EXPECT_GT(DarkPixelsIn(picture, first_.Rect()), 200) << "the page text is drawn in the region";

  // The new place overlaps the old one in a small corner, x 300 to 360 and y 250 to 260. The old
  // place is therefore probed at (45, 65), which the moved view cannot cover.
  const Region moved{300, 250, 200, 150};
  Place(moved, SWP_SHOWWINDOW);
  picture = WaitForPicture(top_, [&](const gui::Snapshot& p) {
    return IsPageGreen(p.At(moved.CenterX(), moved.CenterY())) &&
           !IsPageGreen(p.At(first_.x + 5, first_.y + 5));
  });
  picture.SavePng("output/web_view_region_moved.png");
  EXPECT_TRUE(IsPageGreen(picture.At(moved.CenterX(), moved.CenterY())));
  EXPECT_TRUE(IsPageGreen(picture.At(moved.x + moved.width - 3, moved.y + moved.height - 3)));
  // The probe is at x = 503. A view that moved but kept its old width of 320 would reach x = 620
  // and still be green there.
  EXPECT_FALSE(IsPageGreen(picture.At(moved.x + moved.width + 3, moved.CenterY())))
      << "the view took the new size";
  EXPECT_FALSE(IsPageGreen(picture.At(first_.x + 5, first_.y + 5))) << "it left the old place";
  gui::CallOnGuiThread([&] {
    GtkAllocation allocation;
    gtk_widget_get_allocation(gui::WindowWidget(host_), &allocation);
    EXPECT_EQ(allocation.x, moved.x);
    EXPECT_EQ(allocation.y, moved.y);
    EXPECT_EQ(allocation.width, moved.width);
    EXPECT_EQ(allocation.height, moved.height);
  });

  // Hiding keeps the place, so the later show must bring the page back at the same point without a
  // new position.
  Place(moved, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
  picture = WaitForPicture(top_, [&](const gui::Snapshot& p) {
    return !IsPageGreen(p.At(moved.CenterX(), moved.CenterY()));
  });
  EXPECT_FALSE(IsPageGreen(picture.At(moved.CenterX(), moved.CenterY()))) << "hidden";
  gui::CallOnGuiThread([&] { EXPECT_FALSE(gtk_widget_get_visible(gui::WindowWidget(host_))); });

  Place(moved, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  picture = WaitForPicture(top_, [&](const gui::Snapshot& p) {
    return IsPageGreen(p.At(moved.CenterX(), moved.CenterY()));
  });
  EXPECT_TRUE(IsPageGreen(picture.At(moved.CenterX(), moved.CenterY()))) << "shown again";
}

}  // namespace
