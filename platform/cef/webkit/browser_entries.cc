// The browser table: history, loading, identity and frames. Getters answer from the cached
// state; actions go to the GUI thread. A browser has its main frame only until subframes are
// reported by the page side.
#include <webkit2/webkit2.h>

#include <string>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/table_fill.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

BrowserObject* Self(cef_browser_t* t) { return BrowserObject::Of(t); }

void Act(cef_browser_t* t, void (*action)(WebKitWebView*)) {
  if (BrowserObject* self = Self(t)) {
    self->Post([action](BrowserView& view) { action(view.web_view()); });
  }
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
  static cef_frame_t* CEF_CALLBACK get_focused_frame(cef_browser_t* t) {
    return get_main_frame(t);
  }
  static cef_frame_t* CEF_CALLBACK get_frame_by_identifier(cef_browser_t* t,
                                                           const cef_string_t* identifier) {
    BrowserObject* self = Self(t);
    if (self == nullptr || cef_impl::View(identifier) != self->MainFrameIdentifierText()) return nullptr;
    return self->NewMainFrameReference();
  }
  static cef_frame_t* CEF_CALLBACK get_frame_by_name(cef_browser_t* t, const cef_string_t* name) {
    return cef_impl::View(name).empty() ? get_main_frame(t) : nullptr;
  }
  static size_t CEF_CALLBACK get_frame_count(cef_browser_t* t) { return Self(t) != nullptr ? 1 : 0; }
  static void CEF_CALLBACK get_frame_identifiers(cef_browser_t* t, cef_string_list_t identifiers) {
    BrowserObject* self = Self(t);
    if (self == nullptr || identifiers == nullptr) return;
    const std::u16string text = self->MainFrameIdentifierText();
    cef_string_t arg = Borrowed(text);
    cef_string_list_append(identifiers, &arg);
  }
  // The main frame has no name.
  static void CEF_CALLBACK get_frame_names(cef_browser_t* t, cef_string_list_t names) {
    if (Self(t) == nullptr || names == nullptr) return;
    cef_string_t empty{};
    cef_string_list_append(names, &empty);
  }
};

}  // namespace

void FillBrowserTable(cef_browser_t& table) {
  CEF_FILL_TABLE(table, BrowserEntries, _cef_browser_t, CEF_BROWSER_MEMBERS);
}

}  // namespace cef_webkit
