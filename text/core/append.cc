// Adding bytes behind or in front of the value.
#include <climits>
#include <cstring>
#include <string>

#include "platform/runtime/blob.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"
#include "text/support/text_range.h"

namespace {

constexpr char kBlobMissing[] =
    "The passed BLOB pointer was null or the BLOB did not contain any data.";

}  // namespace

// Lengths are 32-bit: a value that would pass 2 GiB is refused like a failed allocation.
bool Corvex::Grow(size_t count) {
  // Added in 64 bits: 2,147,483,000 bytes held and 1,000 more make 2,147,484,000, which is above
  // INT_MAX (2,147,483,647) and would overflow an int.
  long long wanted = static_cast<long long>(_DataEnd) + static_cast<long long>(count);
  // When there is room, _DataEnd stays as it was; the growing path below moves it to the new end.
  // Callers therefore note their write offset before the call.
  if (wanted <= Value.Size) return true;
  if (wanted > INT_MAX) {
    corvex_detail::ReportNoMemory(*this, "_Malloc", static_cast<size_t>(wanted));
    return false;
  }
  SetLength(static_cast<int>(wanted), 0);
  // A failed reallocation leaves _DataEnd at its old value, which is how the failure shows here.
  return _DataEnd == wanted;
}

void Corvex::AppendBytes(std::string_view bytes) {
  if (StreamFileName) {
    StreamAppend(bytes);
    return;
  }
  AppendToBuffer(bytes);
}

void Corvex::AppendToBuffer(std::string_view bytes) {
  if (bytes.empty()) return;
  int at = _DataEnd;
  // While the bytes fit, nothing is reallocated, so a source inside this value's own buffer stays
  // valid and memmove copes with any overlap.
  if (bytes.size() <= static_cast<size_t>(Value.Size - at)) {
    std::memmove(Value.Address + at, bytes.data(), bytes.size());
    _DataEnd = at + static_cast<int>(bytes.size());
    return;
  }
  // Growing can move the buffer, so a text that points into it has to be copied first.
  StableText text(*this, bytes);
  if (!Grow(bytes.size())) return;
  // _DataEnd is already right, because this path runs only when the bytes did not fit: with 8 of
  // 10 bytes used and 5 more to add, at is 8 and Grow has set _DataEnd to 13.
  std::memcpy(Value.Address + at, text.view().data(), bytes.size());
}

void Corvex::Append(std::string_view newValue) { AppendBytes(newValue); }

void Corvex::Append(std::string_view newValue, int pOptions, std::string_view pSep) {
  if (newValue.data() == nullptr) newValue = {};
  std::string_view text = (pOptions & 1) != 0 ? Clipped(newValue) : newValue;
  // Option 2 drops an empty text together with its separator; without it, the separator alone is
  // still added behind existing bytes.
  if ((pOptions & 2) != 0 && text.empty()) return;
  // The separator goes between two parts: "b" with "," makes "a" into "a,b", but an empty buffer
  // receives just "b".
  std::string_view sep = _DataEnd > 0 ? pSep : std::string_view{};
  if (text.empty() && sep.empty()) return;
  // Both copies must exist before Grow or a flush can move or overwrite the buffer the texts may
  // point into.
  StableText stableSep(*this, sep);
  StableText stableText(*this, text);
  if (StreamFileName) {
    StreamAppend(stableSep.view());
    StreamAppend(stableText.view());
    return;
  }
  int at = _DataEnd;
  // Room for both parts is asked for at once, so a failed allocation adds neither.
  if (!Grow(sep.size() + text.size())) return;
  if (!sep.empty()) std::memmove(Value.Address + at, stableSep.view().data(), sep.size());
  if (!text.empty()) {
    std::memmove(Value.Address + at + sep.size(), stableText.view().data(), text.size());
  }
  // Needed when Grow found enough room and left _DataEnd alone; after a reallocation it sets the
  // same number again.
  _DataEnd = at + static_cast<int>(sep.size() + text.size());
}

void Corvex::AppendA(std::string_view newValue, int pOptions, std::string_view pSep) {
  Append(newValue, pOptions, pSep);
}

void Corvex::Append(const Corvex& pStr) { AppendBytes(pStr.UsedBytes()); }

void Corvex::Append(const Corvex& pStr, std::string_view pSep) { Append(pStr, 0, pSep); }

void Corvex::Append(const Corvex& pStr, int pOptions, std::string_view pSep) {
  Append(pStr.UsedBytes(), pOptions, pSep);
  if ((pOptions & 4) != 0) CopyLinesFrom(pStr, Records() + 1);
}

void Corvex::Append(const runtime::Blob* pBlob) {
  if (pBlob == nullptr || pBlob->Size() <= 0) {
    ErrorTrap("Append", kBlobMissing, 0);
    return;
  }
  int at = _DataEnd;
  int count = pBlob->Size();
  if (StreamFileName) {
    // The stream takes its bytes from memory, so the BLOB is read into a temporary string first.
    std::string bytes(static_cast<size_t>(count), '\0');
    pBlob->Read(0, bytes.data(), count);
    StreamAppend(bytes);
    return;
  }
  if (!Grow(count)) return;
  pBlob->Read(0, Value.Address + at, count);
  _DataEnd = at + count;
}

void Corvex::Cat(std::string_view newValue) { AppendBytes(newValue); }

void Corvex::Cat(std::string_view newValue, int pLen) {
  // A negative pLen means the whole text, and one past the end adds what is there: 5 with "abc"
  // adds 3 bytes, 0 adds none.
  if (pLen >= 0 && static_cast<size_t>(pLen) < newValue.size()) newValue = newValue.substr(0, pLen);
  AppendBytes(newValue);
}

void Corvex::Cat(std::uint8_t newValue) {
  char byte = static_cast<char>(newValue);
  AppendBytes(std::string_view(&byte, 1));
}

void Corvex::Cat(const Corvex& pStr) { AppendBytes(pStr.UsedBytes()); }

void Corvex::Cat(const Corvex& pStr, int pLen) { Cat(pStr.UsedBytes(), pLen); }

void Corvex::CatAddr(const void* pAddr, int pLen) {
  if (pAddr == nullptr || pLen <= 0) return;
  AppendBytes(std::string_view(static_cast<const char*>(pAddr), static_cast<size_t>(pLen)));
}

void Corvex::AppendBinary(std::int32_t pValue, int pLength) {
  if (pLength <= 0) return;
  if (pLength > 4) pLength = 4;
  char image[4];
  auto bits = static_cast<std::uint32_t>(pValue);
  // Shifting puts the lowest byte first on any machine: 258 (0x0102) gives 02 01 00 00, of which a
  // pLength of 2 keeps 02 01.
  for (int i = 0; i < 4; ++i) image[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  AppendBytes(std::string_view(image, static_cast<size_t>(pLength)));
}

void Corvex::Prepend(std::string_view newValue, int pClip, std::string_view pSep) {
  if (newValue.data() == nullptr || newValue.empty()) return;
  // Any nonzero pClip clips, so 2 both clips and skips a text that clipping leaves empty.
  std::string_view text = pClip != 0 ? Clipped(newValue) : newValue;
  if ((pClip & 2) != 0 && text.empty()) return;
  std::string_view sep = _DataEnd > 0 ? pSep : std::string_view{};
  if (text.empty() && sep.empty()) return;
  StableText stableText(*this, text);
  StableText stableSep(*this, sep);
  if (StreamFileName) {
    StreamPrepend(stableText.view(), stableSep.view());
    return;
  }
  int total = _DataEnd + static_cast<int>(text.size() + sep.size());
  // An unbuffered value, or one without enough room, is put together in a separate string, so the
  // old bytes are gathered before SetValue replaces them.
  if (UseBuffer == 0 || Value.Size < total) {
    std::string joined;
    joined.reserve(static_cast<size_t>(total));
    joined.append(stableText.view()).append(stableSep.view()).append(UsedBytes());
    SetValue(joined);
    return;
  }
  int shift = total - _DataEnd;
  // The old bytes must move before the front is written, or the new text would overwrite them.
  // With "cd" held, "ab" and "," shift it by 3 and give "ab,cd".
  ZqMemCpyRight(Value.Address + shift, Value.Address, _DataEnd);
  if (!text.empty()) std::memcpy(Value.Address, stableText.view().data(), text.size());
  if (!sep.empty()) std::memcpy(Value.Address + text.size(), stableSep.view().data(), sep.size());
  _DataEnd = total;
}

void Corvex::Prepend(const Corvex& newValue) {
  if (newValue._DataEnd > 0) Prepend(newValue.UsedBytes());
}

void Corvex::Prepend(const Corvex& newValue, std::string_view pSep) {
  if (newValue._DataEnd > 0) Prepend(newValue.UsedBytes(), 0, pSep);
}

void Corvex::Prepend(const Corvex& newValue, int pOptions, std::string_view pSep) {
  if (newValue._DataEnd > 0) Prepend(newValue.UsedBytes(), (pOptions & 1) != 0 ? 1 : 0, pSep);
  if ((pOptions & 4) != 0) CopyLinesFrom(newValue, 1);
}
