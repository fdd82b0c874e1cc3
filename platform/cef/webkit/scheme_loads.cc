/*
 * Answers WebKit's requests for custom schemes with the program's resource handlers.
 * AnswerSchemeRequest copies the request on the GUI thread and posts it to the IO thread, where
 * Open finds a handler and Headers fetches its response. Respond then gives WebKit a stream whose
 * reads go back to Read on the IO thread, and the bytes return through ReadDone. Each thread has
 * its own table of loads, tied together by the load's id, so neither table needs a lock. An answer
 * can arrive after its load has ended, so late steps look the id up again before they act.
 */
#include "platform/cef/webkit/scheme_loads.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/include/cef_thread.h"
#include "platform/cef/webkit/answer_once.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/cef_text.h"
#include "platform/cef/webkit/header_maps.h"
#include "platform/cef/webkit/page_request.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/cef/webkit/pulled_stream.h"
#include "platform/cef/webkit/resource_request_handler.h"
#include "platform/cef/webkit/scheme_factories.h"
#include "platform/cef/webkit/text.h"
#include "platform/glib/ref.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

using LoadId = std::uint64_t;

// Longest body of a request to a custom scheme that a handler is shown.
constexpr std::size_t kMaxRequestBody = 64 << 20;

// What the GUI thread keeps of a load: WebKit's request until it is answered, then the body
// stream WebKit reads while it lives. GUI thread only.
struct GuiLoad {
  // Emptied by Respond when it answers, so an empty one means that WebKit must not be given a
  // second answer.
  glib::Ref<WebKitURISchemeRequest> request;
  GInputStream* stream = nullptr;  // not owned
};

std::map<LoadId, GuiLoad>& GuiLoads() {
  static auto* loads = new std::map<LoadId, GuiLoad>();
  return *loads;
}

// The handler's state on the IO thread, from the moment it is known until it is released.
// IO thread only.
enum class Step { kOpening, kOpenWaits, kSkipWaits, kReading, kReadWaits };

struct ResponseFacts {
  int status = 200;
  std::string status_text;
  std::string content_type;  // "" lets WebKit tell
  std::vector<std::pair<std::string, std::string>> headers;
  std::int64_t length = -1;
};

// The bytes a request asked for ("Range: bytes=first-last", one range).
struct ByteRange {
  // Both ends count: first 0 and last 99 ask for 100 bytes.
  std::int64_t first = 0;
  std::optional<std::int64_t> last;  // none: to the end
};

struct HandlerRun {
  cef_impl::Ref<cef_resource_handler_t> handler;
  cef_impl::Ref<cef_request_t> request;
  std::optional<ByteRange> range;
  // A handler's answer through a callback is taken only in the matching waiting step; one that
  // comes after a direct answer finds another step or another read number and is dropped.
  Step step = Step::kOpening;
  ResponseFacts facts;        // kept while the handler skips to the range
  std::int64_t skip_left = 0;
  std::int64_t left = -1;     // bytes still to deliver; -1: up to the handler's end
  // The handler reads into it (also later, from its thread); WebKit's buffer gets a copy.
  std::shared_ptr<std::string> buffer;
  std::size_t wanted = 0;
  unsigned read = 0;  // which read a late answer belongs to
};

std::map<LoadId, HandlerRun>& Runs() {
  static auto* runs = new std::map<LoadId, HandlerRun>();
  return *runs;
}

void OnIo(std::function<void()> work) { PostWork(TID_IO, std::move(work)); }

// --- GUI thread -----------------------------------------------------------------------------

void FailLoad(LoadId id, int code, const std::string& text) {
  auto found = GuiLoads().find(id);
  if (found == GuiLoads().end()) return;
  if (found->second.request) {
    g_autoptr(GError) error = g_error_new_literal(WEBKIT_NETWORK_ERROR, code, text.c_str());
    webkit_uri_scheme_request_finish_error(found->second.request.get(), error);
  }
  GuiLoads().erase(found);
}

void Cancel(LoadId id);
void Read(LoadId id, std::size_t count);
void SkipToRange(LoadId id);

void Respond(LoadId id, const ResponseFacts& facts) {
  auto found = GuiLoads().find(id);
  if (found == GuiLoads().end() || !found->second.request) {
    // WebKit can take no answer any more, so the handler is cancelled instead of waiting for reads
    // that will not come.
    OnIo([id] { Cancel(id); });
    return;
  }
  glib::Ref<GInputStream> stream = NewPulledStream(
      [id](std::size_t count) { OnIo([id, count] { Read(id, count); }); },
      [id] {
        // The stream is going away, so the raw pointer to it must leave the table before a late
        // ReadDone could use it; then the handler is let go. If the body was already read to its
        // end, Cancel finds no run and does nothing.
        GuiLoads().erase(id);
        OnIo([id] { Cancel(id); });
      });
  auto response = glib::Ref<WebKitURISchemeResponse>::Adopt(
      webkit_uri_scheme_response_new(stream.get(), facts.length));
  webkit_uri_scheme_response_set_status(
      response.get(), static_cast<guint>(facts.status),
      facts.status_text.empty() ? nullptr : facts.status_text.c_str());
  if (!facts.content_type.empty())
    webkit_uri_scheme_response_set_content_type(response.get(), facts.content_type.c_str());
  if (!facts.headers.empty()) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : facts.headers) {
      if (IsHeaderName(name) && IsHeaderValue(value))
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes them
  }
  // Set before the request is finished, because WebKit may start to read at once and ReadDone
  // needs the pointer.
  found->second.stream = stream.get();
  // Moving it out marks the load as answered, and the local reference keeps the request alive
  // through the call even if the entry is erased meanwhile.
  glib::Ref<WebKitURISchemeRequest> request = std::move(found->second.request);
  webkit_uri_scheme_request_finish_with_response(request.get(), response.get());
}

// Answers WebKit's read: bytes, the end (none), or a failure.
void ReadDone(LoadId id, std::optional<std::string> bytes) {
  auto found = GuiLoads().find(id);
  if (found == GuiLoads().end() || found->second.stream == nullptr) return;
  if (bytes) {
    GivePulled(found->second.stream, *bytes);
    return;
  }
  g_autoptr(GError) error =
      g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the resource handler failed to read");
  FailPulled(found->second.stream, error);
}

// --- IO thread ------------------------------------------------------------------------------

void Fail(LoadId id, int code, std::string text) {
  Runs().erase(id);  // the handler, if any, is released here
  gui::PostToGuiThread([id, code, text = std::move(text)] { FailLoad(id, code, text); });
}

std::string TextOf(cef_response_t* response,
                   cef_string_userfree_t(CEF_CALLBACK* cef_response_t::*getter)(cef_response_t*)) {
  return TakeUtf8((response->*getter)(response));
}

// Asks the opened handler for its response and decides what happens next: an error fails the load,
// a range the handler left alone leads to SkipToRange, and anything else goes to Respond. The run
// must exist. Fail erases it, so `run` is not used after that call.
void Headers(LoadId id) {
  HandlerRun& run = Runs().at(id);
  cef_resource_handler_t* h = run.handler.get();
  auto response = cef_impl::Ref<cef_response_t>::Adopt(cef_response_create());
  std::int64_t length = -1;
  cef_string_t redirect{};
  if (h->get_response_headers != nullptr)
    h->get_response_headers(h, response.NewReference(), &length, &redirect);
  const std::string redirect_url = Utf8Of(&redirect);
  cef_string_utf16_clear(&redirect);
  cef_response_t* r = response.get();
  if (const cef_errorcode_t error = r->get_error(r); error != ERR_NONE) {
    Fail(id, WEBKIT_NETWORK_ERROR_FAILED,
         "the resource handler answered error " + std::to_string(error));
    return;
  }
  ResponseFacts facts;
  if (const int status = r->get_status(r); status > 0) facts.status = status;
  facts.status_text = TextOf(r, &cef_response_t::get_status_text);
  const std::string mime = TextOf(r, &cef_response_t::get_mime_type);
  const std::string charset = TextOf(r, &cef_response_t::get_charset);
  if (!mime.empty()) facts.content_type = charset.empty() ? mime : mime + "; charset=" + charset;
  cef_string_multimap_t map = cef_string_multimap_alloc();
  r->get_header_map(r, map);
  facts.headers = PairsOf(map);
  cef_string_multimap_free(map);
  // WebKit's scheme response cannot redirect: the page gets the redirection itself.
  if (!redirect_url.empty()) {
    // A redirect status the handler chose, such as 307, stays; a 200 becomes 302.
    if (facts.status < 300 || facts.status > 399) facts.status = 302;
    facts.headers.emplace_back("Location", redirect_url);
  }
  facts.length = length >= 0 ? length : -1;
  run.step = Step::kReading;
  // A range the handler left to the layer: it skips to the range's start, when the range's end
  // is known.
  if (run.range && facts.status == 200 && redirect_url.empty() &&
      (run.range->last || facts.length >= 0) && (h->skip != nullptr || run.range->first == 0)) {
    // A handler that answers 206 itself, or any status but 200, does not get here, and neither
    // does a nonzero start without a skip function; WebKit then gets the handler's response
    // without a range made by the layer.
    run.facts = std::move(facts);
    run.skip_left = run.range->first;
    SkipToRange(id);
    return;
  }
  gui::PostToGuiThread([id, facts = std::move(facts)] { Respond(id, facts); });
}

// The handler is at the range's start: the range is answered (206).
void AnswerRange(LoadId id) {
  HandlerRun& run = Runs().at(id);
  ResponseFacts facts = std::move(run.facts);
  const std::int64_t total = facts.length;
  // Headers lets a range without an end through only when the length is known, so total - 1 is
  // then the last byte. With 1000 bytes, "bytes=900-" and "bytes=900-1999" both end at 999, which
  // leaves 100 bytes to deliver and gives "bytes 900-999/1000".
  std::int64_t last = run.range->last.value_or(total - 1);
  if (total >= 0) last = std::min(last, total - 1);
  run.left = std::max<std::int64_t>(last - run.range->first + 1, 0);
  facts.status = 206;
  facts.status_text.clear();
  facts.length = run.left;
  facts.headers.emplace_back("Content-Range", "bytes " + std::to_string(run.range->first) + "-" +
                                                  std::to_string(last) + "/" +
                                                  (total >= 0 ? std::to_string(total) : "*"));
  gui::PostToGuiThread([id, facts = std::move(facts)] { Respond(id, facts); });
}

// The handler cannot go to the range's start: the range is refused (416), the handler let go.
void RefuseRange(LoadId id) {
  HandlerRun& run = Runs().at(id);
  ResponseFacts facts;
  facts.status = 416;
  facts.length = 0;
  // Must be read before Cancel, which erases the run that `run` refers to.
  if (run.facts.length >= 0)
    facts.headers.emplace_back("Content-Range", "bytes */" + std::to_string(run.facts.length));
  Cancel(id);
  // The refusal has a body of length 0. If WebKit reads its stream, Read finds no run and reports
  // the end.
  gui::PostToGuiThread([id, facts = std::move(facts)] { Respond(id, facts); });
}

void SkipAnswered(LoadId id, unsigned skip, std::int64_t skipped) {
  auto found = Runs().find(id);
  // Drops an answer whose run has ended, that comes after a direct answer, or that belongs to an
  // earlier skip.
  if (found == Runs().end() || found->second.step != Step::kSkipWaits ||
      found->second.read != skip)
    return;
  found->second.step = Step::kReading;
  if (skipped <= 0) {
    RefuseRange(id);
    return;
  }
  found->second.skip_left -= std::min(skipped, found->second.skip_left);
  SkipToRange(id);
}

// Calls skip until skip_left is 0, and is entered again from SkipAnswered when the handler answers
// later. For a start at 1000, a direct skip of 600 leaves 400 and the next call asks for those; a
// skip of 400 then leads to AnswerRange.
void SkipToRange(LoadId id) {
  HandlerRun& run = Runs().at(id);
  cef_resource_handler_t* h = run.handler.get();
  while (run.skip_left > 0) {
    const unsigned skip = ++run.read;
    std::int64_t skipped = 0;
    const int answered = h->skip(
        h, run.skip_left, &skipped,
        AnswerOnce<cef_resource_skip_callback_t>::Make([id, skip](std::optional<std::int64_t> n) {
          // The callback may come from another thread, so it changes nothing itself and posts to
          // the IO thread. An answer without a value becomes ERR_ABORTED, a negative number, and
          // so a refusal.
          OnIo([id, skip, n = n.value_or(ERR_ABORTED)] { SkipAnswered(id, skip, n); });
        }));
    if (answered != 0 && skipped > 0) {
      // The cap keeps skip_left from going below 0 if the handler reports more than it was asked
      // for.
      run.skip_left -= std::min(skipped, run.skip_left);
    } else if (answered != 0) {
      run.step = Step::kSkipWaits;
      return;
    } else {
      RefuseRange(id);
      return;
    }
  }
  AnswerRange(id);
}

// The handler's answer to open (or process_request) that came through its callback.
void OpenAnswered(LoadId id, bool go_on) {
  auto found = Runs().find(id);
  if (found == Runs().end() || found->second.step != Step::kOpenWaits) return;
  if (go_on) {
    Headers(id);
  } else {
    Fail(id, WEBKIT_NETWORK_ERROR_CANCELLED, "the resource handler cancelled the request");
  }
}

cef_callback_t* OpenCallback(LoadId id) {
  return AnswerOnce<cef_callback_t>::Make([id](std::optional<bool> go_on) {
    // An answer that carries a value lets the load go on, whatever the value is; one without a
    // value cancels it.
    OnIo([id, go_on = go_on.has_value()] { OpenAnswered(id, go_on); });
  });
}

// Reads open's two results together. Nonzero with handle_now set goes on at once, nonzero without
// it waits for the callback, and 0 with handle_now set refuses. When both are 0, as for a handler
// without open, process_request is tried, and its go-ahead comes through the callback.
void StartOpen(LoadId id) {
  HandlerRun& run = Runs().at(id);
  cef_resource_handler_t* h = run.handler.get();
  int handle_now = 0;
  const int opened =
      h->open != nullptr
          ? h->open(h, run.request.NewReference(), &handle_now, OpenCallback(id))
          : 0;
  if (opened != 0 && handle_now != 0) {
    Headers(id);
  } else if (opened != 0) {
    run.step = Step::kOpenWaits;
  } else if (handle_now != 0) {
    Fail(id, WEBKIT_NETWORK_ERROR_CANCELLED, "the resource handler refused the request");
  } else if (h->process_request != nullptr &&
             h->process_request(h, run.request.NewReference(), OpenCallback(id)) != 0) {
    run.step = Step::kOpenWaits;
  } else {
    Fail(id, WEBKIT_NETWORK_ERROR_FAILED, "the resource handler did not open");
  }
}

// The end of the body (0) or a failure (negative): the handler is done and released.
void End(LoadId id, int result) {
  Runs().erase(id);
  std::optional<std::string> answer;
  // An empty string stands for the end of the body and no string for a failure, which is how
  // ReadDone tells them apart.
  if (result >= 0) answer.emplace();
  gui::PostToGuiThread([id, answer = std::move(answer)] { ReadDone(id, answer); });
}

void Deliver(LoadId id, int got) {
  HandlerRun& run = Runs().at(id);
  run.step = Step::kReading;
  // got is capped by the size asked for, so a handler that reports too much cannot push the body
  // past the buffer or the range.
  std::string bytes = run.buffer->substr(0, std::min<std::size_t>(got, run.wanted));
  // Stays -1 for a body without a range; in a range it counts down to 0, where the next Read ends
  // the body.
  if (run.left > 0) run.left -= static_cast<std::int64_t>(bytes.size());
  gui::PostToGuiThread([id, bytes = std::move(bytes)] { ReadDone(id, bytes); });
}

// The handler's later answer to a read: bytes in the buffer, the end, or a failure.
void ReadAnswered(LoadId id, unsigned read, int got) {
  auto found = Runs().find(id);
  if (found == Runs().end() || found->second.step != Step::kReadWaits ||
      found->second.read != read)
    return;
  if (got > 0) {
    Deliver(id, got);
  } else {
    End(id, got);
  }
}

// The older form of read only tells that data is there: it is asked again.
void ReadAgain(LoadId id, unsigned read) {
  auto found = Runs().find(id);
  if (found == Runs().end() || found->second.step != Step::kReadWaits ||
      found->second.read != read)
    return;
  found->second.step = Step::kReading;
  // Read takes a new read number, so a second use of the old callback is dropped. `wanted` was
  // capped before, so the same size is asked for again.
  Read(id, found->second.wanted);
}

void Read(LoadId id, std::size_t count) {
  auto found = Runs().find(id);
  if (found == Runs().end()) {
    // The handler is gone, as after a refused range, so the stream gets an end and WebKit is not
    // left waiting.
    gui::PostToGuiThread([id] { ReadDone(id, std::string()); });
    return;
  }
  HandlerRun& run = found->second;
  cef_resource_handler_t* h = run.handler.get();
  // The range is complete, so the handler is not asked for bytes past it.
  if (run.left == 0) {
    End(id, 0);
    return;
  }
  // At most 1 MiB a read, which also keeps the size within the int the handler takes. With 100
  // bytes of a range left, a read of 8192 is then cut to 100.
  run.wanted = std::min<std::size_t>(count, 1 << 20);
  if (run.left > 0) run.wanted = std::min<std::size_t>(run.wanted, run.left);
  // A read answered later keeps its buffer until its callback goes.
  auto buffer = std::make_shared<std::string>(run.wanted, '\0');
  run.buffer = buffer;
  const int wanted = static_cast<int>(run.wanted);
  const unsigned read = ++run.read;
  int got = 0;
  int answered = 0;
  if (h->read != nullptr) {
    answered = h->read(
        h, buffer->data(), wanted, &got,
        AnswerOnce<cef_resource_read_callback_t>::Make([id, read, buffer](std::optional<int> n) {
          OnIo([id, read, n = n.value_or(ERR_ABORTED)] { ReadAnswered(id, read, n); });
        }));
  } else if (h->read_response != nullptr) {
    answered = h->read_response(
        h, buffer->data(), wanted, &got,
        AnswerOnce<cef_callback_t>::Make([id, read, buffer](std::optional<bool> again) {
          OnIo([id, read, again = again.has_value()] {
            if (again) {
              ReadAgain(id, read);
            } else {
              ReadAnswered(id, read, ERR_ABORTED);
            }
          });
        }));
  }
  if (answered != 0 && got > 0) {
    Deliver(id, got);
  } else if (answered != 0) {
    run.step = Step::kReadWaits;
  } else {
    // Without either read function got is still 0, so the body ends here.
    End(id, got);
  }
}

// WebKit no longer reads: a handler still at work is cancelled and released.
void Cancel(LoadId id) {
  auto found = Runs().find(id);
  if (found == Runs().end()) return;
  cef_resource_handler_t* h = found->second.handler.get();
  if (h->cancel != nullptr) h->cancel(h);
  Runs().erase(found);
}

struct Asked {
  RequestScope scope;
  cef_impl::Ref<cef_request_t> request;
  bool navigation = false;
  std::string scheme;
  std::string host;
  std::optional<ByteRange> range;
};

// The resource request handler is asked first, so the program can answer a single request itself;
// if no handler comes from there, the factory registered for the scheme and host is asked. An
// empty result makes Open fail the load.
cef_impl::Ref<cef_resource_handler_t> HandlerFor(const Asked& asked) {
  cef_request_t* request = asked.request.get();
  if (cef_impl::Ref<cef_resource_request_handler_t> rrh =
          ResourceRequestHandlerFor(asked.scope, request, asked.navigation);
      rrh && rrh.get()->get_resource_handler != nullptr) {
    cef_resource_request_handler_t* r = rrh.get();
    auto handler = cef_impl::Ref<cef_resource_handler_t>::Adopt(r->get_resource_handler(
        r, Give<cef_browser_t>{asked.scope.browser.get()},
        Give<cef_frame_t>{asked.scope.frame.get()}, Give<cef_request_t>{request}));
    if (handler) return handler;
  }
  cef_impl::Ref<cef_scheme_handler_factory_t> factory =
      TheSchemeFactories().Find(asked.scheme, asked.host);
  if (!factory || factory.get()->create == nullptr) return {};
  const std::u16string scheme = Utf16(asked.scheme.c_str());
  cef_string_t scheme_arg = Borrowed(scheme);
  cef_scheme_handler_factory_t* f = factory.get();
  return cef_impl::Ref<cef_resource_handler_t>::Adopt(
      f->create(f, Give<cef_browser_t>{asked.scope.browser.get()},
                Give<cef_frame_t>{asked.scope.frame.get()}, &scheme_arg,
                Give<cef_request_t>{request}));
}

void Open(LoadId id, const Asked& asked) {
  cef_impl::Ref<cef_resource_handler_t> handler = HandlerFor(asked);
  if (!handler) {
    Fail(id, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL,
         "nothing answers the scheme " + asked.scheme);
    return;
  }
  // The run is created only once there is a handler, so the code that looks one up need not test
  // the handler for null.
  HandlerRun& run = Runs()[id];
  run.handler = std::move(handler);
  run.request = asked.request;
  run.range = asked.range;
  StartOpen(id);
}

// --- GUI thread: WebKit's request ---------------------------------------------------------

std::optional<std::string> BodyOf(WebKitURISchemeRequest* request) {
  auto stream =
      glib::Ref<GInputStream>::Adopt(webkit_uri_scheme_request_get_http_body(request));
  if (!stream) return std::nullopt;
  std::string body;
  char chunk[16 * 1024];
  for (;;) {
    const gssize got = g_input_stream_read(stream.get(), chunk, sizeof chunk, nullptr, nullptr);
    // A read error ends the body just as its end does. The chunk that would pass 64 MiB is left
    // out, and the handler sees what came before it.
    if (got <= 0 || body.size() + static_cast<std::size_t>(got) > kMaxRequestBody) break;
    body.append(chunk, static_cast<std::size_t>(got));
  }
  return body;
}

// The one range of a "Range: bytes=first-[last]" header; none for any other.
std::optional<ByteRange> RangeOf(const HeaderPairs& headers) {
  // The first Range header decides. "bytes=0-99" gives 0 and 99, and "bytes=500-" gives 500
  // without an end; "bytes=-500", "bytes=5-2" and "bytes=0-9,20-29" give none, and then the layer
  // does no skipping.
  for (const auto& [name, value] : headers) {
    if (g_ascii_strcasecmp(name.c_str(), "Range") != 0) continue;
    ByteRange range;
    char* end = nullptr;
    if (value.rfind("bytes=", 0) != 0 || !g_ascii_isdigit(value[6])) return std::nullopt;
    range.first = g_ascii_strtoll(value.c_str() + 6, &end, 10);
    if (*end != '-') return std::nullopt;
    if (end[1] == '\0') return range;
    char* last_end = nullptr;
    if (!g_ascii_isdigit(end[1])) return std::nullopt;
    range.last = g_ascii_strtoll(end + 1, &last_end, 10);
    if (*last_end != '\0' || *range.last < range.first) return std::nullopt;
    return range;
  }
  return std::nullopt;
}

LoadId NextLoad() {
  // Needs no lock, because only AnswerSchemeRequest calls it, on the GUI thread. Ids are not
  // reused, so a late answer cannot hit a newer load.
  static LoadId next = 0;
  return ++next;
}

}  // namespace

void AnswerSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
  win32::CheckThread(gui::GuiThreadChecker());
  const LoadId id = NextLoad();
  Asked asked;
  RequestFacts facts;
  facts.url = webkit_uri_scheme_request_get_uri(request);
  if (const char* method = webkit_uri_scheme_request_get_http_method(request))
    facts.method = method;
  facts.headers = HeadersOf(webkit_uri_scheme_request_get_http_headers(request));
  facts.body = BodyOf(request);
  asked.range = RangeOf(facts.headers);
  WebKitWebView* web_view = webkit_uri_scheme_request_get_web_view(request);
  if (BrowserView* view = FindViewOf(web_view)) {
    asked.scope = ScopeOf(*view);
    const char* shown = webkit_web_view_get_uri(web_view);
    // The request counts as a navigation when its address equals the one the view shows; without a
    // view it stays a subresource.
    asked.navigation = shown != nullptr && facts.url == shown;
  }
  facts.type = asked.navigation ? RT_MAIN_FRAME : RT_SUB_RESOURCE;
  asked.request = MakeRequest(facts);
  asked.scheme = webkit_uri_scheme_request_get_scheme(request);
  // An address that does not parse leaves the host empty, and then only a factory for the whole
  // scheme can match.
  if (GUri* uri = g_uri_parse(facts.url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    if (const char* host = g_uri_get_host(uri)) asked.host = host;
    g_uri_unref(uri);
  }
  // Stored before the work is posted, since FailLoad below needs the entry to answer WebKit. The
  // added reference keeps the request alive after this call returns.
  GuiLoads()[id] = GuiLoad{glib::Ref<WebKitURISchemeRequest>::Share(request)};
  if (!PostWork(TID_IO, [id, asked = std::move(asked)] { Open(id, asked); }))
    FailLoad(id, WEBKIT_NETWORK_ERROR_FAILED, "the IO thread is not running");
}

}  // namespace cef_webkit
