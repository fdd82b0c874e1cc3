// The network members of a test client's request handler: a resource-request handler given for
// every request (on_before_resource_load, get_resource_handler, the response and the end of
// each load) and get_auth_credentials. Each records what it hears in the client's event log and
// lets the test answer through a function; the tables count their references, and everything
// the browser side hands them is released. And a resource handler serving a body from memory.
#pragma once

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cef/include/cef_api.h"
#include "platform/cef/strings.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/test_client.h"

namespace webkit_test {

// The text of a request's member, which is freed.
inline std::string Utf8Of(cef_string_userfree_t text) {
  // CEF may hand NULL for an empty string, so NULL becomes empty text. The copy is made before the
  // free, as the view points into the same buffer.
  std::string out = text != nullptr ? cef_impl::ToUtf8(cef_impl::View(text)) : std::string();
  if (text != nullptr) cef_string_userfree_utf16_free(text);
  return out;
}

// A request as the handler saw it.
struct SeenRequest {
  std::string url;
  std::string method;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // the bytes of its post data
  std::uint64_t identifier = 0;
  bool on_gui_thread = false;
  // HTTP header names ignore case, so "content-type" finds "Content-Type". With a repeated name
  // the first entry wins, and "(none)" tells an absent header from one with an empty value.
  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
      if (g_ascii_strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return "(none)";
  }
};

// Copies everything into plain strings, so the result can be kept after the request is gone. The
// request's own reference is left alone: the calling handler still uses it and releases it.
inline SeenRequest ReadRequest(cef_request_t* r) {
  SeenRequest seen;
  seen.url = Utf8Of(r->get_url(r));
  seen.method = Utf8Of(r->get_method(r));
  seen.identifier = r->get_identifier(r);
  cef_string_multimap_t map = cef_string_multimap_alloc();
  r->get_header_map(r, map);
  // A multimap gives a repeated header one index per value, so each value becomes its own entry in
  // `headers`.
  for (size_t i = 0; i < cef_string_multimap_size(map); ++i) {
    cef_string_t key{}, value{};
    cef_string_multimap_key(map, i, &key);
    cef_string_multimap_value(map, i, &value);
    seen.headers.emplace_back(cef_impl::ToUtf8(cef_impl::View(&key)),
                              cef_impl::ToUtf8(cef_impl::View(&value)));
    // The getters allocate into key and value, so both are cleared on each turn; the UTF-8 copies
    // are already made.
    cef_string_utf16_clear(&key);
    cef_string_utf16_clear(&value);
  }
  cef_string_multimap_free(map);
  // A request without a body, such as a plain GET, gives NULL here and leaves `body` empty.
  if (cef_post_data_t* body = r->get_post_data(r)) {
    size_t count = body->get_element_count(body);
    std::vector<cef_post_data_element_t*> elements(count);
    // get_elements writes back how many elements it filled, and the loop goes by that count. Each
    // element comes with a reference to release.
    body->get_elements(body, &count, elements.data());
    for (size_t i = 0; i < count; ++i) {
      std::string bytes(elements[i]->get_bytes_count(elements[i]), '\0');
      elements[i]->get_bytes(elements[i], bytes.size(), bytes.data());
      // The elements are joined in order with nothing between them: "a=1" and "&b=2" read as
      // "a=1&b=2".
      seen.body += bytes;
      cef_test::Release(elements[i]);
    }
    cef_test::Release(body);
  }
  seen.on_gui_thread = gui::IsGuiThread();
  return seen;
}

// What get_auth_credentials was asked.
struct AuthQuestion {
  std::string origin;
  bool proxy = false;
  std::string host;
  int port = 0;
  std::string realm;
  std::string scheme;
};

class NetworkHandlers {
 public:
  // The answer of on_before_resource_load; the callback is the test's to continue or cancel
  // for RV_CONTINUE_ASYNC (its reference is released after the call otherwise).
  using BeforeLoad = std::function<cef_return_value_t(cef_request_t*, cef_callback_t*)>;
  // A resource handler with one reference for the browser side, or NULL.
  using ResourceHandler = std::function<cef_resource_handler_t*(cef_request_t*)>;
  // The answer of get_auth_credentials; the callback is the test's (its reference is released
  // after the call).
  using Credentials = std::function<int(const AuthQuestion&, cef_auth_callback_t*)>;

  // Puts captureless lambdas into the client's request table and the resource table. They can
  // carry no state, so each finds its object again through one of the two Of lookups. The client
  // must outlive this object, and the three answer functions are read without the lock, so set
  // them before requests arrive.
  explicit NetworkHandlers(TestClient& client) : client_(client) {
    // Part::Of reads this pointer in each resource callback, so it has to be set before the table
    // is handed out.
    resources.owner = this;
    client.request.table.get_resource_request_handler =
        [](cef_request_handler_t* t, cef_browser_t* b, cef_frame_t* f, cef_request_t* r, int, int,
           const cef_string_t*, int*) -> cef_resource_request_handler_t* {
      NetworkHandlers& self = *Of(t);
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      // The returned pointer carries a reference that the browser side will release, so one is
      // added for each request.
      cef_test::AddRef(&self.resources.table);
      return &self.resources.table;
    };
    client.request.table.get_auth_credentials =
        [](cef_request_handler_t* t, cef_browser_t* b, const cef_string_t* origin, int proxy,
           const cef_string_t* host, int port, const cef_string_t* realm,
           const cef_string_t* scheme, cef_auth_callback_t* callback) {
          NetworkHandlers& self = *Of(t);
          AuthQuestion asked{cef_impl::ToUtf8(cef_impl::View(origin)), proxy != 0,
                             cef_impl::ToUtf8(cef_impl::View(host)), port,
                             cef_impl::ToUtf8(cef_impl::View(realm)),
                             cef_impl::ToUtf8(cef_impl::View(scheme))};
          self.Record("auth", asked.host, port);
          {
            // The lock covers only the push. The test's function runs after it is dropped, so it
            // may call Seen() or Questions() without deadlocking on this non-recursive mutex.
            std::scoped_lock lock(self.mutex_);
            self.questions_.push_back(asked);
          }
          // With no function set the answer is 0, which tells CEF to cancel the authentication.
          int answer = self.credentials ? self.credentials(asked, callback) : 0;
          cef_test::Release(b);
          cef_test::Release(callback);
          return answer;
        };
    cef_resource_request_handler_t& h = resources.table;
    h.on_before_resource_load = [](cef_resource_request_handler_t* t, cef_browser_t* b,
                                   cef_frame_t* f, cef_request_t* r, cef_callback_t* callback) {
      NetworkHandlers& self = *Part::Of(t);
      // The snapshot is taken before the test's function runs, so Seen() shows the request as it
      // arrived, without changes that function makes to it.
      SeenRequest seen = ReadRequest(r);
      self.Record("before_resource_load", seen.url);
      {
        std::scoped_lock lock(self.mutex_);
        self.seen_.push_back(seen);
      }
      cef_return_value_t answer = self.before_load ? self.before_load(r, callback) : RV_CONTINUE;
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      // This release happens whatever the answer was. A function that returns RV_CONTINUE_ASYNC
      // and keeps the callback for later therefore needs a reference of its own.
      cef_test::Release(callback);
      return answer;
    };
    h.get_resource_handler = [](cef_resource_request_handler_t* t, cef_browser_t* b,
                                cef_frame_t* f, cef_request_t* r) -> cef_resource_handler_t* {
      NetworkHandlers& self = *Part::Of(t);
      // NULL, which is also the result when no function is set, lets the request load in the usual
      // way.
      cef_resource_handler_t* handler = self.resource_handler ? self.resource_handler(r) : nullptr;
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      return handler;
    };
    h.on_resource_redirect = [](cef_resource_request_handler_t* t, cef_browser_t* b,
                                cef_frame_t* f, cef_request_t* r, cef_response_t* response,
                                cef_string_t* new_url) {
      NetworkHandlers& self = *Part::Of(t);
      // The log gets the address being redirected to, not the one that was asked for, with the
      // status of the redirecting response, such as 302.
      self.Record("resource_redirect", cef_impl::ToUtf8(cef_impl::View(new_url)),
                  response->get_status(response));
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      cef_test::Release(response);
    };
    h.on_resource_response = [](cef_resource_request_handler_t* t, cef_browser_t* b,
                                cef_frame_t* f, cef_request_t* r, cef_response_t* response) {
      NetworkHandlers& self = *Part::Of(t);
      self.Record("resource_response", Utf8Of(r->get_url(r)), response->get_status(response));
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      cef_test::Release(response);
      // Zero lets the load go on with this response; a nonzero value would tell CEF that the
      // request was changed and must be redirected or retried.
      return 0;
    };
    h.on_resource_load_complete = [](cef_resource_request_handler_t* t, cef_browser_t* b,
                                     cef_frame_t* f, cef_request_t* r, cef_response_t* response,
                                     cef_urlrequest_status_t status, int64_t) {
      NetworkHandlers& self = *Part::Of(t);
      // One number carries both outcomes: a finished load gives its HTTP status, such as 200 or
      // 404, and any other end gives the negated CEF status, so UR_FAILED (4) is logged as -4.
      const int code = status == UR_SUCCESS ? response->get_status(response) : -int(status);
      self.Record("resource_complete", Utf8Of(r->get_url(r)), code);
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      cef_test::Release(response);
    };
  }
  NetworkHandlers(const NetworkHandlers&) = delete;
  NetworkHandlers& operator=(const NetworkHandlers&) = delete;

  std::vector<SeenRequest> Seen() const {
    std::scoped_lock lock(mutex_);
    return seen_;
  }
  std::vector<AuthQuestion> Questions() const {
    std::scoped_lock lock(mutex_);
    return questions_;
  }
  // The last request seen for an address that ends with `path`.
  SeenRequest LastSeen(const std::string& path) const {
    std::scoped_lock lock(mutex_);
    // Searches from the newest request back, so a reload hides the earlier load. The path must end
    // the address: "/a.html" does not match one ending in "/a.html?x=1".
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
      // The length test comes first because the subtraction below would wrap around for an address
      // shorter than the path.
      if (it->url.size() >= path.size() &&
          it->url.compare(it->url.size() - path.size(), path.size(), path) == 0)
        return *it;
    }
    // Without a match the result is a default SeenRequest, recognisable by its empty url.
    return {};
  }

  BeforeLoad before_load;
  ResourceHandler resource_handler;
  Credentials credentials;

  struct Part : cef_test::CountingFake<cef_resource_request_handler_t> {
    NetworkHandlers* owner = nullptr;
    static NetworkHandlers* Of(cef_resource_request_handler_t* t) {
      // The cast needs the table to sit at the very start of Part, so nothing may be placed before
      // it.
      return reinterpret_cast<Part*>(t)->owner;
    }
  };
  Part resources;

 private:
  static NetworkHandlers* Of(cef_request_handler_t* t) {
    std::scoped_lock lock(OwnersLock());
    // The request table belongs to the client and has no room for an owner, hence the map. The
    // qualified name is needed because the nested Part hides the template. at() throws for an
    // unregistered client, so the registration must still be alive when a callback comes.
    return Owners().at(&webkit_test::Part<cef_request_handler_t>::Of(t));
  }
  static std::map<TestClient*, NetworkHandlers*>& Owners() {
    static std::map<TestClient*, NetworkHandlers*> owners;
    return owners;
  }
  static std::mutex& OwnersLock() {
    static std::mutex lock;
    return lock;
  }
  void Record(const std::string& name, const std::string& text, int value = 0) {
    // Each byte becomes one UTF-16 unit without decoding, which keeps ASCII addresses and host
    // names as they are.
    client_.log.Add({name, std::u16string(text.begin(), text.end()), value, gui::IsGuiThread()});
  }

  TestClient& client_;
  mutable std::mutex mutex_;
  std::vector<SeenRequest> seen_;
  std::vector<AuthQuestion> questions_;

 public:
  // Registered for the request handler's lookup while it lives.
  struct Registration {
    // registration_ is declared last, so client_ is ready when it is built, the entry exists
    // before the constructor's body installs the callbacks, and it goes first on destruction. The
    // map holds one entry per client, so a client has one NetworkHandlers at a time.
    Registration(TestClient* client, NetworkHandlers* handlers) : client(client) {
      std::scoped_lock lock(OwnersLock());
      Owners()[client] = handlers;
    }
    ~Registration() {
      std::scoped_lock lock(OwnersLock());
      Owners().erase(client);
    }
    TestClient* client;
  } registration_{&client_, this};
};

// A resource handler that serves a body from memory: open, headers and reads answer at once or
// later from another thread, as the test sets; it counts what it was asked.
struct MemoryResource {
  enum class Open { kNow, kLater, kRefuse, kCancelLater, kDropCallback };
  // Must stay the first member: Of turns the table's address straight into the MemoryResource's.
  cef_test::CountingFake<cef_resource_handler_t> fake;
  std::string body;
  std::string mime_type = "text/html";
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  Open open = Open::kNow;
  bool read_later = false;  // each read answered from another thread
  // The most one read gives. With a chunk of 4, a body of 10 bytes is read as 4, 4 and 2, and a
  // fourth read reports the end.
  std::size_t chunk = 1 << 20;
  // Atomic because the browser side may count on one thread while the test reads on another.
  std::atomic<int> opens{0}, cancels{0}, reads{0}, skips{0};
  std::size_t position = 0;
  std::vector<std::thread> later;

  MemoryResource() {
    fake.table.open = [](cef_resource_handler_t* t, cef_request_t* r, int* handle,
                         cef_callback_t* callback) {
      MemoryResource& self = Of(t);
      self.opens++;
      cef_test::Release(r);
      // Starts from the beginning again, so the same resource can be opened more than once and
      // serve its whole body each time.
      self.position = 0;
      // CEF reads the answer from two values: handle 1 with return 1 goes on at once, handle 1
      // with return 0 cancels, and handle 0 with return 1 waits for the callback.
      switch (self.open) {
        case Open::kNow:
          *handle = 1;
          cef_test::Release(callback);
          return 1;
        case Open::kRefuse:
          *handle = 1;
          cef_test::Release(callback);
          return 0;
        case Open::kDropCallback:
          *handle = 0;
          // The callback is let go without cont or cancel, which shows how the browser side copes
          // with an open that is never answered.
          self.Later([callback] { cef_test::Release(callback); });
          return 1;
        case Open::kLater:
        case Open::kCancelLater:
          *handle = 0;
          // Whether to cancel is settled now, by value, so changing `open` during the delay does
          // not affect this request.
          self.Later([callback, cancel = self.open == Open::kCancelLater] {
            if (cancel) {
              callback->cancel(callback);
            } else {
              callback->cont(callback);
            }
            cef_test::Release(callback);
          });
          return 1;
      }
      return 0;
    };
    fake.table.get_response_headers = [](cef_resource_handler_t* t, cef_response_t* response,
                                         int64_t* length, cef_string_t*) {
      MemoryResource& self = Of(t);
      response->set_status(response, self.status);
      const std::u16string mime = cef_impl::FromUtf8(self.mime_type);
      cef_string_t mime_arg = cef_test::S(mime);
      response->set_mime_type(response, &mime_arg);
      for (const auto& [name, value] : self.headers) {
        const std::u16string n = cef_impl::FromUtf8(name), v = cef_impl::FromUtf8(value);
        cef_string_t n_arg = cef_test::S(n), v_arg = cef_test::S(v);
        // The last argument asks to overwrite, so when `headers` names one header twice the later
        // value stands.
        response->set_header_by_name(response, &n_arg, &v_arg, 1);
      }
      *length = static_cast<int64_t>(self.body.size());
      cef_test::Release(response);
    };
    fake.table.read = [](cef_resource_handler_t* t, void* out, int wanted, int* read,
                         cef_resource_read_callback_t* callback) {
      MemoryResource& self = Of(t);
      self.reads++;
      const std::size_t n = std::min({std::size_t(wanted), self.chunk, self.body.size() - self.position});
      // No bytes together with a return of 0 is how CEF is told that the body is complete.
      if (n == 0) {
        *read = 0;
        cef_test::Release(callback);
        return 0;
      }
      if (!self.read_later) {
        std::memcpy(out, self.body.data() + self.position, n);
        self.position += n;
        *read = static_cast<int>(n);
        cef_test::Release(callback);
        return 1;
      }
      *read = 0;
      // The buffer stays valid until the callback runs, so the copy can wait. The position moves
      // before cont, since cont may bring the next read at once, and that read starts from it.
      self.Later([&self, out, n, callback] {
        std::memcpy(out, self.body.data() + self.position, n);
        self.position += n;
        callback->cont(callback, static_cast<int>(n));
        cef_test::Release(callback);
      });
      return 1;
    };
    fake.table.skip = [](cef_resource_handler_t* t, int64_t wanted, int64_t* skipped,
                         cef_resource_skip_callback_t* callback) {
      MemoryResource& self = Of(t);
      self.skips++;
      cef_test::Release(callback);
      // Clamped to what is left: at position 8 of 10 bytes, a wish for 5 skips 2. Nothing left to
      // skip is reported as ERR_FAILED with a return of 0.
      const std::size_t n = std::min<std::size_t>(wanted, self.body.size() - self.position);
      if (n == 0) {
        *skipped = ERR_FAILED;
        return 0;
      }
      self.position += n;
      *skipped = static_cast<int64_t>(n);
      return 1;
    };
    // Only counted: a pending delayed answer still runs after a cancel.
    fake.table.cancel = [](cef_resource_handler_t* t) { Of(t).cancels++; };
  }
  ~MemoryResource() {
    // The delayed work uses this object and its body, so destruction waits for each thread;
    // destroying a std::thread that is still joinable would also end the program.
    for (std::thread& t : later) t.join();
  }
  static MemoryResource& Of(cef_resource_handler_t* t) {
    return *reinterpret_cast<MemoryResource*>(t);
  }
  cef_resource_handler_t* Give() {
    // The added reference is the receiver's to release, so a ResourceHandler function can return
    // Give() directly, once per request.
    cef_test::AddRef(&fake.table);
    return &fake.table;
  }
  template <typename Work>
  void Later(Work work) {
    // The work is copied into the thread, and the pause gives the calling callback time to return
    // first, so the answer arrives as a truly later one. The thread is kept for the destructor to
    // join.
    later.emplace_back([work] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      work();
    });
  }
};

}  // namespace webkit_test
