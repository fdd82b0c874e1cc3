// Properties of windows and controls by number.
#include <algorithm>

#include "platform/runtime/icon_files.h"
#include "platform/runtime/line_endings.h"
#include "platform/runtime/window_properties.h"
#include "platform/runtime/window_state.h"
#include "platform/win32/window_geometry.h"

namespace runtime {
namespace {

using What = ControlChange::What;

std::int64_t HandleNumber(HWND hwnd) {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(hwnd));
}

// Relies on the four geometry numbers being consecutive, 7A10h to 7A13h. A new property numbered
// between them would be taken for a geometry one.
bool IsGeometry(int property) { return property >= kPropXPos && property <= kPropHeight; }

// Position and size in pixels, as the four geometry properties count them.
struct Place {
  int x, y, width, height;
  // Gives a reference, so SetProperty can replace one member and keep the other three. Whatever is
  // not x, y or width answers the height, so callers test IsGeometry first.
  int& Of(int property) {
    return property == kPropXPos    ? x
           : property == kPropYPos  ? y
           : property == kPropWidth ? width
                                    : height;
  }
};

// Dialog units scale differently across and down, so x and width go with one factor, y and height
// with the other.
int ToUnits(int property, int pixels) {
  return property == kPropXPos || property == kPropWidth ? UnitsAcross(pixels) : UnitsDown(pixels);
}

int ToPixels(int property, int units) {
  return property == kPropXPos || property == kPropWidth ? PixelsAcross(units) : PixelsDown(units);
}

// With the control's origin taken off; the window's own place is on the screen and its height
// leaves out the toolbar.
Place PlaceOf(const WindowState& s, const ControlState* c) {
  RECT window{}, r{};
  GetWindowRect(s.handle, &window);
  if (c == nullptr)
    return {window.left, window.top, window.right - window.left,
            window.bottom - window.top - s.toolbar_height};
  // Both rectangles are in screen pixels. With the window's left edge at 100, the control's at 130
  // and an origin x of 10, the control's x is 130 - 100 - 10 = 20.
  GetWindowRect(c->handle, &r);
  POINT origin = s.Origin(*c);
  return {r.left - window.left - origin.x, r.top - window.top - origin.y, r.right - r.left,
          r.bottom - r.top};
}

// The inverse of PlaceOf: what that took off is added back, so a place read and written again
// moves nothing. With a toolbar of 28 pixels, a height of 300 is set as 328 and reads as 300. The
// two must change together.
void MoveTo(const WindowState& s, const ControlState* c, Place place) {
  if (c == nullptr) {
    // SWP_NOZORDER makes the null second argument ignored, so a move keeps the stacking order.
    SetWindowPos(s.handle, nullptr, place.x, place.y, place.width, place.height + s.toolbar_height,
                 SWP_NOZORDER);
    return;
  }
  POINT origin = s.Origin(*c);
  SetWindowPos(c->handle, nullptr, place.x + origin.x, place.y + origin.y, place.width,
               place.height, SWP_NOZORDER);
}

// Used for the window's alerts and for a control's. Key code 0 removes the entry, so the map holds
// only slots in use; slots outside 1 to 255 are ignored.
void SetAlert(WindowState& s, std::map<int, int>& alerts, int slot, int key_code) {
  if (slot < 1 || slot > kAlertSlots) return;
  if (key_code == 0) {
    alerts.erase(slot);
  } else {
    alerts[slot] = key_code;
  }
  s.TellKeys();
}

// A free slot and one out of range both read as 0.
AnyValue Alert(const std::map<int, int>& alerts, int slot) {
  auto it = alerts.find(slot);
  return AnyValue(it != alerts.end() ? it->second : 0);
}

AnyValue FontProperty(const Font& font, int property) {
  if (property == kPropFontName) return AnyValue(std::string_view(font.name));
  return AnyValue(property == kPropFontSize ? font.size : font.charset);
}

// True for an entry or text box with no variable bound. For these kPropText means the shown text
// in `screen`; for other controls, and for those with a variable, it means the caption.
bool HoldsContent(const ControlState& c) {
  return !c.definition->variable.Bound() &&
         (c.Kind() == ControlKind::Entry || c.Kind() == ControlKind::TextBox);
}

}  // namespace

// Geometry and fonts come first because the window and its controls share them; the rest splits
// into a switch for each. An unknown control answers an empty value, the same as a property
// without a case that was never set.
AnyValue Window::Property(int control, int property, int index) const {
  const WindowState& s = *state_;
  const ControlState* c = control != 0 ? s.Find(control) : nullptr;
  if (control != 0 && c == nullptr) return AnyValue();
  if (IsGeometry(property)) {
    Place place = PlaceOf(s, c);
    int pixels = place.Of(property);
    // Place is in pixels throughout; units come in only here and, the other way, in SetProperty.
    return AnyValue(s.pixels ? pixels : ToUnits(property, pixels));
  }
  if (property == kPropFontName || property == kPropFontSize || property == kPropFontCharset) {
    // A control without a font of its own answers the window's.
    return FontProperty(
        c != nullptr ? c->definition->font.value_or(s.definition.font) : s.definition.font,
        property);
  }
  if (c == nullptr) {
    switch (property) {
      case kPropText:
        return AnyValue(std::string_view(s.caption));
      case kPropHandle:
      case kPropClientHandle:
        return AnyValue(HandleNumber(s.handle));
      case kPropPixels:
        return AnyValue(s.pixels ? 1 : 0);
      case kPropMaximize:
        return AnyValue(s.maximized ? 1 : 0);
      case kPropIconize:
        return AnyValue(s.minimized ? 1 : 0);
      case kPropAlert:
        return Alert(s.window_alerts, index);
      default:
        break;
    }
    // Looked up with find, so reading a property that was never set adds no entry.
    auto kept = s.kept_properties.find(property);
    return kept != s.kept_properties.end() ? kept->second : AnyValue();
  }
  switch (property) {
    case kPropText:
      return AnyValue(std::string_view(HoldsContent(*c) ? c->screen : c->caption));
    case kPropHandle:
      return AnyValue(HandleNumber(c->handle));
    case kPropHide:
      return AnyValue(c->hidden ? 1 : 0);
    case kPropVisible:
      return AnyValue(s.IsVisible(*c) ? 1 : 0);
    case kPropReadOnly:
      return AnyValue(c->read_only ? 1 : 0);
    case kPropDisable:
      return AnyValue(c->disabled ? 1 : 0);
    case kPropSelected:
      return AnyValue(c->choice);
    case kPropTip:
      return AnyValue(std::string_view(c->tip));
    case kPropIcon:
      return AnyValue(std::string_view(c->icon));
    case kPropScreenText:
      return AnyValue(std::string_view(c->screen));
    case kPropProgress:
      return AnyValue(c->progress);
    case kPropParent:
      return AnyValue(c->numbered.parent);
    case kPropType:
      return AnyValue(static_cast<int>(c->Kind()));
    case kPropAlert:
      return Alert(c->alerts, index);
    case kPropHotKey:
      return AnyValue(c->hot_key);
    case kPropMaxLength:
      return AnyValue(c->max_length);
    default:
      break;
  }
  auto kept = c->kept_properties.find(property);
  return kept != c->kept_properties.end() ? kept->second : AnyValue();
}

// Stores the new value in the state, then passes the change on where the display or the key table
// depends on it. An unknown control is ignored. `number` serves the numeric cases; text cases take
// AsText from the value instead.
void Window::SetProperty(int control, int property, const AnyValue& value, int index) {
  WindowState& s = *state_;
  ControlState* c = control != 0 ? s.Find(control) : nullptr;
  if (control != 0 && c == nullptr) return;
  int number = static_cast<int>(value.AsInteger());
  if (IsGeometry(property)) {
    // One property changes, but the window call needs all four, so the current place is read, one
    // member replaced and the whole written back. Working in pixels spares the other three a
    // rounding through dialog units.
    Place place = PlaceOf(s, c);
    place.Of(property) = s.pixels ? number : ToPixels(property, number);
    MoveTo(s, c, place);
    return;
  }
  if (c == nullptr) {
    switch (property) {
      case kPropText:
        s.caption = value.AsText();
        s.Tell({.what = What::Caption, .text = s.caption});
        return;
      case kPropPixels:
        // Changes only how later geometry numbers are read and answered; nothing moves.
        s.pixels = number != 0;
        return;
      case kPropMaximize:
      case kPropIconize:
        (property == kPropMaximize ? s.maximized : s.minimized) = number != 0;
        // Any nonzero number counts as 1, so setting 5 reads back as 1. The other of the two flags
        // is left as it was.
        s.Tell({.what = property == kPropMaximize ? What::Maximize : What::Iconize,
                .number = number != 0 ? 1 : 0});
        return;
      case kPropAlert:
        SetAlert(s, s.window_alerts, index, number);
        return;
      default:
        s.kept_properties[property] = value;
        return;
    }
  }
  switch (property) {
    case kPropText:
      if (HoldsContent(*c)) {
        std::string text = value.AsText();
        // Only a text box has several lines, so only its text goes through ScreenLines; an entry's
        // text is passed as it is.
        s.SetScreen(*c, c->Kind() == ControlKind::TextBox ? ScreenLines(text) : text);
      } else {
        c->caption = value.AsText();
        s.Tell({.what = What::Caption, .control = control, .text = c->caption});
      }
      return;
    case kPropScreenText:
      // Reaches the shown text of a control with a variable too, where kPropText would set the
      // caption.
      s.SetScreen(*c, value.AsText());
      return;
    case kPropHide:
      c->hidden = number != 0;
      // Whether a control shows depends on its parents as well, so hiding one can change others;
      // visibility is applied for the window instead of being told for this control alone.
      s.ApplyVisibility();
      return;
    case kPropReadOnly:
      c->read_only = number != 0;
      s.Tell({.what = What::ReadOnly, .control = control, .number = c->read_only ? 1 : 0});
      return;
    case kPropDisable:
      c->disabled = number != 0;
      s.Tell({.what = What::Disable, .control = control, .number = c->disabled ? 1 : 0});
      return;
    case kPropSelected:
      // The two-argument Select of Window, not the one of WindowState; `choice` is not written
      // here.
      Select(control, number);
      return;
    case kPropTip:
      c->tip = value.AsText();
      s.Tell({.what = What::Tip, .control = control, .text = c->tip});
      return;
    case kPropIcon:
      c->icon = value.AsText();
      // The display gets the file that was found, while `icon` keeps the name as set, so it reads
      // back unchanged.
      s.Tell({.what = What::Icon, .control = control, .text = FindIconFile(c->icon)});
      return;
    case kPropProgress:
      // 130 becomes 100 and -5 becomes 0; the limited number is also what is read back.
      c->progress = std::clamp(number, 0, 100);
      s.Tell({.what = What::Progress, .control = control, .number = c->progress});
      return;
    case kPropAlert:
      SetAlert(s, c->alerts, index, number);
      return;
    case kPropHotKey:
      c->hot_key = number;
      s.TellKeys();
      return;
    case kPropMaxLength:
      // A negative number becomes 0, which means no limit.
      c->max_length = std::max(number, 0);
      return;
    default:
      c->kept_properties[property] = value;
      return;
  }
}

}  // namespace runtime
