// The control's "Sign In" window, driven by the test as its user would, against the demo site's
// basic authentication (user "GX", password "plorum").
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/demo_site.h"
#include "tests/support/gui_wait.h"
#include "tests/support/site_control.h"

namespace {

using control_test::LoadOutcome;
using control_test::NextOutcome;
using control_test::SiteControl;
using control_test::SiteWindow;

// Loads a page behind basic authentication and answers the sign-in window that opens, checking
// which credentials are accepted, kept or asked for again. StartLoad returns the outcome count
// from before the load without waiting for a result; NextSignIn then finds the dialog, SignInWith
// or a press of Cancel ends it, and only after that is NextOutcome awaited, since the load has no
// result while the dialog stands open. The work crosses threads: the test polls, GTK widgets are
// touched on the GUI thread, and control state is read through window.Call.
constexpr char kProtected[] = "/basic-auth/GX/plorum";

// What the sign-in window shows, and its controls.
struct SignIn {
  HWND handle = nullptr;
  std::string site;
  bool warns = false;
  int signIn = 0, cancel = 0;
};

// The sign-in window the control opened after `previous`; no handle when none came.
SignIn NextSignIn(SiteWindow& window, HWND previous = nullptr) {
  SignIn shown;
  // At most 500 waits of 10 ms, about five seconds in all; a window that has finished ends the
  // search early.
  for (int attempt = 0; attempt < 500 && !window.Finished(); ++attempt) {
    HWND active = window.thread().Active();
    // The dialog just answered can still be active for a moment, so previous keeps it from being
    // taken for the next one.
    if (active != nullptr && active != window.handle() && active != previous) {
      shown.handle = active;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (shown.handle == nullptr) return shown;
  window.Call([&](SiteControl&, runtime::Window&) {
    // With the dialog open, the current window on this thread is the dialog, so the Window
    // argument of the lambda is left unused.
    runtime::Window* dialog = runtime::CurrentWindow();
    shown.site = dialog->ScreenText(dialog->ControlNumber("?SITE"));
    shown.warns =
        dialog->Property(dialog->ControlNumber("?STRING1"), runtime::kPropHide).AsInteger() == 0;
    shown.signIn = dialog->ControlNumber("?SIGNIN");
    shown.cancel = dialog->ControlNumber("?CANCEL");
  });
  return shown;
}

void CollectEntries(GtkWidget* widget, std::vector<GtkEntry*>& entries) {
  if (GTK_IS_ENTRY(widget)) entries.push_back(GTK_ENTRY(widget));
  if (GTK_IS_CONTAINER(widget)) {
    // GTK returns a newly made list of children it still owns: the list is freed below, the
    // widgets are not.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) {
      CollectEntries(GTK_WIDGET(child->data), entries);
    }
    g_list_free(children);
  }
}

// Types into the user entry and the masked password entry.
void Type(const SignIn& dialog, const std::string& user, const std::string& password) {
  // The widget may not be ready yet when the handle is already active, so typing waits until it is
  // mapped.
  ASSERT_TRUE(testing_support::WaitOnGui([&] {
    GtkWidget* top = gui::WindowWidget(dialog.handle);
    return top != nullptr && gtk_widget_get_mapped(top);
  }));
  gui::CallOnGuiThread([&] {
    std::vector<GtkEntry*> entries;
    CollectEntries(gui::WindowWidget(dialog.handle), entries);
    for (GtkEntry* entry : entries) {
      // The entries are told apart by visibility: the one that masks its text gets the password.
      gtk_entry_set_text(entry, gtk_entry_get_visibility(entry) ? user.c_str() : password.c_str());
    }
  });
}

void SignInWith(const SignIn& dialog, const std::string& user, const std::string& password) {
  Type(dialog, user, password);
  runtime::screen::Pressed(dialog.handle, dialog.signIn);
}

// What the user entry shows once the typing reached the window's thread.
std::string TypedUser(SiteWindow& window) {
  std::string shown;
  window.Call([&](SiteControl&, runtime::Window&) {
    runtime::Window* dialog = runtime::CurrentWindow();
    shown = dialog->ScreenText(dialog->ControlNumber("?USER"));
  });
  return shown;
}

// Starts loading `url`; the outcome follows once the sign-in is over.
std::size_t StartLoad(SiteWindow& window, const std::string& url) {
  std::size_t before = 0;
  window.Call([&](SiteControl& c, runtime::Window&) {
    // Counted in the same call, just before Load, so the outcome of this load comes after that
    // count even if it arrives quickly.
    before = c.Outcomes().size();
    c.Load(url, 0, -1);
  });
  return before;
}

class SignInWindow : public control_test::SiteTest {
 protected:
  void SetUp() override {
    site_ = testing_support::RunningDemoSite();
    ASSERT_FALSE(site_.http.empty());
  }
  std::string Protected() const { return site_.http + kProtected; }
  std::string Origin() const { return site_.http; }

  demo_site::SiteState site_;
};

TEST_F(SignInWindow, RightCredentialsLoadThePageAndWrongOnesAskAgain) {
  SiteWindow window("about:blank");
  ASSERT_NE(NextOutcome(window, 0).status, -1);
  const std::size_t before = StartLoad(window, Protected());
  const SignIn first = NextSignIn(window);
  ASSERT_NE(first.handle, nullptr) << "the sign-in window opened";
  EXPECT_EQ(first.site, Origin());
  EXPECT_TRUE(first.warns) << "plain http";
  SignInWith(first, "GX", "wrong");
  const SignIn second = NextSignIn(window, first.handle);
  ASSERT_NE(second.handle, nullptr) << "asked again after the wrong password";
  // The two trailing spaces must not count: the load is expected to succeed with them.
  SignInWith(second, "GX", "plorum  ");
  // The count in before still fits after two dialogs, as the wrong password is expected to add no
  // outcome of its own.
  const LoadOutcome loaded = NextOutcome(window, before);
  EXPECT_EQ(loaded.status, 200) << loaded.url << " error " << loaded.error;
  EXPECT_NE(control_test::PageText(window).find("GX"), std::string::npos);
}

TEST_F(SignInWindow, CancelShowsTheServersRefusal) {
  SiteWindow window("about:blank");
  ASSERT_NE(NextOutcome(window, 0).status, -1);
  const std::size_t before = StartLoad(window, Protected());
  const SignIn dialog = NextSignIn(window);
  ASSERT_NE(dialog.handle, nullptr);
  Type(dialog, std::string(25, 'u'), "plorum");
  EXPECT_TRUE(testing_support::WaitUntil([&] { return TypedUser(window) == std::string(20, 'u'); }))
      << "a user name takes 20 characters: " << TypedUser(window);
  runtime::screen::Pressed(dialog.handle, dialog.cancel);
  EXPECT_EQ(NextOutcome(window, before).status, 401);
}

// The stored pair went to whichever host asked next.
TEST_F(SignInWindow, TheStoredPairIsNotSentToASecondHost) {
  SiteWindow window("about:blank");
  ASSERT_NE(NextOutcome(window, 0).status, -1);
  window.Call([](SiteControl& c, runtime::Window&) { c.SetCredentials("GX", "plorum"); });
  std::size_t before = StartLoad(window, Protected());
  EXPECT_EQ(NextOutcome(window, before).status, 200) << "answered with the stored pair";
  EXPECT_EQ(window.thread().Active(), window.handle()) << "without asking";

  const std::string elsewhere = "http://localhost:" + Origin().substr(Origin().rfind(':') + 1);
  StartLoad(window, elsewhere + kProtected);
  const SignIn dialog = NextSignIn(window);
  ASSERT_NE(dialog.handle, nullptr) << "the second host is asked about";
  EXPECT_EQ(dialog.site, elsewhere);
  runtime::screen::CloseRequested(dialog.handle);  // its close box cancels too
  // The browser side does not always report this load's end (it does when the page loads
  // fresh, above): the page's own resource tells the refusal.
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    std::vector<std::string> resources;
    window.Call([&](SiteControl& c, runtime::Window&) { resources = c.Resources(); });
    // back() needs the empty check before it, because the first polls may come before any resource
    // is listed.
    return !resources.empty() && resources.back() == "401 " + elsewhere + kProtected;
  })) << "the server's refusal is shown";
}

TEST_F(SignInWindow, AfterClearingCredentialsANewBrowserIsAskedAgain) {
  {
    // This scope closes both windows before the fresh one opens, so the last part runs in a
    // browser created after the clearing.
    SiteWindow window("about:blank");
    ASSERT_NE(NextOutcome(window, 0).status, -1);
    const std::size_t before = StartLoad(window, Protected());
    const SignIn dialog = NextSignIn(window);
    ASSERT_NE(dialog.handle, nullptr);
    SignInWith(dialog, "GX", "plorum");
    ASSERT_EQ(NextOutcome(window, before).status, 200);

    // The first window stays open meanwhile, and the accepted pair must also serve this second one
    // without a dialog.
    SiteWindow unasked("about:blank");
    ASSERT_NE(NextOutcome(unasked, 0).status, -1);
    const std::size_t kept = StartLoad(unasked, Protected());
    EXPECT_EQ(NextOutcome(unasked, kept).status, 200) << "the browser's cache answers";
    EXPECT_EQ(unasked.thread().Active(), unasked.handle());

    std::int32_t id = 0;
    window.Call([&](SiteControl& c, runtime::Window&) { id = c.ClearAuthCredentials(); });
    ASSERT_NE(id, 0);
    // The callback may come after the call has returned, so it is awaited; comparing whole lists
    // also rules out a second or different id.
    EXPECT_TRUE(testing_support::WaitUntil([&] {
      std::vector<std::int32_t> cleared;
      window.Call([&](SiteControl& c, runtime::Window&) { cleared = c.Cleared(); });
      return cleared == std::vector<std::int32_t>{id};
    })) << "OnClearAuthCredentials came with the id";
  }
  SiteWindow fresh("about:blank");
  ASSERT_NE(NextOutcome(fresh, 0).status, -1);
  const std::size_t before = StartLoad(fresh, Protected());
  const SignIn dialog = NextSignIn(fresh);
  ASSERT_NE(dialog.handle, nullptr) << "asked again";
  SignInWith(dialog, "GX", "plorum");
  EXPECT_EQ(NextOutcome(fresh, before).status, 200);
}

}  // namespace
