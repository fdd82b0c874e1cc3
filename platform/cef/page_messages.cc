#include "platform/cef/page_messages.h"

#include <algorithm>

#include "platform/cef/wire.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page_messages {
namespace {

using Variant = glib::Ref<GVariant>;

bool Is(GVariant* v, const char* type) {
  return v != nullptr && g_variant_is_of_type(v, G_VARIANT_TYPE(type));
}

Variant ChildOf(GVariant* v, gsize index) {
  return Variant::Adopt(g_variant_get_child_value(v, index));
}

std::uint64_t U64(GVariant* tuple, gsize index) {
  return g_variant_get_uint64(ChildOf(tuple, index).get());
}

// A text of the tuple; false when it is too long.
bool Text(GVariant* tuple, gsize index, std::string& out) {
  gsize length = 0;
  Variant child = ChildOf(tuple, index);
  const char* text = g_variant_get_string(child.get(), &length);
  if (length > kMaxText) return false;
  out.assign(text, length);
  return true;
}

// A GVariant string needs valid UTF-8: invalid bytes become U+FFFD, and the text is cut short.
GVariant* NewText(const std::string& text) {
  std::string_view cut(text.data(), std::min(text.size(), kMaxText));
  glib::UniquePtr<char> valid(g_utf8_make_valid(cut.data(), static_cast<gssize>(cut.size())));
  return g_variant_new_string(valid.get());
}

}  // namespace

Variant ToVariant(std::uint64_t frame_id, cef_process_message_t* message) {
  Variant wire = cef_wire::ProcessMessageToVariant(message);
  if (!wire) return {};
  return Variant::Adopt(g_variant_new("(t@(aqav))", frame_id, wire.get()));
}

std::optional<FramedMessage> ReadFramedMessage(GVariant* parameters) {
  if (!Is(parameters, "(t(aqav))")) return std::nullopt;
  FramedMessage framed;
  framed.frame_id = U64(parameters, 0);
  framed.message = cef_impl::Ref<cef_process_message_t>::Adopt(
      cef_wire::ProcessMessageFromVariant(ChildOf(parameters, 1).get()));
  if (!framed.message) return std::nullopt;
  return framed;
}

Variant ToVariant(const FrameReport& report) {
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
  if (report.id == 0 || report.id == report.parent_id) return std::nullopt;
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
  message.frame_id = U64(parameters, 0);
  message.level = g_variant_get_int32(ChildOf(parameters, 1).get());
  message.line = U64(parameters, 4);
  if (!Text(parameters, 2, message.text) || !Text(parameters, 3, message.source)) {
    return std::nullopt;
  }
  return message;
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
  g_variant_builder_add(&all, "{sv}", "trusted-origins", g_variant_builder_end(&origins));
  g_variant_builder_add(&all, "{sv}", "request-hook",
                        g_variant_new_boolean(settings.request_hook ? TRUE : FALSE));
  return Variant::Adopt(g_variant_builder_end(&all));
}

ModuleSettings ReadModuleSettings(GVariant* variant) {
  ModuleSettings settings;
  settings.trusted_origins = DefaultTrustedOrigins();
  if (!Is(variant, "a{sv}")) return settings;
  if (Variant origins = Variant::Adopt(
          g_variant_lookup_value(variant, "trusted-origins", G_VARIANT_TYPE("as")))) {
    settings.trusted_origins.clear();
    gsize count = g_variant_n_children(origins.get());
    for (gsize i = 0; i < count; ++i) {
      std::string origin;
      if (Text(origins.get(), i, origin)) settings.trusted_origins.push_back(std::move(origin));
    }
  }
  if (Variant hook = Variant::Adopt(
          g_variant_lookup_value(variant, "request-hook", G_VARIANT_TYPE_BOOLEAN))) {
    settings.request_hook = g_variant_get_boolean(hook.get()) != FALSE;
  }
  return settings;
}

}  // namespace cef_page_messages
