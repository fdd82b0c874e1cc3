// The runtime's regular-expression service over PCRE2 (Perl syntax, 8-bit). Patterns match
// bytes; texts may hold zero bytes. Compile a pattern once and search many texts with it.
#pragma once

#include <string_view>

namespace runtime {

// 1-based positions of a match in the searched text: start 0 means no match; an empty match
// has end == start - 1.
struct RegexMatch {
  int start = 0;
  int end = 0;
};

class Regex {
 public:
  Regex(std::string_view pattern, bool noCase);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // False when the pattern does not compile; such a pattern matches nothing.
  bool Valid() const { return code_ != nullptr; }
  // The leftmost match in `text`.
  RegexMatch Find(std::string_view text);

 private:
  void* code_ = nullptr;
  void* matchData_ = nullptr;
};

// The 1-based position where the first match of `pattern` in `text` begins, or 0.
int StrPos(std::string_view text, std::string_view pattern, bool noCase);

}  // namespace runtime
