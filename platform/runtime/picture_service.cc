/*
 * Formats and reads back values through a pair of replaceable functions, with a minimal version
 * standing in for each that is null. Each call copies the pair under the mutex and then works from
 * its copy.
 */
#include "platform/runtime/picture_service.h"

#include <charconv>
#include <mutex>

namespace runtime {
namespace {

std::mutex service_mutex;
PictureService installed;  // guarded by service_mutex

std::string_view Body(std::string_view picture) {
  // At most one "@" is removed, so "@n10.2" and "n10.2" are read alike.
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return picture;
}

bool IsNumberPicture(std::string_view picture) {
  std::string_view body = Body(picture);
  return !body.empty() && (body.front() == 'n' || body.front() == 'N');
}

// The decimals of "n10.2" (2); 0 when the picture has none.
int Decimals(std::string_view picture) {
  std::string_view body = Body(picture);
  size_t dot = body.find('.');
  if (dot == std::string_view::npos) return 0;
  int decimals = 0;
  // Stops at the first character that is not a digit, and leaves 0 when nothing readable follows
  // the dot.
  std::from_chars(body.data() + dot + 1, body.data() + body.size(), decimals);
  return decimals;
}

std::string MinimalFormat(const AnyValue& value, std::string_view picture) {
  if (!IsNumberPicture(picture)) return value.AsText();
  char buffer[400];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value.AsReal(), std::chars_format::fixed,
                           Decimals(picture))
                 .ptr;
  return std::string(buffer, end);
}

AnyValue MinimalDeformat(std::string_view text, std::string_view picture) {
  if (!IsNumberPicture(picture)) return AnyValue(text);
  // AnyValue does the reading; the result holds a number rather than the text.
  return AnyValue(AnyValue(text).AsReal());
}

PictureService Current() {
  std::scoped_lock lock(service_mutex);
  // Returning a copy lets the service run without the lock, so it may itself call
  // SetPictureService.
  return installed;
}

}  // namespace

void SetPictureService(const PictureService& service) {
  std::scoped_lock lock(service_mutex);
  // Both pointers change under one lock, so no call sees a mix of two services.
  installed = service;
}

std::string FormatPicture(const AnyValue& value, std::string_view picture) {
  PictureService service = Current();
  return service.format != nullptr ? service.format(value, picture) : MinimalFormat(value, picture);
}

AnyValue DeformatPicture(std::string_view text, std::string_view picture) {
  PictureService service = Current();
  return service.deformat != nullptr ? service.deformat(text, picture)
                                     : MinimalDeformat(text, picture);
}

}  // namespace runtime
