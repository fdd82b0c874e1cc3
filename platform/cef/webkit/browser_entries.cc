// The browser table: history, loading, identity and frames. Getters answer from the cached
// state and the frame table; actions go to the GUI thread. A browser has its main frame only
// until the page side reports others.
#include <webkit2/webkit2.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/table_fill.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/sub_frame.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

BrowserObject* Self(cef_browser_t* t) { return BrowserObject::Of(t); }

void Act(cef_browser_t* t, void (*action)(WebKitWebView*)) {
  if (BrowserObject* self = Self(t)) {
    self->Post([action](BrowserView& view) { action(view.web_view()); });
  }
}

// The decimal text of a frame's identifier, whole: digits only, no frame 0.
std::optional<std::uint64_t> FrameIdentifierOf(std::u16string_view text) {
  const std::string digits = Utf8(text);
  std::uint64_t id = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, id);
  if (digits.empty() || error != std::errc() || stop != end || id == 0) return std::nullopt;
  return id;
}

// The main frame first, then the others as the page side reported them. Without reports (no
// page side, or before its first) the main frame alone, by the identifier the browser has.
std::vector<FrameRecord> Frames(BrowserObject& browser) {
  std::vector<FrameRecord> frames = browser.frames().Frames();
  if (frames.empty() || !frames.front().main) {
    FrameRecord main;
    main.id = browser.MainFrameIdentifier();
    main.main = true;
    frames.insert(frames.begin(), main);
  }
  return frames;
}

void Append(cef_string_list_t list, std::string_view text) {
  const std::u16string value = cef_impl::FromUtf8(text);
  cef_string_t arg = Borrowed(value);
  cef_string_list_append(list, &arg);
}

struct BrowserEntries {
  static int CEF_CALLBACK is_valid(cef_browser_t* t) { return FactOf(t, &BrowserFacts::valid); }
  static cef_browser_host_t* CEF_CALLBACK get_host(cef_browser_t* t) {
    return Self(t) != nullptr ? Self(t)->NewHostReference() : nullptr;
  }
  static int CEF_CALLBACK can_go_back(cef_browser_t* t) {
    return FactOf(t, &BrowserFacts::can_go_back);
  }
  static void CEF_CALLBACK go_back(cef_browser_t* t) { Act(t, &webkit_web_view_go_back); }
  static int CEF_CALLBACK can_go_forward(cef_browser_t* t) {
    return FactOf(t, &BrowserFacts::can_go_forward);
  }
  static void CEF_CALLBACK go_forward(cef_browser_t* t) { Act(t, &webkit_web_view_go_forward); }
  static int CEF_CALLBACK is_loading(cef_browser_t* t) { return FactOf(t, &BrowserFacts::loading); }
  static void CEF_CALLBACK reload(cef_browser_t* t) { Act(t, &webkit_web_view_reload); }
  static void CEF_CALLBACK reload_ignore_cache(cef_browser_t* t) {
    Act(t, &webkit_web_view_reload_bypass_cache);
  }
  static void CEF_CALLBACK stop_load(cef_browser_t* t) { Act(t, &webkit_web_view_stop_loading); }
  static int CEF_CALLBACK get_identifier(cef_browser_t* t) {
    return Self(t) != nullptr ? Self(t)->identifier() : 0;
  }
  static int CEF_CALLBACK is_same(cef_browser_t* t, cef_browser_t* that) {
    return Self(t) != nullptr && Self(t) == Self(that) ? 1 : 0;
  }
  static int CEF_CALLBACK is_popup(cef_browser_t* t) { return FactOf(t, &BrowserFacts::popup); }
  static int CEF_CALLBACK has_document(cef_browser_t* t) {
    return FactOf(t, &BrowserFacts::has_document);
  }
  static cef_frame_t* CEF_CALLBACK get_main_frame(cef_browser_t* t) {
    return Self(t) != nullptr ? Self(t)->NewMainFrameReference() : nullptr;
  }
  // The page side cannot tell which frame has the focus: the main frame stands for it.
  static cef_frame_t* CEF_CALLBACK get_focused_frame(cef_browser_t* t) {
    return get_main_frame(t);
  }
  static cef_frame_t* CEF_CALLBACK get_frame_by_identifier(cef_browser_t* t,
                                                           const cef_string_t* identifier) {
    BrowserObject* self = Self(t);
    std::optional<std::uint64_t> id = FrameIdentifierOf(cef_impl::View(identifier));
    return self != nullptr && id ? NewFrameReference(*self, *id) : nullptr;
  }
  static cef_frame_t* CEF_CALLBACK get_frame_by_name(cef_browser_t* t, const cef_string_t* name) {
    BrowserObject* self = Self(t);
    if (self == nullptr) return nullptr;
    const std::u16string_view wanted = cef_impl::View(name);
    if (wanted.empty()) return self->NewMainFrameReference();
    std::optional<FrameRecord> frame = self->frames().FindByName(Utf8(wanted));
    return frame ? NewFrameReference(*self, frame->id) : nullptr;
  }
  static size_t CEF_CALLBACK get_frame_count(cef_browser_t* t) {
    return Self(t) != nullptr ? Frames(*Self(t)).size() : 0;
  }
  static void CEF_CALLBACK get_frame_identifiers(cef_browser_t* t, cef_string_list_t identifiers) {
    if (Self(t) == nullptr || identifiers == nullptr) return;
    for (const FrameRecord& frame : Frames(*Self(t))) {
      Append(identifiers, std::to_string(frame.id));
    }
  }
  // The main frame has no name.
  static void CEF_CALLBACK get_frame_names(cef_browser_t* t, cef_string_list_t names) {
    if (Self(t) == nullptr || names == nullptr) return;
    for (const FrameRecord& frame : Frames(*Self(t))) Append(names, frame.main ? "" : frame.name);
  }
};

}  // namespace

void FillBrowserTable(cef_browser_t& table) {
  CEF_FILL_TABLE(table, BrowserEntries, _cef_browser_t, CEF_BROWSER_MEMBERS);
}

}  // namespace cef_webkit
