// The host's zoom: the level is kept with the browser's facts, so every thread reads what was
// set last, and the view follows it on the GUI thread (level L is WebKit's factor 1.2^L).
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/host_parts.h"
#include "platform/cef/webkit/zoom_steps.h"

namespace cef_webkit {
namespace {

// The view takes the level the facts hold when the task runs, so the last change wins whatever
// order the threads posted in.
template <typename Next>
void ChangeLevel(cef_browser_host_t* t, Next next) {
  BrowserObject* self = BrowserObject::Of(t);
  if (self == nullptr) return;
  self->state().Update([&](BrowserFacts& facts) { facts.zoom_level = next(facts.zoom_level); });
  self->Post([](BrowserView& view) {
    const double level = view.state().Read(&BrowserFacts::zoom_level);
    webkit_web_view_set_zoom_level(view.web_view(), ZoomFactorOfLevel(level));
  });
}

struct ZoomEntries {
  static int CEF_CALLBACK can_zoom(cef_browser_host_t* t, cef_zoom_command_t command) {
    if (BrowserObject::Of(t) == nullptr) return 0;
    return CanZoom(command, FactOf(t, &BrowserFacts::zoom_level)) ? 1 : 0;
  }
  static void CEF_CALLBACK zoom(cef_browser_host_t* t, cef_zoom_command_t command) {
    ChangeLevel(t, [command](double level) { return ZoomLevelAfter(command, level); });
  }
  static double CEF_CALLBACK get_default_zoom_level(cef_browser_host_t*) {
    return kDefaultZoomLevel;
  }
  static double CEF_CALLBACK get_zoom_level(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::zoom_level);
  }
  static void CEF_CALLBACK set_zoom_level(cef_browser_host_t* t, double zoom_level) {
    ChangeLevel(t, [zoom_level](double) { return ClampZoomLevel(zoom_level); });
  }
};

}  // namespace

void FillZoomMembers(cef_browser_host_t& table) {
  table.can_zoom = &ZoomEntries::can_zoom;
  table.zoom = &ZoomEntries::zoom;
  table.get_default_zoom_level = &ZoomEntries::get_default_zoom_level;
  table.get_zoom_level = &ZoomEntries::get_zoom_level;
  table.set_zoom_level = &ZoomEntries::set_zoom_level;
}

}  // namespace cef_webkit
