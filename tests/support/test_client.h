// A client of counting tables for the browser-side tests: the life-span, load, display, request
// and focus handlers record what they hear (with the thread it came on) in an event log, hold the
// browser from on_after_created to on_before_close, and release every reference they are given.
// The tables belong to the test; their counts show that the browser side released what it took.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/include/cef_api.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/cef_test_util.h"

namespace webkit_test {

// Turns browser callbacks into log entries that a test can wait for and inspect. The browser side
// asks the client table for a handler and gets a new reference to it. When it calls that handler,
// the table pointer leads back through its Part to the TestClient, which adds an Event to the log.
// The test's thread meanwhile sleeps on the log's condition variable. The log and the list of open
// browsers each have their own mutex, and the client must outlive the callbacks because the tables
// live inside it.
struct Event {
  std::string name;
  std::u16string text;
  // Its meaning depends on the name: the HTTP status for load_end, the error code for load_error,
  // the browser's identifier for after_created, and 0 where the callback has no number to give.
  int value = 0;
  bool on_gui_thread = false;
};

class EventLog {
 public:
  void Add(Event event) {
    std::scoped_lock lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
  }
  // Returns a copy, so the caller can walk it without the lock while callbacks go on adding
  // events.
  std::vector<Event> Events() const {
    std::scoped_lock lock(mutex_);
    return events_;
  }
  // Takes no lock itself: Events() does, and the mutex is not recursive.
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& e : Events()) {
      if (e.name == name) found.push_back(e);
    }
    return found;
  }
  // The first and last events of that name; an empty event when there is none.
  Event First(const std::string& name) const {
    std::vector<Event> found = Named(name);
    return found.empty() ? Event{"<none>", {}} : found.front();
  }
  Event Last(const std::string& name) const {
    std::vector<Event> found = Named(name);
    return found.empty() ? Event{"<none>", {}} : found.back();
  }
  // Waits (bounded) until `done` holds for the events so far.
  bool WaitUntil(const std::function<bool(const std::vector<Event>&)>& done,
                 std::chrono::seconds limit = std::chrono::seconds(30)) const {
    std::unique_lock lock(mutex_);
    // The predicate runs with mutex_ held, so `done` must look only at the vector it is given;
    // calling Count or Named from it would lock the same mutex twice. At the time limit the answer
    // is whatever `done` says then.
    return changed_.wait_for(lock, limit, [&] { return done(events_); });
  }
  // Waits until `count` events of that name arrived.
  bool WaitFor(const std::string& name, std::size_t count = 1) const {
    // Counts from the start of the log, not from the call: to wait for a second load_end after one
    // has arrived, pass 2. A count of 0 holds at once.
    return WaitUntil([&](const std::vector<Event>& events) {
      std::size_t seen = 0;
      for (const Event& e : events) seen += e.name == name ? 1 : 0;
      return seen >= count;
    });
  }
  std::size_t Count(const std::string& name) const { return Named(name).size(); }
  // The events in order, for a failure's message.
  std::string Describe() const {
    std::string text;
    for (const Event& e : Events()) {
      text += e.name + "(" + std::to_string(e.value) + " " + std::string(e.text.begin(), e.text.end()) + ") ";
    }
    return text;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Event> events_;
};

// A load ended (after event `from`) and the loading state that follows it was told.
inline bool LoadIsOver(const std::vector<Event>& events, std::size_t from = 0) {
  bool ended = false;
  for (std::size_t i = from; i < events.size(); ++i) {
    // Order matters: load_end then loading_state 0 gives true, while loading_state 0 then load_end
    // stays false until another loading_state 0 comes. A load_error alone does not count as an
    // end. With `from` at or past the size the answer is false.
    ended = ended || events[i].name == "load_end";
    if (ended && events[i].name == "loading_state" && events[i].value == 0) return true;
  }
  return false;
}
// A one-argument form that can be handed to WaitUntil by name; the default for `from` is lost when
// LoadIsOver itself is passed as a function.
inline bool AnyLoadIsOver(const std::vector<Event>& events) { return LoadIsOver(events); }

// Copies by length, so the result stays valid after the callback's string is gone; a null string
// or null buffer gives empty text.
inline std::u16string TextOf(const cef_string_t* s) {
  return s != nullptr && s->str != nullptr ? std::u16string(s->str, s->length) : std::u16string();
}

class TestClient;

// A counting table that knows its client.
template <typename Table>
struct Part : cef_test::CountingFake<Table> {
  TestClient* owner = nullptr;
  // The cast holds only while the table is the first thing in the Part, at the same address; a
  // member or base placed before it would break every callback.
  static TestClient& Of(Table* t) { return *reinterpret_cast<Part*>(t)->owner; }
  // A new reference for the browser side.
  Table* Give() {
    cef_test::AddRef(&this->table);
    return &this->table;
  }
};

class TestClient {
 public:
  TestClient() {
    // Comes first because the callbacks reach the client only through `owner`.
    for_each_part([&](auto& part) { part.owner = this; });
    // The table entries are plain C function pointers, so these lambdas can capture nothing and
    // find their client through the table they are called with.
    client.table.get_life_span_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).life_span.Give(); };
    client.table.get_load_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).load.Give(); };
    client.table.get_display_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).display.Give(); };
    client.table.get_request_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).request.Give(); };
    client.table.get_focus_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).focus.Give(); };

    life_span.table.on_after_created = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      TestClient& c = Part<cef_life_span_handler_t>::Of(t);
      {
        // The lock ends before Record, and the browser is stored before the event is logged: a
        // test woken by after_created already finds it through NewBrowserReference.
        std::scoped_lock lock(c.mutex_);
        c.browsers_.push_back(b);  // keeps the callee's reference until on_before_close
      }
      c.Record("after_created", {}, b->get_identifier(b));
    };
    life_span.table.do_close = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      TestClient& c = Part<cef_life_span_handler_t>::Of(t);
      c.Record("do_close");
      cef_test::Release(b);
      return c.do_close_answer.load();
    };
    life_span.table.on_close_cancelled = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      Part<cef_life_span_handler_t>::Of(t).Record("close_cancelled");
      cef_test::Release(b);
    };
    life_span.table.on_before_close = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      TestClient& c = Part<cef_life_span_handler_t>::Of(t);
      cef_browser_t* kept = nullptr;
      {
        std::scoped_lock lock(c.mutex_);
        for (auto it = c.browsers_.begin(); it != c.browsers_.end(); ++it) {
          // Compared with is_same rather than by pointer, as two different pointers may stand for
          // one browser.
          if ((*it)->is_same(*it, b)) {
            kept = *it;
            c.browsers_.erase(it);
            break;
          }
        }
      }
      // Logged while `b` is still held, since is_valid needs a live object. Two references go
      // afterwards: the one given to this call and the one kept since on_after_created. If the
      // browser was not in the list, only the first goes.
      c.Record("before_close", {}, b->is_valid(b));
      cef_test::Release(b);
      if (kept != nullptr) cef_test::Release(kept);
    };
    life_span.table.on_before_popup =
        [](cef_life_span_handler_t* t, cef_browser_t* b, cef_frame_t* f, int, const cef_string_t* url,
           const cef_string_t*, cef_window_open_disposition_t, int, const cef_popup_features_t*,
           cef_window_info_t*, cef_client_t**, cef_browser_settings_t*, cef_dictionary_value_t**,
           int*) {
          TestClient& c = Part<cef_life_span_handler_t>::Of(t);
          const int refused = c.refuse_popups.load();  // read before the test hears of it
          c.Record("before_popup", TextOf(url));
          cef_test::Release(b);
          cef_test::Release(f);
          return refused;
        };
    load.table.on_loading_state_change = [](cef_load_handler_t* t, cef_browser_t* b, int loading, int, int) {
      // A value of 0 means loading has stopped, which is what LoadIsOver looks for.
      Part<cef_load_handler_t>::Of(t).Record("loading_state", {}, loading);
      cef_test::Release(b);
    };
    load.table.on_load_start = [](cef_load_handler_t* t, cef_browser_t* b, cef_frame_t* f, cef_transition_type_t) {
      Part<cef_load_handler_t>::Of(t).Record("load_start");
      cef_test::Release(b);
      cef_test::Release(f);
    };
    load.table.on_load_end = [](cef_load_handler_t* t, cef_browser_t* b, cef_frame_t* f, int status) {
      Part<cef_load_handler_t>::Of(t).Record("load_end", {}, status);
      cef_test::Release(b);
      cef_test::Release(f);
    };
    load.table.on_load_error = [](cef_load_handler_t* t, cef_browser_t* b, cef_frame_t* f,
                                  cef_errorcode_t code, const cef_string_t*, const cef_string_t* url) {
      Part<cef_load_handler_t>::Of(t).Record("load_error", TextOf(url), code);
      cef_test::Release(b);
      cef_test::Release(f);
    };
    display.table.on_address_change = [](cef_display_handler_t* t, cef_browser_t* b, cef_frame_t* f,
                                         const cef_string_t* url) {
      Part<cef_display_handler_t>::Of(t).Record("address", TextOf(url));
      cef_test::Release(b);
      cef_test::Release(f);
    };
    display.table.on_title_change = [](cef_display_handler_t* t, cef_browser_t* b, const cef_string_t* title) {
      Part<cef_display_handler_t>::Of(t).Record("title", TextOf(title));
      cef_test::Release(b);
    };
    display.table.on_status_message = [](cef_display_handler_t* t, cef_browser_t* b, const cef_string_t* text) {
      Part<cef_display_handler_t>::Of(t).Record("status", TextOf(text));
      cef_test::Release(b);
    };
    request.table.on_before_browse = [](cef_request_handler_t* t, cef_browser_t* b, cef_frame_t* f,
                                        cef_request_t* r, int, int) {
      TestClient& c = Part<cef_request_handler_t>::Of(t);
      // The address is a string the caller owns: it is copied into `text` before being freed, and
      // the copy serves both the log and the answer below.
      cef_string_userfree_t url = r->get_url(r);
      std::u16string text = TextOf(url);
      cef_string_userfree_utf16_free(url);
      c.Record("before_browse", text);
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      // A test blocks a navigation by its address: "/refused.html" gives 1 and cancels it,
      // "/index.html" gives 0. The match is case-sensitive and may fall anywhere in the address.
      return text.find(u"refused") != std::u16string::npos ? 1 : 0;
    };
    request.table.on_render_process_terminated = [](cef_request_handler_t* t, cef_browser_t* b,
                                                    cef_termination_status_t status, int, const cef_string_t*) {
      Part<cef_request_handler_t>::Of(t).Record("process_terminated", {}, status);
      cef_test::Release(b);
    };
    focus.table.on_got_focus = [](cef_focus_handler_t* t, cef_browser_t* b) {
      Part<cef_focus_handler_t>::Of(t).Record("got_focus");
      cef_test::Release(b);
    };
  }
  // A copy's parts would still have `owner` pointing at the first client.
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  // The first browser still open, with a reference of the caller's own; nullptr when none.
  cef_browser_t* NewBrowserReference() {
    std::scoped_lock lock(mutex_);
    if (browsers_.empty()) return nullptr;
    // The reference is added under the lock, so on_before_close cannot take the browser from the
    // list and release it in between. The caller must release what it gets.
    cef_test::AddRef(browsers_.front());
    return browsers_.front();
  }

  // Every table holds only the test's own reference, and every reference taken was released.
  void ExpectAllReleased() const {
    // Call it once the browser side has let go of the handlers. One Give makes add_refs 1, so
    // releases must be 1 as well. It checks the six tables only, not the browsers still in the
    // list.
    for_each_part([](const auto& part) {
      EXPECT_EQ(part.refs.load(), 1) << "a reference is still held";
      EXPECT_EQ(part.add_refs.load(), part.releases.load());
    });
  }

  EventLog log;
  // Answers the test may change while callbacks read them on another thread, hence atomic.
  std::atomic<int> do_close_answer{0};
  std::atomic<int> refuse_popups{0};

  Part<cef_client_t> client;
  Part<cef_life_span_handler_t> life_span;
  Part<cef_load_handler_t> load;
  Part<cef_display_handler_t> display;
  Part<cef_request_handler_t> request;
  Part<cef_focus_handler_t> focus;

 private:
  void Record(std::string name, std::u16string text = {}, int value = 0) {
    // The thread is checked here, so Record must run directly in the callback for on_gui_thread to
    // be true to it.
    log.Add({std::move(name), std::move(text), value, gui::IsGuiThread()});
  }
  template <typename F>
  void for_each_part(F f) {
    // The parts have different types, so `f` must be generic. A new handler has to be added to
    // both overloads: this one sets its owner, the const one checks its counts.
    f(client); f(life_span); f(load); f(display); f(request); f(focus);
  }
  template <typename F>
  void for_each_part(F f) const {
    f(client); f(life_span); f(load); f(display); f(request); f(focus);
  }

  // Guards browsers_ alone.
  std::mutex mutex_;
  std::vector<cef_browser_t*> browsers_;  // from on_after_created to on_before_close
};

}  // namespace webkit_test
