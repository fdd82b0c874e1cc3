// Each served member of each adapter, called as CEF calls it, with handlers A and B registered in
// that order: which handlers are asked, in what order, the answer CEF gets, and every counted
// object of the call released exactly once. The same calls with no handler answer 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"
#include "tests/support/wrapper_rows.h"

namespace {

using control_test::Adapters;
using control_test::CallLog;
using control_test::FakeCef;
using control_test::Opaque;
using core_test::Str;

// One row serves both tests. The first uses a, b, asked and cef; the second runs the same call
// without handlers and expects alone, which a row gives only when it is not 0.
struct FanOutRow {
  const char* what;
  std::string member;  // the handlers' method
  std::int32_t a, b;   // what A and B answer
  std::vector<std::string> asked;
  long long cef;  // the answer CEF gets
  std::function<long long(Adapters&, FakeCef&)> call;
  long long alone = 0;  // the answer with no handler registered
};

// Gives the structure of function pointers that CEF would hold. Rows call through it and pass it
// as the first argument, so the test goes through the adapter's own entry points and not straight
// to its handlers.
template <typename Adapter>
auto* Table(Adapter& adapter) {
  return adapter.GetReference(0);
}

// The handlers expected to be asked, in order of registration. kFirst belongs to members where a
// non-zero answer from A ends the round before B is reached.
const std::vector<std::string> kBoth{"A", "B"};
const std::vector<std::string> kFirst{"A"};

// Shared by two rows that differ only in the handlers' answers: with 1 from A the round stops
// there, and with 0 it goes on to B, whose 3 reaches CEF unchanged.
long long ConsoleMessage(Adapters& x, FakeCef& cef) {
  auto* t = Table(x.display);
  return t->on_console_message(t, cef.Browser(1), LOGSEVERITY_INFO, Str("m"), Str("s"), 3);
}

// The answers are chosen to tell the rules apart. With 1 from A and 0 from B, a member that stops
// at the first non-zero asks A alone and gives 1, while one that takes the last answer asks both
// and gives 0. A new row for either rule should keep such a pair.
const std::vector<FanOutRow>& Rows() {
  static const std::vector<FanOutRow> rows = {
      {"display: first non-zero stops at A", "on_console_message", 1, 0, kFirst, 1,
       ConsoleMessage},
      {"display: first non-zero asks B after A's 0", "on_console_message", 0, 3, kBoth, 3,
       ConsoleMessage},
      {"display: first non-zero, all 0", "on_tooltip", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // When every handler answers 0, nothing stops the round: both are asked and CEF gets 0.
         auto* t = Table(x.display);
         cef_string_t text{};
         return t->on_tooltip(t, cef.Browser(1), &text);
       }},
      {"display: auto resize, first non-zero", "on_auto_resize", 4, 5, kFirst, 4,
       [](Adapters& x, FakeCef& cef) {
         // Both answers are non-zero and differ, so a 4 can only be A's, and B must not appear in
         // the log.
         auto* t = Table(x.display);
         cef_size_t size{10, 20};
         return t->on_auto_resize(t, cef.Browser(1), &size);
       }},
      {"display: last handler's answer", "on_cursor_change", 1, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // B's 0 replaces A's 1: under this rule an earlier handler's non-zero answer is not kept.
         auto* t = Table(x.display);
         return t->on_cursor_change(t, cef.Browser(1), 0, CT_HAND, nullptr);
       }},
      {"display: address, with a frame", "on_address_change", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // The member returns nothing, so the lambda supplies the 0 itself. Such a row tests only
         // who was asked and that the browser and frame were released.
         auto* t = Table(x.display);
         t->on_address_change(t, cef.Browser(1), cef.Make<cef_frame_t>(), Str("http://a/"));
         return 0;
       }},
      {"display: title", "on_title_change", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.display);
         t->on_title_change(t, cef.Browser(1), Str("title"));
         return 0;
       }},
      {"display: progress", "on_loading_progress_change", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.display);
         t->on_loading_progress_change(t, cef.Browser(1), 0.5);
         return 0;
       }},
      {"focus: last handler's answer", "on_set_focus", 0, 1, kBoth, 1,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.focus);
         return t->on_set_focus(t, cef.Browser(1), FOCUS_SOURCE_SYSTEM);
       }},
      {"focus: take focus", "on_take_focus", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.focus);
         t->on_take_focus(t, cef.Browser(1), 1);
         return 0;
       }},
      {"keyboard: last handler's answer", "on_key_event", 1, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // A zeroed key event and a null system event are enough, since the row looks at the order
         // and the answer, not at the key.
         auto* t = Table(x.keyboard);
         cef_key_event_t event{};
         return t->on_key_event(t, cef.Browser(1), &event, nullptr);
       }},
      {"load: nothing to answer", "on_load_end", 1, 1, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // Both handlers are set to answer 1 although the member has no answer to give. The row's
         // 0 is the lambda's, and A's 1 must not keep B from being asked.
         auto* t = Table(x.load);
         t->on_load_end(t, cef.Browser(1), cef.Make<cef_frame_t>(), 200);
         return 0;
       }},
      {"load: error", "on_load_error", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.load);
         t->on_load_error(t, cef.Browser(1), cef.Make<cef_frame_t>(), -105, Str("e"), Str("u"));
         return 0;
       }},
      {"find: nothing to answer", "on_find_result", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.find);
         cef_rect_t rect{};
         t->on_find_result(t, cef.Browser(1), 1, 2, &rect, 1, 1);
         return 0;
       }},
      {"context menu: before, params and model held for the call", "on_before_context_menu", 0, 0,
       kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // Browser, frame, params and model each come with a reference that the adapter has to
         // give back. Two handlers see the same objects, so a release per handler instead of per
         // call would fail the count.
         auto* t = Table(x.contextMenu);
         t->on_before_context_menu(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                   cef.Make<cef_context_menu_params_t>(),
                                   cef.Make<cef_menu_model_t>());
         return 0;
       }},
      {"context menu: run, last handler's answer", "run_context_menu", 0, 1, kBoth, 1,
       [](Adapters& x, FakeCef& cef) {
         // As in the row before, with a callback as a fifth counted object. It has to be released
         // even though neither handler uses it to continue or cancel the menu.
         auto* t = Table(x.contextMenu);
         return t->run_context_menu(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                    cef.Make<cef_context_menu_params_t>(),
                                    cef.Make<cef_menu_model_t>(),
                                    cef.Make<cef_run_context_menu_callback_t>());
       }},
      {"context menu: command, last handler's answer", "on_context_menu_command", 1, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.contextMenu);
         return t->on_context_menu_command(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                           cef.Make<cef_context_menu_params_t>(), 26500,
                                           EVENTFLAG_NONE);
       }},
      {"request: first non-zero stops at A", "on_before_browse", 1, 0, kFirst, 1,
       [](Adapters& x, FakeCef& cef) {
         // Here A's 1 settles the matter and B never hears of the navigation. The request must be
         // released on this short path too.
         auto* t = Table(x.request);
         return t->on_before_browse(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                    cef.Make<cef_request_t>(), 1, 0);
       }},
      {"request: authentication answered by B", "get_auth_credentials", 0, 1, kBoth, 1,
       [](Adapters& x, FakeCef& cef) {
         // A's 0 passes the question on and B's 1 is the answer. The callback is released once,
         // though two handlers were offered it.
         auto* t = Table(x.request);
         return t->get_auth_credentials(t, cef.Browser(1), Str("http://h/"), 0, Str("h"), 80,
                                        Str("realm"), Str("basic"),
                                        cef.Make<cef_auth_callback_t>());
       }},
      // ssl_info carries a reference like every object of a callback; it went unreleased.
      {"request: certificate error, ssl_info released", "on_certificate_error", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.request);
         return t->on_certificate_error(t, cef.Browser(1), -200, Str("https://h/"),
                                        cef.MakeOpaque<cef_sslinfo_t>(),
                                        cef.Make<cef_callback_t>());
       }},
      {"request: client certificate", "on_select_client_certificate", 2, 0, kFirst, 2,
       [](Adapters& x, FakeCef& cef) {
         // The certificate list is empty: a count of 0 and a null array. A's 2 ends the round and
         // reaches CEF as 2, not reduced to 1.
         auto* t = Table(x.request);
         return t->on_select_client_certificate(
             t, cef.Browser(1), 0, Str("h"), 443, 0, nullptr,
             cef.MakeOpaque<cef_select_client_certificate_callback_t>());
       }},
      {"request: page process ended", "on_render_process_terminated", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.request);
         t->on_render_process_terminated(t, cef.Browser(1), TS_PROCESS_CRASHED, 1, Str("gone"));
         return 0;
       }},
      {"resource request: last handler's answer", "on_before_resource_load", 2, 1, kBoth, 1,
       [](Adapters& x, FakeCef& cef) {
         // Two non-zero answers that differ: B's 1 is the result, so A's 2 neither stops the round
         // nor wins over the later answer.
         auto* t = Table(x.resourceRequest);
         return t->on_before_resource_load(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                           cef.Make<cef_request_t>(), cef.Make<cef_callback_t>());
       }},
      {"resource request: response", "on_resource_response", 1, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.resourceRequest);
         return t->on_resource_response(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                        cef.Make<cef_request_t>(), cef.Make<cef_response_t>());
       }},
      {"resource request: redirect", "on_resource_redirect", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // The new address is passed by pointer because a handler may change it. It lives on the
         // stack here, so it is valid only during the call.
         auto* t = Table(x.resourceRequest);
         cef_string_t url{};
         t->on_resource_redirect(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                 cef.Make<cef_request_t>(), cef.Make<cef_response_t>(), &url);
         return 0;
       }},
      {"resource request: of no browser", "on_resource_load_complete", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // A request may belong to no browser and no frame. Both handlers must still be asked, and
         // with those two null only the request and the response are left to release.
         auto* t = Table(x.resourceRequest);
         t->on_resource_load_complete(t, nullptr, nullptr, cef.Make<cef_request_t>(),
                                      cef.Make<cef_response_t>(), UR_SUCCESS, 1234);
         return 0;
       }},
      {"download: last handler's answer refuses", "can_download", 1, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         // A allows the download and B refuses it. The last answer counts, so CEF gets 0.
         auto* t = Table(x.download);
         return t->can_download(t, cef.Browser(1), Str("http://h/f"), Str("GET"));
       }},
      {"download: before download answers 1", "on_before_download", 0, 0, kBoth, 1,
       [](Adapters& x, FakeCef& cef) {
         // The answer does not come from the handlers: both say 0 and CEF still gets 1. It is the
         // same with none registered, which is why this row alone sets its last field.
         auto* t = Table(x.download);
         return t->on_before_download(t, cef.Browser(1), cef.Make<cef_download_item_t>(),
                                      Str("f.zip"), cef.Make<cef_before_download_callback_t>());
       },
       1},
      {"download: updated", "on_download_updated", 0, 0, kBoth, 0,
       [](Adapters& x, FakeCef& cef) {
         auto* t = Table(x.download);
         t->on_download_updated(t, cef.Browser(1), cef.Make<cef_download_item_t>(),
                                cef.Make<cef_download_item_callback_t>());
         return 0;
       }},
      {"client: process message, last handler's answer", "OnProcessMessageReceived", 1, 0, kBoth,
       0,
       [](Adapters& x, FakeCef& cef) {
         // The row's name is the handlers' method as the log records it, which is spelled
         // differently from the structure's member called below.
         auto* t = Table(x.client);
         return t->on_process_message_received(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                               PID_RENDERER, cef.Make<cef_process_message_t>());
       }},
  };
  return rows;
}

TEST(AdapterFanOut, HandlersInOrderAnswerByTheMembersRule) {
  for (const FanOutRow& row : Rows()) {
    SCOPED_TRACE(row.what);
    // The log and the fake are made anew for every row and before the adapters, so they outlive
    // them, and no call or reference carries over from the row before.
    CallLog log;
    FakeCef cef;
    {
      Adapters adapters(log);
      // Answers are set by the method's name, the same text the log is compared with below. A row
      // with a misspelled member would therefore fail on the log.
      adapters.a.Answer(row.member, row.a);
      adapters.b.Answer(row.member, row.b);
      EXPECT_EQ(row.call(adapters, cef), row.cef);
      std::vector<std::string> expected;
      // A log entry is the handler's tag, a blank and the method, so a row for on_tooltip that
      // asks both expects "A on_tooltip" and then "B on_tooltip".
      for (const std::string& tag : row.asked) expected.push_back(tag + " " + row.member);
      EXPECT_EQ(log.Take(), expected);
      // Checked while the adapters still exist, so a reference that is given back only when they
      // are destroyed counts as not released by the call.
      cef.ExpectEachReleasedOnce();
    }
  }
}

TEST(AdapterFanOut, WithNoHandlerEveryMemberAnswersItsNeutralValue) {
  for (const FanOutRow& row : Rows()) {
    SCOPED_TRACE(row.what);
    CallLog log;
    FakeCef cef;
    Adapters adapters(log);
    // Takes both handlers from every adapter, whichever one the row calls, so that the loop needs
    // no knowledge of which adapter a row belongs to. A new adapter has to be added to this list,
    // or its rows would still reach A and B.
    for (auto* handler : {&adapters.a, &adapters.b}) {
      adapters.display.RemoveHandler(handler);
      adapters.focus.RemoveHandler(handler);
      adapters.keyboard.RemoveHandler(handler);
      adapters.load.RemoveHandler(handler);
      adapters.find.RemoveHandler(handler);
      adapters.contextMenu.RemoveHandler(handler);
      adapters.request.RemoveHandler(handler);
      adapters.resourceRequest.RemoveHandler(handler);
      adapters.download.RemoveHandler(handler);
      adapters.client.RemoveHandler(handler);
    }
    // The handler stays alive and would answer 7 if it were still asked. No row expects 7, so a
    // failed removal shows in the answer as well as in the log.
    adapters.a.Answer(row.member, 7);
    EXPECT_EQ(row.call(adapters, cef), row.alone);
    EXPECT_TRUE(log.Take().empty());
    // With no handler to pass the objects to, the adapter still owes CEF their release: an early
    // return that skipped it would fail here.
    cef.ExpectEachReleasedOnce();
  }
}

}  // namespace
