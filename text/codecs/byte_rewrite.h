// Rewriting a value in one sizing pass and one writing pass, for codecs where some bytes become
// other texts. Bytes outside the `special` set are copied as they are, in runs; at a special
// byte the escaper looks at `at` and answers a Substitute, where consumed 0 keeps the byte. A
// result that never runs ahead of the input is written in place, any other into one new buffer of
// the exact size; an escaper therefore looks only at `at` and the bytes after it. The value's tags
// stay.
#pragma once

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"

namespace corvex_detail {

struct Substitute {
  std::size_t consumed = 0;
  std::string_view text;
};

// A set of byte values.
struct ByteSet {
  bool has[256] = {};

  ByteSet& Add(unsigned char c) {
    has[c] = true;
    return *this;
  }
  ByteSet& Add(std::string_view bytes) {
    for (char c : bytes) has[static_cast<unsigned char>(c)] = true;
    return *this;
  }
  ByteSet& AddRange(int from, int to) {
    for (int c = from; c <= to; ++c) has[c] = true;
    return *this;
  }
};

// The first special byte at or after `at`, or the end.
inline std::size_t NextSpecial(std::string_view in, std::size_t at, const ByteSet& special) {
  while (at < in.size() && !special.has[static_cast<unsigned char>(in[at])]) ++at;
  return at;
}

template <typename Escaper>
void RewriteValue(Corvex& s, std::string_view method, const ByteSet& special, Escaper escape) {
  const std::string_view in = s.UsedBytes();
  std::size_t total = 0;
  bool changed = false;
  bool inPlace = true;
  for (std::size_t at = 0; at < in.size();) {
    std::size_t next = NextSpecial(in, at, special);
    total += next - at;
    at = next;
    if (at == in.size()) break;
    Substitute step = escape(in, at);
    if (step.consumed == 0) {
      ++total;
      ++at;
      continue;
    }
    changed = true;
    total += step.text.size();
    at += step.consumed;
    if (total > at) inPlace = false;
  }
  if (!changed) return;

  auto write = [&](char* out) {
    std::size_t w = 0;
    for (std::size_t at = 0; at < in.size();) {
      std::size_t next = NextSpecial(in, at, special);
      if (next > at) std::memmove(out + w, in.data() + at, next - at);
      w += next - at;
      at = next;
      if (at == in.size()) break;
      Substitute step = escape(in, at);
      if (step.consumed == 0) {
        out[w++] = in[at++];
        continue;
      }
      if (!step.text.empty()) std::memmove(out + w, step.text.data(), step.text.size());
      w += step.text.size();
      at += step.consumed;
    }
  };
  if (inPlace) {
    write(s.Value.Address);
    s.SetLength(static_cast<int>(total));
    return;
  }
  char* out = total > INT_MAX ? nullptr : static_cast<char*>(CorvexMalloc(total));
  if (out == nullptr) {
    ReportNoMemory(s, method, total);
    return;
  }
  write(out);
  s._StealValue(out, static_cast<int>(total), 0);
}

}  // namespace corvex_detail
