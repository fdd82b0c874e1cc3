// The user messages between the browser side (platform/cef/webkit) and the page side
// (platform/cef/page), and the page module's settings. Each message is a WebKitUserMessage whose
// name says what it carries and whose parameters are the GVariant below. The readers take their
// input as untrusted: a wrong type, an oversized text or a zero frame id where one is required
// is refused.
//
// Frame ids are WebKit's 64-bit frame ids. In a message to the page side, frame id 0 means the
// page's main frame, whichever document it shows.
#pragma once

#include <glib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/ref.h"

namespace cef_page_messages {

// A process message for a frame, either way: "(t(aqav))", the frame id and the wire form.
inline constexpr char kProcessMessage[] = "orvalt.process-message";
// Page to browser: a frame and what it shows now, "(tsstb)".
inline constexpr char kFrameReport[] = "orvalt.frame";
// Page to browser: a frame ended, "(t)".
inline constexpr char kFrameGone[] = "orvalt.frame-gone";
// Page to browser: a message of the page's console, "(tisst)".
inline constexpr char kConsoleMessage[] = "orvalt.console";
// Page to browser, once per page: the private channel of the request hook; no parameters, one
// socket in the message's descriptor list.
inline constexpr char kRequestChannel[] = "orvalt.request-channel";

// Longest text a report may carry (names, addresses, console texts).
inline constexpr std::size_t kMaxText = 1 << 20;

struct FramedMessage {
  std::uint64_t frame_id = 0;
  cef_impl::Ref<cef_process_message_t> message;
};
// Empty when the message is not one of this API's or was already sent.
glib::Ref<GVariant> ToVariant(std::uint64_t frame_id, cef_process_message_t* message);
// The message arrives read-only; empty when the parameters are malformed.
std::optional<FramedMessage> ReadFramedMessage(GVariant* parameters);

struct FrameReport {
  std::uint64_t id = 0;
  std::string name;
  std::string url;
  std::uint64_t parent_id = 0;  // 0 for the main frame, or when the parent is not known
  bool main = false;
};
glib::Ref<GVariant> ToVariant(const FrameReport& report);
std::optional<FrameReport> ReadFrameReport(GVariant* parameters);

glib::Ref<GVariant> FrameGoneToVariant(std::uint64_t frame_id);
std::optional<std::uint64_t> ReadFrameGone(GVariant* parameters);

struct ConsoleMessage {
  std::uint64_t frame_id = 0;  // 0 when the page does not say which frame
  int level = 0;               // a cef_log_severity_t
  std::string text;
  std::string source;
  std::uint64_t line = 0;
};
glib::Ref<GVariant> ToVariant(const ConsoleMessage& message);
std::optional<ConsoleMessage> ReadConsoleMessage(GVariant* parameters);

// What the browser side tells the page module when it starts (the web context's initialization
// user data), "a{sv}".
struct ModuleSettings {
  // Origins whose pages may ask the program page queries: "scheme:" for every address of a
  // scheme ("file:", "mem:"), or "scheme://host[:port]" for one site.
  std::vector<std::string> trusted_origins;
  // Whether the page side asks the browser side about every request (the request hook), and
  // how long a request waits for the answer before it goes on unchanged.
  bool request_hook = false;
  int request_hook_timeout_ms = 2000;
};
// The request hook's private channel (a datagram socket pair): one query per request of the
// page, one answer per query. Each datagram is the GVariant's bytes; a datagram longer than
// kMaxRequestDatagram is not read.
inline constexpr std::size_t kMaxRequestDatagram = 256 * 1024;

using Headers = std::vector<std::pair<std::string, std::string>>;

// Page to browser, "(ttssa(ss)bmay)".
struct RequestQuery {
  std::uint64_t id = 0;       // of the query, from 1 per page
  std::uint64_t page_id = 0;  // WebKit's page id
  std::string method;
  std::string url;
  Headers headers;
  bool redirect = false;  // the request follows a redirection
  // The body, where the page side knows it (a form the page posts); none otherwise.
  std::optional<std::string> body;
};
std::string ToDatagram(const RequestQuery& query);
std::optional<RequestQuery> ReadRequestQuery(std::string_view datagram);

// Browser to page, "(tba(ss)ass)": the query's id, whether to cancel the request, headers to set
// (replacing those of the name), header names to remove and the address to send it to instead
// ("": its own). Names must be HTTP tokens, and values and the address may hold no line break or
// NUL; an answer breaking that is refused whole.
struct RequestAnswer {
  std::uint64_t id = 0;
  bool cancel = false;
  Headers set_headers;
  std::vector<std::string> remove_headers;
  std::string url;
};
std::string ToDatagram(const RequestAnswer& answer);
std::optional<RequestAnswer> ReadRequestAnswer(std::string_view datagram);

// The origins trusted when the browser side says nothing: local files and the program's schemes.
std::vector<std::string> DefaultTrustedOrigins();
glib::Ref<GVariant> ToVariant(const ModuleSettings& settings);
// Missing entries keep their defaults; so does a variant of another type.
ModuleSettings ReadModuleSettings(GVariant* variant);

}  // namespace cef_page_messages
