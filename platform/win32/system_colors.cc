#include "platform/win32/system_colors.h"

#include <array>
#include <cstddef>

namespace {

constexpr DWORD Rgb(int red, int green, int blue) {
  return static_cast<DWORD>(red | green << 8 | blue << 16);
}

constexpr DWORD kFace = Rgb(212, 208, 200);
constexpr DWORD kSelection = Rgb(10, 36, 106);
constexpr DWORD kGray = Rgb(128, 128, 128);
constexpr DWORD kBlack = Rgb(0, 0, 0);
constexpr DWORD kWhite = Rgb(255, 255, 255);

// By index: scroll bar, desktop, active caption, inactive caption, menu, window, window frame,
// menu text, window text, caption text, active border, inactive border, application workspace,
// highlight, highlight text, button face, button shadow, gray text, button text, inactive caption
// text, button highlight, 3D dark shadow, 3D light, tooltip text, tooltip back, (none), hot
// light, active caption gradient, inactive caption gradient, menu highlight, menu bar.
constexpr std::array<DWORD, COLOR_MENUBAR + 1> kClassic = {
    kFace,  Rgb(58, 110, 165), kSelection, kGray,  kFace,  kWhite, kBlack, kBlack,
    kBlack, kWhite,            kFace,      kFace,  kGray,  kSelection, kWhite, kFace,
    kGray,  kGray,             kBlack,     kFace,  kWhite, Rgb(64, 64, 64), kFace, kBlack,
    Rgb(255, 255, 225), 0,     Rgb(0, 0, 128), Rgb(166, 202, 240), Rgb(192, 192, 192),
    kSelection, kFace};

}  // namespace

DWORD GetSysColor(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return 0;
  return kClassic[static_cast<std::size_t>(index)];
}
