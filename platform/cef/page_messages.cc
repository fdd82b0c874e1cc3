/*
 * Converts what the browser side and the page side tell each other into GVariants or datagram
 * bytes, and back. Writers pass their texts through NewText, so invalid UTF-8 never reaches GLib.
 * Message readers check the type before they touch a child, since the GLib getters take it for
 * granted, and give an empty optional for input they refuse. The settings reader is milder: an
 * entry it can't use falls back to the default. The request hook's two messages go through
 * FromDatagram and ToBytes, because a socket carries bytes and no type. No state is kept between
 * calls.
 */
#include "platform/cef/page_messages.h"

#include <algorithm>

#include "platform/cef/wire.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page_messages {
namespace {

using Variant = glib::Ref<GVariant>;

// Null counts as a mismatch, so the readers can be handed absent parameters. Once this answers
// true, the fixed child indexes and typed getters below it are valid.
bool Is(GVariant* v, const char* type) {
  return v != nullptr && g_variant_is_of_type(v, G_VARIANT_TYPE(type));
}

// The child comes with a reference of its own, hence Adopt; the index must be in range.
Variant ChildOf(GVariant* v, gsize index) {
  return Variant::Adopt(g_variant_get_child_value(v, index));
}

std::uint64_t U64(GVariant* tuple, gsize index) {
  // The temporary holder lives to the end of the expression, so the number is read before the
  // child is released.
  return g_variant_get_uint64(ChildOf(tuple, index).get());
}

// A text of the tuple; false when it is too long.
bool Text(GVariant* tuple, gsize index, std::string& out) {
  gsize length = 0;
  Variant child = ChildOf(tuple, index);
  const char* text = g_variant_get_string(child.get(), &length);
  // The limit counts bytes, not characters: 1048576 pass, one more is refused. The check precedes
  // the copy, so a refused text leaves `out` as it was.
  if (length > kMaxText) return false;
  out.assign(text, length);
  return true;
}

// A GVariant string needs valid UTF-8: invalid bytes become U+FFFD, and the text is cut short.
GVariant* NewText(const std::string& text) {
  // Cutting at a byte count can split a multi-byte character. The repair therefore comes after the
  // cut and turns the broken tail into U+FFFD.
  std::string_view cut(text.data(), std::min(text.size(), kMaxText));
  glib::UniquePtr<char> valid(g_utf8_make_valid(cut.data(), static_cast<gssize>(cut.size())));
  // The new string is floating; the "@s" in the callers' formats takes it over, so they have
  // nothing to release.
  return g_variant_new_string(valid.get());
}

}  // namespace

Variant ToVariant(std::uint64_t frame_id, cef_process_message_t* message) {
  Variant wire = cef_wire::ProcessMessageToVariant(message);
  if (!wire) return {};
  // g_variant_new is variadic: "t" reads exactly 64 bits, so the id must keep a 64-bit type. "@"
  // inserts the finished wire variant as it is.
  return Variant::Adopt(g_variant_new("(t@(aqav))", frame_id, wire.get()));
}

std::optional<FramedMessage> ReadFramedMessage(GVariant* parameters) {
  if (!Is(parameters, "(t(aqav))")) return std::nullopt;
  FramedMessage framed;
  // Zero is let through here, unlike in the frame reports, because it addresses the page's main
  // frame.
  framed.frame_id = U64(parameters, 0);
  framed.message = cef_impl::Ref<cef_process_message_t>::Adopt(
      cef_wire::ProcessMessageFromVariant(ChildOf(parameters, 1).get()));
  if (!framed.message) return std::nullopt;
  return framed;
}

Variant ToVariant(const FrameReport& report) {
  // "b" reads an int from the variadic arguments, hence TRUE and FALSE instead of a bare bool.
  return Variant::Adopt(g_variant_new("(t@s@stb)", report.id, NewText(report.name),
                                      NewText(report.url), report.parent_id,
                                      report.main ? TRUE : FALSE));
}

std::optional<FrameReport> ReadFrameReport(GVariant* parameters) {
  if (!Is(parameters, "(tsstb)")) return std::nullopt;
  FrameReport report;
  report.id = U64(parameters, 0);
  report.parent_id = U64(parameters, 3);
  report.main = g_variant_get_boolean(ChildOf(parameters, 4).get()) != FALSE;
  // A frame can't be its own parent, which would make a walk up the parents endless: id 7 with
  // parent 7 is refused. Id 7 with parent 0 passes even when it isn't the main frame, since the
  // parent may be unknown.
  if (report.id == 0 || report.id == report.parent_id) return std::nullopt;
  // The main frame has no parent, so main with parent 3 contradicts itself.
  if (report.main && report.parent_id != 0) return std::nullopt;
  if (!Text(parameters, 1, report.name) || !Text(parameters, 2, report.url)) return std::nullopt;
  return report;
}

Variant FrameGoneToVariant(std::uint64_t frame_id) {
  return Variant::Adopt(g_variant_new("(t)", frame_id));
}

std::optional<std::uint64_t> ReadFrameGone(GVariant* parameters) {
  if (!Is(parameters, "(t)")) return std::nullopt;
  std::uint64_t id = U64(parameters, 0);
  if (id == 0) return std::nullopt;
  return id;
}

Variant ToVariant(const ConsoleMessage& message) {
  return Variant::Adopt(g_variant_new("(ti@s@st)", message.frame_id, message.level,
                                      NewText(message.text), NewText(message.source),
                                      message.line));
}

std::optional<ConsoleMessage> ReadConsoleMessage(GVariant* parameters) {
  if (!Is(parameters, "(tisst)")) return std::nullopt;
  ConsoleMessage message;
  // Zero is kept, as the page may not know the frame; the level is likewise passed on as whatever
  // int32 arrived.
  message.frame_id = U64(parameters, 0);
  message.level = g_variant_get_int32(ChildOf(parameters, 1).get());
  message.line = U64(parameters, 4);
  if (!Text(parameters, 2, message.text) || !Text(parameters, 3, message.source)) {
    return std::nullopt;
  }
  return message;
}

namespace {

Variant FromDatagram(std::string_view datagram, const char* type) {
  // A datagram of exactly 262144 bytes is still read; a longer one gives an empty variant, which
  // the readers refuse.
  if (datagram.size() > kMaxRequestDatagram) return {};
  auto data = glib::Ref<GBytes>::Adopt(g_bytes_new(datagram.data(), datagram.size()));
  // FALSE makes GLib check the bytes as they are read. Malformed parts then read as default values
  // instead of failing here: an empty datagram yields id 0, which both readers refuse. g_bytes_new
  // has copied the data, so the caller's buffer may go away.
  return Variant::Adopt(g_variant_new_from_bytes(G_VARIANT_TYPE(type), data.get(), FALSE));
}

// The bytes don't carry their type, so the type string in each reader must match the one its
// writer builds, member for member.
std::string ToBytes(const Variant& v) {
  return std::string(static_cast<const char*>(g_variant_get_data(v.get())),
                     g_variant_get_size(v.get()));
}

GVariant* HeadersToVariant(const Headers& headers) {
  GVariantBuilder builder;
  // Naming the full type lets an empty header list end as a valid empty array. Order and repeated
  // names are kept.
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ss)"));
  for (const auto& [name, value] : headers) {
    g_variant_builder_add(&builder, "(@s@s)", NewText(name), NewText(value));
  }
  return g_variant_builder_end(&builder);
}

// On false, `out` may already hold the pairs before the bad one; both callers then drop the whole
// message.
bool ReadHeaders(GVariant* array, Headers& out) {
  gsize count = g_variant_n_children(array);
  for (gsize i = 0; i < count; ++i) {
    Variant pair = ChildOf(array, i);
    std::string name, value;
    if (!Text(pair.get(), 0, name) || !Text(pair.get(), 1, value)) return false;
    out.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

// An HTTP token: visible ASCII without the separators.
bool IsToken(std::string_view name) {
  constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={}";
  if (name.empty()) return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // "X-Id" passes, "X Id" fails on the space (0x20) and "X:Id" on the colon. Bytes from 0x7F up,
    // so all non-ASCII text, fail too.
    if (byte <= 0x20 || byte >= 0x7F || kSeparators.find(c) != std::string_view::npos) return false;
  }
  return true;
}

bool IsFieldValue(std::string_view value) {
  // The explicit length 3 keeps the NUL in the set; without it the literal would end there and
  // only CR and LF be looked for. An empty value passes.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string ToDatagram(const RequestQuery& query) {
  // The body travels as raw bytes instead of through NewText, so binary content arrives unchanged.
  // With no body the null child becomes an empty maybe, which stays distinct from a body of zero
  // bytes.
  GVariant* body =
      query.body ? g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, query.body->data(),
                                             query.body->size(), 1)
                 : nullptr;
  return ToBytes(Variant::Adopt(g_variant_new(
      "(tt@s@s@a(ss)b@may)", query.id, query.page_id, NewText(query.method), NewText(query.url),
      HeadersToVariant(query.headers), query.redirect ? TRUE : FALSE,
      g_variant_new_maybe(G_VARIANT_TYPE_BYTESTRING, body))));
}

std::optional<RequestQuery> ReadRequestQuery(std::string_view datagram) {
  Variant v = FromDatagram(datagram, "(ttssa(ss)bmay)");
  if (!v) return std::nullopt;
  RequestQuery query;
  query.id = U64(v.get(), 0);
  query.page_id = U64(v.get(), 1);
  query.redirect = g_variant_get_boolean(ChildOf(v.get(), 5).get()) != FALSE;
  // An empty maybe gives null here, and the query's body stays unset.
  if (Variant body = Variant::Adopt(g_variant_get_maybe(ChildOf(v.get(), 6).get()))) {
    gsize size = 0;
    const void* bytes = g_variant_get_fixed_array(body.get(), &size, 1);
    query.body.emplace(static_cast<const char*>(bytes), size);
  }
  if (query.id == 0 || !Text(v.get(), 2, query.method) || !Text(v.get(), 3, query.url) ||
      !ReadHeaders(ChildOf(v.get(), 4).get(), query.headers)) {
    return std::nullopt;
  }
  return query;
}

std::string ToDatagram(const RequestAnswer& answer) {
  GVariantBuilder removed;
  g_variant_builder_init(&removed, G_VARIANT_TYPE("as"));
  for (const std::string& name : answer.remove_headers) {
    g_variant_builder_add_value(&removed, NewText(name));
  }
  // Header names and values aren't checked on this side. One that breaks the token or value rules
  // makes ReadRequestAnswer refuse the whole answer, including its cancel flag.
  return ToBytes(Variant::Adopt(g_variant_new("(tb@a(ss)@as@s)", answer.id,
                                              answer.cancel ? TRUE : FALSE,
                                              HeadersToVariant(answer.set_headers),
                                              g_variant_builder_end(&removed),
                                              NewText(answer.url))));
}

std::optional<RequestAnswer> ReadRequestAnswer(std::string_view datagram) {
  Variant v = FromDatagram(datagram, "(tba(ss)ass)");
  if (!v) return std::nullopt;
  RequestAnswer answer;
  answer.id = U64(v.get(), 0);
  answer.cancel = g_variant_get_boolean(ChildOf(v.get(), 1).get()) != FALSE;
  if (answer.id == 0 || !ReadHeaders(ChildOf(v.get(), 2).get(), answer.set_headers)) {
    return std::nullopt;
  }
  Variant removed = ChildOf(v.get(), 3);
  for (gsize i = 0; i < g_variant_n_children(removed.get()); ++i) {
    std::string name;
    // Text needs just a container with string children, so it serves the array as well as the
    // tuples.
    if (!Text(removed.get(), i, name)) return std::nullopt;
    answer.remove_headers.push_back(std::move(name));
  }
  // One bad entry refuses everything, so a request is never changed by half an answer. A value
  // such as "a\r\nX: b" would otherwise start a second header line.
  for (const auto& [name, value] : answer.set_headers) {
    if (!IsToken(name) || !IsFieldValue(value)) return std::nullopt;
  }
  for (const std::string& name : answer.remove_headers) {
    if (!IsToken(name)) return std::nullopt;
  }
  // An empty address passes both checks and leaves the request its own.
  if (!Text(v.get(), 4, answer.url) || !IsFieldValue(answer.url)) return std::nullopt;
  return answer;
}

std::vector<std::string> DefaultTrustedOrigins() {
  return {"file:", "mem:", "disk:", "gxlocal:"};
}

Variant ToVariant(const ModuleSettings& settings) {
  GVariantBuilder origins;
  g_variant_builder_init(&origins, G_VARIANT_TYPE("as"));
  for (const std::string& origin : settings.trusted_origins) {
    g_variant_builder_add_value(&origins, NewText(origin));
  }
  GVariantBuilder all;
  g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
  // The keys and value types here must match the lookups in ReadModuleSettings, where a mismatch
  // goes unnoticed and yields the default.
  g_variant_builder_add(&all, "{sv}", "trusted-origins", g_variant_builder_end(&origins));
  g_variant_builder_add(&all, "{sv}", "request-hook",
                        g_variant_new_boolean(settings.request_hook ? TRUE : FALSE));
  g_variant_builder_add(&all, "{sv}", "request-hook-timeout-ms",
                        g_variant_new_int32(settings.request_hook_timeout_ms));
  return Variant::Adopt(g_variant_builder_end(&all));
}

ModuleSettings ReadModuleSettings(GVariant* variant) {
  ModuleSettings settings;
  // The defaults go in first, so the early return for a wrong type already carries them.
  settings.trusted_origins = DefaultTrustedOrigins();
  if (!Is(variant, "a{sv}")) return settings;
  // The lookup gives null for a missing key and for a value of another type alike.
  if (Variant origins = Variant::Adopt(
          g_variant_lookup_value(variant, "trusted-origins", G_VARIANT_TYPE("as")))) {
    // A list that is present replaces the defaults instead of adding to them; an empty one
    // therefore trusts no origin.
    settings.trusted_origins.clear();
    gsize count = g_variant_n_children(origins.get());
    for (gsize i = 0; i < count; ++i) {
      std::string origin;
      // An origin that is too long is skipped and the others are kept.
      if (Text(origins.get(), i, origin)) settings.trusted_origins.push_back(std::move(origin));
    }
  }
  if (Variant hook = Variant::Adopt(
          g_variant_lookup_value(variant, "request-hook", G_VARIANT_TYPE_BOOLEAN))) {
    settings.request_hook = g_variant_get_boolean(hook.get()) != FALSE;
  }
  if (Variant timeout = Variant::Adopt(
          g_variant_lookup_value(variant, "request-hook-timeout-ms", G_VARIANT_TYPE_INT32))) {
    // The wait stays between 0 and 60000 ms: -5 becomes 0 and 90000 becomes 60000.
    settings.request_hook_timeout_ms = std::clamp(g_variant_get_int32(timeout.get()), 0, 60000);
  }
  return settings;
}

}  // namespace cef_page_messages
