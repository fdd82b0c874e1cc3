#include "text/picture/parsed_pictures.h"

#include <array>
#include <string>

namespace picture_detail {
namespace {

// Parsing reads no further than this.
constexpr size_t kReadLength = 255;

// Picture texts are short: a plain loop beats a call to memcmp.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The last few texts parsed by one parser, replaced in turn.
template <int (StringPicture::*Parse)(std::string_view)>
class PictureCache {
 public:
  const StringPicture& Get(std::string_view text) {
    text = text.data() == nullptr ? std::string_view("") : text.substr(0, kReadLength);
    for (const Entry& entry : entries_)
      if (entry.used && SameText(entry.text, text)) return entry.picture;
    return Add(text);
  }

 private:
  // Out of the lookup, which stays small enough to be inlined.
  [[gnu::noinline]] const StringPicture& Add(std::string_view text) {
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    entry.used = false;       // until parsed: a failed allocation leaves no half entry
    entry.text.assign(text);  // first: `text` may lie in the picture replaced here
    entry.picture = StringPicture();
    (entry.picture.*Parse)(entry.text);
    entry.used = true;
    return entry.picture;
  }

  struct Entry {
    bool used = false;
    std::string text;
    StringPicture picture;
  };
  std::array<Entry, 4> entries_;
  size_t next_ = 0;
};

}  // namespace

const StringPicture& ParsedPicture(std::string_view text) {
  thread_local PictureCache<&StringPicture::ParsePicture> cache;
  return cache.Get(text);
}

const StringPicture& ParsedTimePicture(std::string_view text) {
  thread_local PictureCache<&StringPicture::ParseTimePicture> cache;
  return cache.Get(text);
}

}  // namespace picture_detail
