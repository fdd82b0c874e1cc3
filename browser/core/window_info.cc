/*
 * Fills the window record that CEF copies for a browser. The constructor sets the title first,
 * because the plain Init copies it into a record for a separate window; the Init with two windows
 * then turns that record into a child over a hidden region.
 */
#include "browser/core/window_info.h"

#include "platform/win32/window_geometry.h"

namespace {

constexpr int kDefaultPlace = static_cast<int>(0x80000000u);
constexpr std::uint32_t kOwnWindowStyle = 0x16CF0000;  // visible, clipping, overlapped window
constexpr std::uint32_t kChildStyle = 0x56010000;      // child, visible, clipping, tab stop

}  // namespace

CEF_WindowClass::CEF_WindowClass() : WindowName(std::make_unique<CEF_StringClass>()) {
  WindowName->SetValue("Quorvane Glintra", Corvex::kAnsi, -1);
  Init(std::string_view("CEF_WindowClass"));
  add_ref();
}

void CEF_WindowClass::Init() {
  Window_T.style = kOwnWindowStyle;
  Window_T.parent_window = 0;
  Window_T.x = Window_T.y = Window_T.width = Window_T.height = kDefaultPlace;
  // This copies the string record, not its characters, so WindowName must stay alive and unchanged
  // until CEF has made its own copy.
  Window_T.window_name = *WindowName->GetReference();
  Window_T.runtime_style = CEF_RUNTIME_STYLE_EMBEDDED;
}

void CEF_WindowClass::Init(HWND region, HWND parent) {
  ShowWindow(region, SW_HIDE);
  RECT rect{};
  if (GetWindowRect(region, &rect)) {
    Window_T.width = rect.right - rect.left;
    Window_T.height = rect.bottom - rect.top;
    // GetWindowRect answers screen coordinates, but a child is placed from its parent's client
    // corner: with that corner at screen x 100, a region at 300 gets x 200.
    POINT corner{rect.left, rect.top};
    bool mapped = ScreenToClient(parent, &corner) != 0;
    Window_T.x = mapped ? corner.x : 0;
    Window_T.y = mapped ? corner.y : 0;
  } else {
    Window_T.width = Window_T.height = kDefaultPlace;
  }
  Window_T.style = kChildStyle;
  Window_T.parent_window = reinterpret_cast<cef_window_handle_t>(parent);
  Window_T.runtime_style = CEF_RUNTIME_STYLE_EMBEDDED;
}
