// The pictures that parsing makes of picture texts, kept per thread for the last few texts.
// Parsing a text into a fresh StringPicture depends on the text alone (its first 255
// characters), so a kept picture equals a newly parsed one. A reference stays valid only until
// the next call on the same thread: copy the picture, or what is read of it, before calling
// anything that may parse. Any thread.
#pragma once

#include <string_view>

#include "text/picture/string_picture.h"

namespace picture_detail {

// What ParsePicture(text) leaves in a fresh StringPicture.
const StringPicture& ParsedPicture(std::string_view text);
// What ParseTimePicture(text) leaves in a fresh StringPicture.
const StringPicture& ParsedTimePicture(std::string_view text);

}  // namespace picture_detail
