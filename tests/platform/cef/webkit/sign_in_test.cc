/*
 * Drives HTTP basic authentication through the credentials handler against a loopback server. The
 * first test runs one load for each way a program can answer and checks the page shown, the number
 * of questions and their details. The second shows that an accepted credential is reused by new
 * browsers until it is cleared, and that clearing leaves the cookies in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_server.h"
#include "tests/support/network_handlers.h"

namespace webkit_test {
namespace {

// The last two segments are the user and password that the server accepts, the same pair Reply
// gives for the right answer.
constexpr char kSignInPath[] = "/basic-auth/glintra/right";

// How the program answers every question of one load.
enum class Answer { kRight, kRightLater, kWrong, kCancel, kDropCallback, kRefuse };

struct SignInCase {
  const char* what;
  Answer answer;
  int status;            // of the page shown
  std::u16string title;  // of the page shown
  // An upper bound; the test also requires at least one question. A wrong pair allows two, the
  // first question and one more after the refusal.
  std::size_t most_questions;
};

void Reply(Answer answer, cef_auth_callback_t* callback) {
  auto cont = [callback](const char16_t* user, const char16_t* password) {
    // The copies live until cont has returned, so the arguments built from them stay valid during
    // the call.
    const std::u16string u = user, p = password;
    cef_string_t user_arg = Text(u), password_arg = Text(p);
    callback->cont(callback, &user_arg, &password_arg);
  };
  switch (answer) {
    case Answer::kRight:
    case Answer::kRightLater:
      cont(u"glintra", u"right");
      break;
    case Answer::kWrong:
      cont(u"glintra", u"wrong");
      break;
    case Answer::kCancel:
      callback->cancel(callback);
      break;
    // Neither case touches the callback. What separates them is the handler's return value: 1 for
    // the dropped callback, 0 for the refusal.
    case Answer::kDropCallback:
    case Answer::kRefuse:
      break;
  }
}

TEST_F(BrowserSide, SignInIsAnsweredThroughTheCallbackAndAWrongPairIsNotSentAgain) {
  const SignInCase cases[] = {
      {"the right pair", Answer::kRight, 200, u"Signed in", 1},
      {"the right pair, later from another thread", Answer::kRightLater, 200, u"Signed in", 1},
      // The retry rule: WebKit would ask about twenty times; the pair just refused is not sent.
      {"a wrong pair", Answer::kWrong, 401, u"Refused", 2},
      {"cancelled", Answer::kCancel, 401, u"Refused", 1},
      {"the callback released unanswered", Answer::kDropCallback, 401, u"Refused", 1},
      {"the handler answers 0", Answer::kRefuse, 401, u"Refused", 1},
  };
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server;  // a port of its own: WebKit keeps what signed in to the last one
    TestClient client;
    NetworkHandlers network(client);
    std::vector<std::thread> later;
    network.credentials = [&](const AuthQuestion&, cef_auth_callback_t* callback) {
      if (c.answer == Answer::kRefuse) return 0;
      if (c.answer == Answer::kRightLater) {
        // The handler's caller may drop its reference once 1 is returned, so the thread needs one
        // of its own.
        cef_test::AddRef(callback);
        later.emplace_back([callback] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          Reply(Answer::kRightLater, callback);
          cef_test::Release(callback);
        });
      } else {
        Reply(c.answer, callback);
      }
      return 1;
    };
    {
      LoadedBrowser loaded(client, server.Url(kSignInPath));
      EXPECT_EQ(client.log.Last("load_end").value, c.status) << client.log.Describe();
      EXPECT_TRUE(client.log.WaitUntil([&](const std::vector<Event>& events) {
        // Searching from the newest event makes the latest title decide; an earlier page's title
        // cannot satisfy the wait.
        for (auto e = events.rbegin(); e != events.rend(); ++e) {
          if (e->name == "title") return e->text == c.title;
        }
        return false;
      })) << client.log.Describe();
      const std::vector<AuthQuestion> asked = network.Questions();
      // This one must stop the test, since the first question is read below.
      ASSERT_GE(asked.size(), 1u);
      EXPECT_LE(asked.size(), c.most_questions);
      EXPECT_EQ(asked[0].host, "127.0.0.1");
      EXPECT_EQ(asked[0].port, server.port());
      EXPECT_EQ(asked[0].realm, "Orvalt test");
      EXPECT_EQ(asked[0].scheme, "basic");
      EXPECT_FALSE(asked[0].proxy);
      EXPECT_EQ(asked[0].origin, server.Url(""));
    }
    // The late thread still holds a callback reference until it ends, so it is joined before the
    // release check.
    for (std::thread& t : later) t.join();
    client.ExpectAllReleased();
  }
}

// Whether loading the page in a new browser asks for credentials.
bool NewBrowserIsChallenged(const std::string& url) {
  TestClient client;
  NetworkHandlers network(client);
  network.credentials = [](const AuthQuestion&, cef_auth_callback_t* callback) {
    Reply(Answer::kRight, callback);
    return 1;
  };
  LoadedBrowser loaded(client, url);
  EXPECT_EQ(client.log.Last("load_end").value, 200) << client.log.Describe();
  return !network.Questions().empty();
}

// The table pointer is cast straight back to Completion, so `fake` has to remain the first member,
// with its table at the start.
struct Completion {
  cef_test::CountingFake<cef_completion_callback_t> fake;
  std::atomic<int> completed{0};
  std::atomic<bool> on_gui{false};
  Completion() {
    fake.table.on_complete = [](cef_completion_callback_t* t) {
      auto& self = *reinterpret_cast<Completion*>(t);
      // Stored before the counter is raised, so a reader that sees the completion also sees its
      // thread.
      self.on_gui = gui::IsGuiThread();
      self.completed++;
    };
  }
};

TEST_F(BrowserSide, ClearingTheCredentialsChallengesANewBrowserAgain) {
  LoopbackServer server;
  const std::string url = server.Url(kSignInPath);
  EXPECT_TRUE(NewBrowserIsChallenged(url));
  EXPECT_FALSE(NewBrowserIsChallenged(url)) << "WebKit kept the credential for the session";

  TestClient client;
  LoadedBrowser loaded(client, server.Url("/echo"));  // sets the cookie served=yes
  Completion done;
  WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
    cef_request_context_t* context = host->get_request_context(host);
    // This reference is handed to the call and raises the count to 2.
    cef_test::AddRef(&done.fake.table);
    context->clear_http_auth_credentials(context, &done.fake.table);
    EXPECT_EQ(done.completed.load(), 0) << "the completion comes later";
    cef_test::Release(context);
  });
  // Waiting for the count to fall back to 1 shows that the callback was also released, which
  // matters because `done` lives on the stack.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return done.fake.refs == 1; }));
  EXPECT_EQ(done.completed.load(), 1);
  EXPECT_TRUE(done.on_gui.load());

  EXPECT_TRUE(NewBrowserIsChallenged(url));
  {
    TestClient later;
    LoadedBrowser again(later, server.Url("/echo"));
  }
  // The most recent request is the one from the browser opened after the clearing.
  EXPECT_NE(server.Received().back().Header("Cookie").find("served=yes"), std::string::npos)
      << "the cookies went over to the new context";
}

}  // namespace
}  // namespace webkit_test
