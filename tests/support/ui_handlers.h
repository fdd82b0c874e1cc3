// The download, find, keyboard and context-menu handlers of a TestClient for the browser-side
// tests: they record what they hear (in the client's log, and in detail here) and answer as the
// test sets (on_context_menu_command takes the user's command ids and leaves the rest). Like the client's own tables they count their references, so a test can see that
// the browser side released what it took.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/include/cef_api.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/test_client.h"

namespace webkit_test {

// One on_download_updated call, copied out of the download item by ReportOf, so a test can still
// read it after the item's reference has been released.
struct DownloadReport {
  uint32_t id = 0;
  int64_t received = 0;
  int64_t total = 0;
  int percent = 0;
  int64_t speed = 0;
  bool in_progress = false;
  bool complete = false;
  bool cancelled = false;
  std::u16string full_path;
  std::u16string url;
};

// One on_find_result call. The selection rectangle is not kept, and CEF's int flag for the last
// update becomes a bool.
struct FindReport {
  int identifier = 0;
  int count = 0;
  int active = 0;
  bool final = false;
};

// One keyboard call. Both kinds go into one list, so the order between pre-key and key events is
// kept.
struct KeyReport {
  bool pre = false;  // on_pre_key_event; else on_key_event
  cef_key_event_t event{};
};

// The CEF tables take plain function pointers, so the lambdas capture nothing and find their
// object from the table pointer: Piece::Of for the four handlers, the registry for the client. A
// callback stores its detail under mutex_ first and logs afterwards, so a test that waits for the
// log entry finds the report already there. It also releases the references it was passed, unless
// a hook takes one over.
class UiHandlers {
 public:
  // A counted table that knows its UiHandlers. Of casts the table's address back to the Piece,
  // which holds only while the table lies at the very start of the object; put nothing before it.
  template <typename Table>
  struct Piece : cef_test::CountingFake<Table> {
    UiHandlers* owner = nullptr;
    static UiHandlers& Of(Table* t) { return *reinterpret_cast<Piece*>(t)->owner; }
    // Adds the reference that the caller will own, so the count goes from 1 to 2 here and back to
    // 1 when the browser side releases it.
    Table* Give() {
      cef_test::AddRef(&this->table);
      return &this->table;
    }
  };

  explicit UiHandlers(TestClient& client) : client_(client) {
    // The owners and the registry entry are set before the getters below are installed, because a
    // getter that ran earlier would find no entry and a handler no owner.
    download.owner = find.owner = keyboard.owner = menu.owner = this;
    {
      std::scoped_lock lock(Registry().mutex);
      Registry().by_client[&client.client.table] = this;
    }
    client.client.table.get_download_handler = [](cef_client_t* c) { return Of(c).download.Give(); };
    client.client.table.get_find_handler = [](cef_client_t* c) { return Of(c).find.Give(); };
    client.client.table.get_keyboard_handler = [](cef_client_t* c) { return Of(c).keyboard.Give(); };
    client.client.table.get_context_menu_handler = [](cef_client_t* c) { return Of(c).menu.Give(); };

    download.table.can_download = [](cef_download_handler_t* t, cef_browser_t* b,
                                     const cef_string_t* url, const cef_string_t* method) {
      UiHandlers& self = Piece<cef_download_handler_t>::Of(t);
      const int answer = self.can_download_answer.load();  // read before the test hears of it
      self.client_.log.Add({"can_download", TextOf(url) + u" " + TextOf(method), answer,
                            gui::IsGuiThread()});
      cef_test::Release(b);
      return answer;
    };
    // The browser and item are released here, but the callback is not: its reference passes to
    // before_download, or to Continue when no hook is set. A hook that lets the download go on
    // through Continue must not release the callback again.
    download.table.on_before_download = [](cef_download_handler_t* t, cef_browser_t* b,
                                           cef_download_item_t* item, const cef_string_t* name,
                                           cef_before_download_callback_t* callback) {
      UiHandlers& self = Piece<cef_download_handler_t>::Of(t);
      const std::u16string suggested = TextOf(name);
      self.client_.log.Add({"before_download", suggested, 0, gui::IsGuiThread()});
      const int answer = self.before_download ? self.before_download(callback, suggested)
                                              : Continue(callback, u"", false);
      cef_test::Release(b);
      cef_test::Release(item);
      return answer;
    };
    download.table.on_download_updated = [](cef_download_handler_t* t, cef_browser_t* b,
                                            cef_download_item_t* item,
                                            cef_download_item_callback_t* callback) {
      UiHandlers& self = Piece<cef_download_handler_t>::Of(t);
      DownloadReport report = ReportOf(item);
      {
        // The lock ends before the log and the hook run, so download_updated may call Downloads()
        // without locking mutex_ twice on one thread.
        std::scoped_lock lock(self.mutex_);
        self.downloads_.push_back(report);
      }
      self.client_.log.Add({"download", report.full_path, report.percent, gui::IsGuiThread()});
      if (self.download_updated) self.download_updated(report, callback);
      cef_test::Release(b);
      cef_test::Release(item);
      cef_test::Release(callback);
    };
    find.table.on_find_result = [](cef_find_handler_t* t, cef_browser_t* b, int identifier,
                                   int count, const cef_rect_t*, int active, int final_update) {
      UiHandlers& self = Piece<cef_find_handler_t>::Of(t);
      {
        std::scoped_lock lock(self.mutex_);
        self.finds_.push_back({identifier, count, active, final_update != 0});
      }
      self.client_.log.Add({"find", {}, count, gui::IsGuiThread()});
      cef_test::Release(b);
    };
    // The event is recorded before pre_key_answer is asked, so it shows up in Keys() even when the
    // hook takes the key. The shortcut flag is left unwritten.
    keyboard.table.on_pre_key_event = [](cef_keyboard_handler_t* t, cef_browser_t* b,
                                         const cef_key_event_t* event, cef_event_handle_t,
                                         int*) {
      UiHandlers& self = Piece<cef_keyboard_handler_t>::Of(t);
      self.AddKey(true, *event);
      cef_test::Release(b);
      return self.pre_key_answer ? self.pre_key_answer(*event) : 0;
    };
    keyboard.table.on_key_event = [](cef_keyboard_handler_t* t, cef_browser_t* b,
                                     const cef_key_event_t* event, cef_event_handle_t) {
      UiHandlers& self = Piece<cef_keyboard_handler_t>::Of(t);
      self.AddKey(false, *event);
      cef_test::Release(b);
      return 0;
    };
    menu.table.on_before_context_menu = [](cef_context_menu_handler_t* t, cef_browser_t* b,
                                           cef_frame_t* f, cef_context_menu_params_t* params,
                                           cef_menu_model_t* model) {
      UiHandlers& self = Piece<cef_context_menu_handler_t>::Of(t);
      // Counted before the hook can change the model: with 3 items and a hook that adds 2, the log
      // says 3. The entry itself is added after the hook has returned.
      const int count = static_cast<int>(model->get_count(model));
      if (self.before_menu) self.before_menu(params, model);
      self.client_.log.Add({"before_menu", {}, count, gui::IsGuiThread()});
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(params);
      cef_test::Release(model);
    };
    menu.table.run_context_menu = [](cef_context_menu_handler_t* t, cef_browser_t* b,
                                     cef_frame_t* f, cef_context_menu_params_t* params,
                                     cef_menu_model_t* model,
                                     cef_run_context_menu_callback_t* callback) {
      UiHandlers& self = Piece<cef_context_menu_handler_t>::Of(t);
      const int answer = self.run_menu ? self.run_menu(callback) : 0;
      // A zero answer means the hook did not keep the callback, so its reference is dropped here;
      // after a non-zero answer, releasing it is up to the hook.
      if (answer == 0) cef_test::Release(callback);
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(params);
      cef_test::Release(model);
      return answer;
    };
    menu.table.on_context_menu_command = [](cef_context_menu_handler_t* t, cef_browser_t* b,
                                            cef_frame_t* f, cef_context_menu_params_t* params,
                                            int command_id, cef_event_flags_t) {
      Piece<cef_context_menu_handler_t>::Of(t).client_.log.Add(
          {"menu_command", {}, command_id, gui::IsGuiThread()});
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(params);
      // The bound is inclusive: MENU_ID_USER_FIRST itself answers 1, the id just below it answers
      // 0.
      return command_id >= MENU_ID_USER_FIRST ? 1 : 0;
    };
    menu.table.on_context_menu_dismissed = [](cef_context_menu_handler_t* t, cef_browser_t* b,
                                              cef_frame_t* f) {
      Piece<cef_context_menu_handler_t>::Of(t).client_.log.Add({"menu_dismissed", {}, 0, gui::IsGuiThread()});
      cef_test::Release(b);
      cef_test::Release(f);
    };
  }
  // Only the registry entry goes; the getters stay in the client's table. The browser side must
  // therefore have finished asking this client for handlers, since Of throws for a client without
  // an entry.
  ~UiHandlers() {
    std::scoped_lock lock(Registry().mutex);
    Registry().by_client.erase(&client_.client.table);
  }
  UiHandlers(const UiHandlers&) = delete;
  UiHandlers& operator=(const UiHandlers&) = delete;

  // Lets a download go on to `path` (empty: the browser side chooses); answers 1.
  static int Continue(cef_before_download_callback_t* callback, const std::u16string& path,
                      bool show_dialog) {
    cef_string_t arg = cef_test::S(path);
    // The callback is released only after cont has returned, as the call needs it alive. The
    // caller must not use it afterwards.
    callback->cont(callback, &arg, show_dialog ? 1 : 0);
    cef_test::Release(callback);
    return 1;
  }

  std::vector<DownloadReport> Downloads() const { return Copy(downloads_); }
  std::vector<FindReport> Finds() const { return Copy(finds_); }
  std::vector<KeyReport> Keys() const { return Copy(keys_); }

  // Every table holds only the test's own reference again.
  void ExpectAllReleased() const {
    // Three Give calls, for example, make three added references, and three releases bring the
    // count back to 1. This looks once and does not wait, so call it after the browser side has
    // let go. The lambda is generic because the four pieces differ in type.
    auto check = [](const auto& piece) {
      EXPECT_EQ(piece.refs.load(), 1) << "a reference is still held";
      EXPECT_EQ(piece.add_refs.load(), piece.releases.load());
    };
    check(download);
    check(find);
    check(keyboard);
    check(menu);
  }

  // Answers; set before the browser side calls.
  std::atomic<int> can_download_answer{1};
  // on_before_download; takes over the callback's reference (default: Continue to "").
  std::function<int(cef_before_download_callback_t*, const std::u16string&)> before_download;
  // Also called for every on_download_updated; the callback is borrowed.
  std::function<void(const DownloadReport&, cef_download_item_callback_t*)> download_updated;
  // Gives on_pre_key_event's return value; when unset, the answer is 0 and the key goes on.
  std::function<int(const cef_key_event_t&)> pre_key_answer;
  // Called with the borrowed params and model; the count recorded is the one before.
  std::function<void(cef_context_menu_params_t*, cef_menu_model_t*)> before_menu;
  // run_context_menu; non-zero takes over the callback's reference (default: 0, WebKit's menu).
  std::function<int(cef_run_context_menu_callback_t*)> run_menu;

  // The tables are part of this object, so it must outlive every reference the browser side holds
  // to them.
  Piece<cef_download_handler_t> download;
  Piece<cef_find_handler_t> find;
  Piece<cef_keyboard_handler_t> keyboard;
  Piece<cef_context_menu_handler_t> menu;

 private:
  // Keyed by the address of the client's table, so a client has one UiHandlers at a time; a second
  // one would replace the first one's entry.
  struct Clients {
    std::mutex mutex;
    std::map<cef_client_t*, UiHandlers*> by_client;
  };
  static Clients& Registry() {
    static Clients clients;
    return clients;
  }
  // The lock covers the lookup, not the use of the result, so the object must stay alive until the
  // getter has returned. A client without an entry makes at() throw.
  static UiHandlers& Of(cef_client_t* client) {
    std::scoped_lock lock(Registry().mutex);
    return *Registry().by_client.at(client);
  }
  // Borrows the item; the caller still releases it.
  static DownloadReport ReportOf(cef_download_item_t* item) {
    DownloadReport report;
    report.id = item->get_id(item);
    report.received = item->get_received_bytes(item);
    report.total = item->get_total_bytes(item);
    report.percent = item->get_percent_complete(item);
    report.speed = item->get_current_speed(item);
    report.in_progress = item->is_in_progress(item) != 0;
    report.complete = item->is_complete(item) != 0;
    report.cancelled = item->is_canceled(item) != 0;
    report.full_path = TakeText(item->get_full_path(item));
    report.url = TakeText(item->get_url(item));
    return report;
  }
  // The caller owns a userfree string, so it is copied first and then freed; a null one is not
  // passed to the free function.
  static std::u16string TakeText(cef_string_userfree_t text) {
    std::u16string value = TextOf(text);
    if (text != nullptr) cef_string_userfree_utf16_free(text);
    return value;
  }
  void AddKey(bool pre, const cef_key_event_t& event) {
    {
      std::scoped_lock lock(mutex_);
      keys_.push_back({pre, event});
    }
    client_.log.Add({pre ? "pre_key" : "key", {}, event.windows_key_code, gui::IsGuiThread()});
  }
  // Pass only lists guarded by mutex_. The returned copy is made before the lock is let go, so a
  // callback on another thread cannot change the list meanwhile.
  template <typename T>
  std::vector<T> Copy(const std::vector<T>& items) const {
    std::scoped_lock lock(mutex_);
    return items;
  }

  // Must outlive this object: the destructor still uses its table's address.
  TestClient& client_;
  // Guards the three lists below; mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<DownloadReport> downloads_;
  std::vector<FindReport> finds_;
  std::vector<KeyReport> keys_;
};

}  // namespace webkit_test
