// Compiles a pattern and keeps it with one match block, which Find overwrites on each search, so
// two threads must not search with one object at the same time.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/runtime/regex.h"

#include <pcre2.h>

namespace runtime {

namespace {

pcre2_code* Code(void* p) { return static_cast<pcre2_code*>(p); }
pcre2_match_data* Data(void* p) { return static_cast<pcre2_match_data*>(p); }

}  // namespace

Regex::Regex(std::string_view pattern, bool noCase) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto bytes = reinterpret_cast<PCRE2_SPTR>(pattern.data() != nullptr ? pattern.data() : "");
  code_ =
      pcre2_compile(bytes, pattern.size(), noCase ? PCRE2_CASELESS : 0, &error, &offset, nullptr);
  if (code_ == nullptr) return;
  matchData_ = pcre2_match_data_create_from_pattern(Code(code_), nullptr);
  // The two pointers are both set or both null, so Valid() and Find need to test code_ alone.
  if (matchData_ == nullptr) {
    pcre2_code_free(Code(code_));
    code_ = nullptr;
  }
}

Regex::~Regex() {
  pcre2_match_data_free(Data(matchData_));
  pcre2_code_free(Code(code_));
}

RegexMatch Regex::Find(std::string_view text) {
  if (code_ == nullptr) return {};
  auto bytes = reinterpret_cast<PCRE2_SPTR>(text.data() != nullptr ? text.data() : "");
  int rc = pcre2_match(Code(code_), bytes, text.size(), 0, 0, Data(matchData_), nullptr);
  if (rc < 0) return {};
  // Offsets are 0-based with an exclusive end: 3 and 5 become start 4, end 5, and an empty match
  // at 3 becomes start 4, end 3.
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(Data(matchData_));
  // \K in a lookahead can put the end before the start; such a match counts as empty.
  PCRE2_SIZE end = ovector[1] < ovector[0] ? ovector[0] : ovector[1];
  return {static_cast<int>(ovector[0]) + 1, static_cast<int>(end)};
}

int StrPos(std::string_view text, std::string_view pattern, bool noCase) {
  Regex regex(pattern, noCase);
  return regex.Find(text).start;
}

}  // namespace runtime
