// Entry pictures: how a control shows a value ("s255", "n10.2"; a leading "@" is optional) and
// reads it back. The formatting engine installs the full service; until it does, a minimal one
// serves: "n" pictures show a number with the picture's decimals (and no grouping) and read back
// the leading number of a text; every other picture shows and reads text as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/any_value.h"

namespace runtime {

struct PictureService {
  std::string (*format)(const AnyValue& value, std::string_view picture) = nullptr;
  AnyValue (*deformat)(std::string_view text, std::string_view picture) = nullptr;
};

// Any thread. Both members null: back to the minimal service.
void SetPictureService(const PictureService& service);

std::string FormatPicture(const AnyValue& value, std::string_view picture);
AnyValue DeformatPicture(std::string_view text, std::string_view picture);

}  // namespace runtime
