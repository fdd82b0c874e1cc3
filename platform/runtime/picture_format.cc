/*
 * Picks a layout by the letter after "@" and hands it the value as a number; without a layout the
 * value becomes plain text. Pictures gives access to the same work through an object that can be
 * replaced, whose default methods forward to the functions here.
 */
#include "platform/runtime/picture_format.h"

#include <atomic>

#include "platform/runtime/case.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_layouts.h"

namespace runtime {
namespace {

using Layout = std::string (*)(double, std::string_view);

// The layout of a picture, or nullptr when the runtime writes none for it.
Layout LayoutOf(std::string_view picture) {
  if (picture.size() < 2 || picture[0] != '@') return nullptr;
  switch (Upper(picture[1])) {
    case 'N':
      return picture_layouts::FormatNumber;
    case 'E':
      return picture_layouts::FormatScientific;
    case 'D':
      return picture_layouts::FormatDate;
    case 'T':
      return picture_layouts::FormatTime;
    default:
      return nullptr;
  }
}

PictureServices own_services;
// Not owned here; nullptr stands for own_services.
std::atomic<PictureServices*> installed{nullptr};

}  // namespace

std::string FormatPicture(double value, std::string_view picture) {
  Layout layout = LayoutOf(picture);
  return layout != nullptr ? layout(value, picture) : NumberToText(value);
}

std::string FormatPicture(std::string_view value, std::string_view picture) {
  Layout layout = LayoutOf(picture);
  // The layouts take only numbers, so a text without a leading number is laid out as 0.
  return layout != nullptr ? layout(TextToNumber(value), picture) : std::string(value);
}

std::string DeformatPicture(std::string_view text, std::string_view picture) {
  // Only scientific pictures are read back; text from the others is returned unchanged.
  if (picture.size() >= 2 && picture[0] == '@' && Upper(picture[1]) == 'E')
    return picture_layouts::DeformatScientific(text, picture);
  return std::string(text);
}

std::string PictureServices::Format(double value, std::string_view picture) {
  return FormatPicture(value, picture);
}

std::string PictureServices::Format(std::string_view value, std::string_view picture) {
  return FormatPicture(value, picture);
}

std::string PictureServices::Deformat(std::string_view text, std::string_view picture) {
  return DeformatPicture(text, picture);
}

PictureServices& Pictures() {
  // Pairs with the exchange in InstallPictures, so a thread that sees a new pointer also sees the
  // object as it was set up before installing.
  PictureServices* services = installed.load(std::memory_order_acquire);
  return services != nullptr ? *services : own_services;
}

PictureServices* InstallPictures(PictureServices* services) {
  PictureServices* previous = installed.exchange(services, std::memory_order_acq_rel);
  // The answer is never null, so it can be passed back to restore the earlier services.
  return previous != nullptr ? previous : &own_services;
}

}  // namespace runtime
