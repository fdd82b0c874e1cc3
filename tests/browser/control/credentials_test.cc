// Credentials: which challenges the stored pair answers, when the user is asked instead, what
// the sign-in window shows, and clearing what CEF keeps. The sign-in window itself is stood in
// for; the auth callback, browser, host and request context are fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/control/sign_in_window.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/debug_output.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/fake_cef.h"

namespace {

using core_test::FakeTable;

// A control whose sign-in window answers from a script, noting every time it opened.
class AskingControl : public CEF_Class {
 public:
  bool signIn = true;
  std::string typedUser = "typed", typedPassword = "typed-secret";
  std::vector<std::string> asked;     // the hosts the window was opened for
  std::vector<std::int32_t> cleared;  // ids of OnClearAuthCredentials

  std::int32_t GetCredentialsWindow(CEF_EA_GetAuthCredentialsEventArgsClass& args, Corvex& user,
                                    Corvex& password) override {
    asked.push_back(args.GetHost());
    if (!signIn) return 1;
    user.SetValue(typedUser);
    password.SetValue(typedPassword);
    return 0;
  }
  void OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass& args) override {
    cleared.push_back(args.GetCallbackId());
  }
};

struct Challenge {
  std::string origin, host;
  int port = 80;
  std::string realm = "Demo";
  bool proxy = false;
};

// Raises one challenge on the control; answers the event's result and what reached CEF's
// callback ("" when nothing did).
struct Asked {
  std::int32_t answer = 0;
  std::string sent;
};
Asked Ask(CEF_Class& control, const Challenge& c, bool continuedFirst = false) {
  control_test::FakeCef cef;
  CEF_AuthCallbackClass callback;
  callback.Adopt(cef.Make<cef_auth_callback_t>());
  auto* fake = FakeTable<cef_auth_callback_t>::Of(callback.GetReference());
  cef_test::Release(&fake->table);
  const std::u16string origin(c.origin.begin(), c.origin.end());
  const std::u16string host(c.host.begin(), c.host.end());
  const std::u16string realm(c.realm.begin(), c.realm.end());
  const std::u16string scheme = u"basic";
  cef_string_t o = cef_test::S(origin), h = cef_test::S(host), r = cef_test::S(realm),
               s = cef_test::S(scheme);
  CEF_EA_GetAuthCredentialsEventArgsClass args;
  args.Init(nullptr, &o, c.proxy ? 1 : 0, &h, c.port, &r, &s, &callback);
  if (continuedFirst) args.Cont("override", "override-secret");
  Asked asked;
  asked.answer = control.GetAuthCredentials(args);
  for (const core_test::FakeCall& call : fake->Log()) {
    if (call.member == "cont" && !continuedFirst) asked.sent = call.args[0] + " " + call.args[1];
  }
  return asked;
}

const Challenge kSite{"http://127.0.0.1:8080", "127.0.0.1", 8080};

// The stored pair answered every challenge of the browser, whoever asked: another host got it.
TEST(Credentials, TheStoredPairAnswersOnlyTheSpaceItWasFirstUsedFor) {
  AskingControl control;
  control.SetCredentials("GX  ", "plorum ");
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'plorum'") << "trailing spaces never go";
  control.SetCredentials("GX", "plorum");
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'plorum'");
  EXPECT_TRUE(control.asked.empty());

  const Challenge others[] = {
      {"http://localhost:8080", "localhost", 8080},
      {"http://127.0.0.1:9090", "127.0.0.1", 9090},
      {"http://127.0.0.1:8080", "127.0.0.1", 8080, "Other realm"},
      {"http://127.0.0.1:8080", "127.0.0.1", 8080, "Demo", true},
  };
  for (const Challenge& other : others) {
    SCOPED_TRACE(other.host + ":" + std::to_string(other.port) + " " + other.realm);
    control.asked.clear();
    const Asked asked = Ask(control, other);
    EXPECT_EQ(asked.sent, "'typed' 'typed-secret'") << "the user was asked instead";
    EXPECT_EQ(control.asked, (std::vector<std::string>{other.host}));
  }
}

// A refused pair was sent again at once (and WebKit asks about twenty times in a row).
TEST(Credentials, APairJustSentIsNotSentAgainUnlessANewOneWasStored) {
  AskingControl control;
  control.SetCredentials("GX", "wrong");
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'wrong'");
  control.signIn = false;
  const Asked again = Ask(control, kSite);
  EXPECT_EQ(again.answer, 0) << "cancelled in the window";
  EXPECT_EQ(again.sent, "");
  EXPECT_EQ(control.asked.size(), 1u);
  // The browser window's own dialog stores the corrected pair before it calls the default.
  control.SetCredentials("GX", "plorum");
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'plorum'");
  EXPECT_EQ(control.asked.size(), 1u);
}

TEST(Credentials, WithoutAStoredPairTheUserIsAskedAndAnOverridesAnswerStands) {
  AskingControl control;
  Asked asked = Ask(control, kSite);
  EXPECT_EQ(asked.answer, 1);
  EXPECT_EQ(asked.sent, "'typed' 'typed-secret'");
  control.signIn = false;
  asked = Ask(control, kSite);
  EXPECT_EQ(asked.answer, 0);
  EXPECT_EQ(asked.sent, "");
  EXPECT_EQ(control.AuthUser, "") << "the window stores nothing";
  control.asked.clear();
  EXPECT_EQ(Ask(control, kSite, true).answer, 1);
  EXPECT_TRUE(control.asked.empty()) << "an override that answered first opens no window";
}

TEST(Credentials, PasswordsNeverReachATrace) {
  AskingControl control;
  control.SetDebug(1);
  DebugOutputCapture capture;
  control.SetCredentials("GX", "stored-secret");
  Ask(control, kSite);
  Ask(control, {"http://localhost:8080", "localhost", 8080});
  control.ClearAuthCredentials();
  for (const std::string& line : capture.Lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
  EXPECT_TRUE(capture.Contains("get auth! localhost"));
}

TEST(SignInWindow, ItNamesWhoAsksAndWarnsOnPlainHttp) {
  struct Case {
    std::string origin;
    bool proxy;
    std::string host;
    int port;
    std::string site;
    bool warns;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", false, "127.0.0.1", 8080, "http://127.0.0.1:8080", true},
      {"https://example.org", false, "example.org", 443, "https://example.org", false},
      {"HTTP://Example.org:81", false, "example.org", 81, "HTTP://Example.org:81", true},
      // A proxy's challenge showed the site behind it, as if the site asked.
      {"https://example.org", true, "proxy.test", 3128, "Proxy proxy.test:3128", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign_in::SiteText(c.origin, c.proxy, c.host, c.port), c.site) << c.origin;
    EXPECT_EQ(sign_in::Warns(c.origin), c.warns) << c.origin;
  }
}

// The request context's clearing keeps the completion callback it was handed.
std::vector<cef_completion_callback_t*>& Completions() {
  static std::vector<cef_completion_callback_t*> kept;
  return kept;
}
void CEF_CALLBACK KeepCompletion(cef_request_context_t*, cef_completion_callback_t* callback) {
  Completions().push_back(callback);
}
void Complete(cef_completion_callback_t* callback) {
  callback->on_complete(callback);
  cef_test::Release(callback);
}

struct ControlWithContext {
  ControlWithContext() {
    FakeTable<cef_browser_t>::Of(raw)->Answer("get_host", static_cast<void*>(host));
    FakeTable<cef_browser_host_t>::Of(host)->refs = 1000;
    FakeTable<cef_browser_host_t>::Of(host)->Answer("get_request_context",
                                                    static_cast<void*>(context));
    FakeTable<cef_request_context_t>::Of(context)->refs = 1000;
    context->clear_http_auth_credentials = &KeepCompletion;
    browser.Adopt(raw);
    Completions().clear();
  }

  control_test::FakeCef cef;
  cef_browser_t* raw = cef.Browser(2);
  cef_browser_host_t* host = cef.Make<cef_browser_host_t>();
  cef_request_context_t* context = cef.Make<cef_request_context_t>();
  CEF_BrowserClass browser;
};

TEST(ClearCredentials, EachClearingIsReportedOnceWithItsOwnId) {
  {
    AskingControl control;
    EXPECT_EQ(control.ClearAuthCredentials(), 0);
    EXPECT_EQ(control.LastErrorCode, 0) << "not initialised: no report";
    control.Init(1);
    EXPECT_EQ(control.ClearAuthCredentials(), 0);
    EXPECT_EQ(control.LastErrorCode, -21);
  }
  ControlWithContext c;
  AskingControl control;
  control.Init(1);
  control.UIThread = runtime::ThreadNumber();
  control.Browser = &c.browser;
  control.LastCallbackId = 4;  // zoom queries and others counted before
  const std::int32_t first = control.ClearAuthCredentials();
  const std::int32_t second = control.ClearAuthCredentials();
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  ASSERT_EQ(Completions().size(), 2u);
  Complete(Completions()[1]);
  Complete(Completions()[0]);
  EXPECT_EQ(control.cleared, (std::vector<std::int32_t>{6, 5}));
  control.Browser = nullptr;
}

// The completion reached the control's memory after its window had gone.
TEST(ClearCredentials, ACompletionAfterTheControlWentIsDropped) {
  ControlWithContext c;
  {
    AskingControl control;
    control.Init(1);
    control.UIThread = runtime::ThreadNumber();
    control.Browser = &c.browser;
    EXPECT_EQ(control.ClearAuthCredentials(), 1);
    control.Browser = nullptr;
  }
  ASSERT_EQ(Completions().size(), 1u);
  Complete(Completions()[0]);  // nothing to reach; the callback goes
}

// After a clearing the server asks again because it was cleared: the stored pair may go once
// more.
TEST(ClearCredentials, AfterAClearingTheStoredPairMayAnswerItsSpaceAgain) {
  ControlWithContext c;
  AskingControl control;
  control.Init(1);
  control.Browser = &c.browser;
  control.SetCredentials("GX", "plorum");
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'plorum'");
  ASSERT_NE(control.ClearAuthCredentials(), 0);
  EXPECT_EQ(Ask(control, kSite).sent, "'GX' 'plorum'");
  EXPECT_TRUE(control.asked.empty());
  for (cef_completion_callback_t* callback : Completions()) Complete(callback);
  control.Browser = nullptr;
}

}  // namespace
