/*
 * Lets another thread use a cookie manager that belongs to the GUI thread. Each call posts a task
 * there and blocks on a shared Answer until the outstanding callbacks have reported or kCookieWait
 * has passed. The callbacks hold the Answer through their own heap-allocated shared pointer, so a
 * late one still has valid memory to write to.
 */
#include "platform/cef/webkit/webkit_cookie_store.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/glib/unique_ptr.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// One answer from the GUI thread, waited for by the runner's thread; the GUI side may finish
// after the waiter gave up, so both hold it.
struct Answer {
  std::mutex mutex;
  std::condition_variable changed;
  int outstanding = 0;
  std::string header;

  void Done() {
    std::scoped_lock lock(mutex);
    --outstanding;
    changed.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    // The predicate covers spurious wake-ups and answers that came before the wait began. A
    // timeout is not reported; the caller finds whatever is there.
    changed.wait_for(lock, kCookieWait, [&] { return outstanding == 0; });
  }
};

using Shared = std::shared_ptr<Answer>;

void OnCookies(GObject* manager, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Shared> answer(static_cast<Shared*>(data));
  GList* cookies =
      webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
  // This second list only borrows the cookies: its nodes are freed alone, and the cookies go with
  // the first list. Prepending and then reversing keeps their order without walking to the end for
  // each one.
  GSList* list = nullptr;
  for (GList* item = cookies; item != nullptr; item = item->next)
    list = g_slist_prepend(list, item->data);
  list = g_slist_reverse(list);
  glib::UniquePtr<char> header(list != nullptr ? soup_cookies_to_cookie_header(list) : nullptr);
  g_slist_free(list);
  g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  {
    // The header is stored before Done() counts down, so a waiter that is woken finds it complete.
    std::scoped_lock lock((*answer)->mutex);
    if (header != nullptr) (*answer)->header = header.get();
  }
  (*answer)->Done();
}

void OnAdded(GObject* manager, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Shared> answer(static_cast<Shared*>(data));
  webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
  (*answer)->Done();
}

}  // namespace

WebKitCookieStore::WebKitCookieStore(WebKitCookieManager* manager)
    : manager_(glib::Ref<WebKitCookieManager>::Share(manager)) {}

WebKitCookieStore::~WebKitCookieStore() { win32::CheckThread(owner_); }

std::string WebKitCookieStore::CookieHeaderFor(GUri* uri) {
  auto answer = std::make_shared<Answer>();
  answer->outstanding = 1;
  glib::UniquePtr<char> address(g_uri_to_string(uri));
  std::string url = address.get();
  // If the task cannot be posted no callback will ever come, so this returns at once instead of
  // waiting for the full time.
  if (!gui::PostToGuiThread([manager = manager_, url, answer] {
        webkit_cookie_manager_get_cookies(manager.get(), url.c_str(), nullptr, &OnCookies,
                                          new Shared(answer));
      }))
    return {};
  answer->Wait();
  // After a timeout OnCookies() may be writing at this moment, so the header is read under the
  // lock; it is empty if no answer came.
  std::scoped_lock lock(answer->mutex);
  return answer->header;
}

void WebKitCookieStore::Store(GUri*, std::vector<CookiePtr> cookies) {
  if (cookies.empty()) return;
  auto answer = std::make_shared<Answer>();
  // The full count is set before posting, so the wait ends only after the last cookie's callback.
  answer->outstanding = static_cast<int>(cookies.size());
  // Shared with the task, so the cookies outlive this call if the wait times out before the task
  // has run.
  auto given = std::make_shared<std::vector<CookiePtr>>(std::move(cookies));
  if (!gui::PostToGuiThread([manager = manager_, given, answer] {
        for (const CookiePtr& cookie : *given)
          webkit_cookie_manager_add_cookie(manager.get(), cookie.get(), nullptr, &OnAdded,
                                           new Shared(answer));
      }))
    return;
  answer->Wait();
}

}  // namespace cef_webkit
