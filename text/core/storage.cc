// Holding the value: allocation, the growth policy, setting, shortening and freeing.
#include <climits>
#include <cstring>
#include <string>

#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"

namespace {

constexpr int kMiB = 1048576;

// Allocates `size` bytes, or exactly `exact` when the larger size cannot be had. The new bytes
// of a reallocated buffer past `keep` are spaces. Answers nullptr (old buffer intact) on failure.
char* Obtain(char* old, int& size, int exact, int keep) {
  void* fresh = old != nullptr ? CorvexRealloc(old, static_cast<size_t>(size))
                               : CorvexMalloc(static_cast<size_t>(size));
  // The spare room is optional: if 16384 bytes for a needed 2000 are refused, 2000 are tried
  // before giving up. size then tells the caller what it really got.
  if (fresh == nullptr && size > exact) {
    size = exact;
    fresh = old != nullptr ? CorvexRealloc(old, static_cast<size_t>(size))
                           : CorvexMalloc(static_cast<size_t>(size));
  }
  if (fresh == nullptr) return nullptr;
  char* bytes = static_cast<char*>(fresh);
  // The allocator leaves new bytes undefined; a keep of 0 blanks the whole block.
  if (size > keep) std::memset(bytes + keep, ' ', static_cast<size_t>(size - keep));
  return bytes;
}

}  // namespace

void ZqMemCpyLeft(void* destination, const void* source, std::int32_t count) {
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count));
}

void ZqMemCpyRight(void* destination, const void* source, std::int32_t count) {
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count));
}

Corvex::~Corvex() {
  // Force makes Free give the memory back and end streaming after a last flush. Without it a
  // buffered value would only be emptied and its block would leak.
  Free(0, 1);
  if (Lines) {
    FreeLines();
    Lines.reset();
  }
}

// ValuePtr mirrors Value, so both change together here. A null address always gets size 0, which
// keeps capacity tests right.
void Corvex::SetBuffer(char* address, int size) {
  Value = {address, address != nullptr ? size : 0};
  ValuePtr = Value;
}

void Corvex::ReleaseBuffer() {
  CorvexFree(Value.Address);
  SetBuffer(nullptr, 0);
}

void Corvex::BlankRange(int from, int to) {
  if (to > from) std::memset(Value.Address + from, ' ', static_cast<size_t>(to - from));
}

Corvex::StableText::StableText(const Corvex& self, std::string_view text) : view_(text) {
  // Only a text inside the buffer costs a copy. Otherwise the view stays on the caller's memory,
  // which must outlive this object.
  if (self.InOwnBuffer(text)) {
    copy_.assign(text);
    view_ = copy_;
  }
}

bool Corvex::InOwnBuffer(std::string_view text) const {
  if (text.data() == nullptr || Value.Address == nullptr) return false;
  // Compared as integers, because the order of pointers into different blocks is not specified.
  // The range covers the whole capacity, spare bytes behind _DataEnd included.
  auto begin = reinterpret_cast<std::uintptr_t>(Value.Address);
  auto at = reinterpret_cast<std::uintptr_t>(text.data());
  return at >= begin && at < begin + static_cast<std::uintptr_t>(Value.Size);
}

void Corvex::Start(int pForce) {
  if (StreamFileName) {
    // Written out before the name is dropped, as Free below no longer sees a stream.
    Flush();
    StreamFileName.reset();
  }
  Free(1, pForce);
  Base64 = Base64NoWrap = Base64UrlSafe = CleanBuffer = Gzipped = LogErrors = 0;
  Encoding = Endian = _First = 0;
  Bytes = WinErrorCode = CodePage = 0;
  // Set after Free, which still needs the old setting to choose between keeping and releasing the
  // memory.
  UseBuffer = 1;
  LastError.assign(1, ' ');
}

int Corvex::_GetNextBufferSize(int pLen) {
  // An object's first allocation is exact and later ones are rounded up: a first value of 30 bytes
  // takes 30, and growing it to 60 takes 255.
  if (Value.Address == nullptr && _First == 0) {
    _First = 1;
    return pLen;
  }
  if (pLen >= 0 && pLen <= 50) return 50;
  if (pLen > 50 && pLen <= 255) return 255;
  if (pLen > 255 && pLen <= 511) return 511;
  if (pLen > 511 && pLen <= 1024) return 1024;
  if (pLen > 1024 && pLen <= 16384) return 16384;
  // Doubles up to 1 MiB and adds 1 MiB above that: 20,000 becomes 40,000 and 3,000,000 becomes
  // 4,048,576. The 64-bit sum can pass INT_MAX without overflow before it is capped.
  long long next = (pLen > 16384 && pLen <= kMiB) ? 2LL * pLen : static_cast<long long>(pLen) + kMiB;
  return next > INT_MAX ? INT_MAX : static_cast<int>(next);
}

// The old buffer is kept until the new one exists, so a failed allocation loses nothing.
void Corvex::_Malloc(int newLength, int pForce, int pSilent) {
  if (newLength < 1) {
    Free(0, pForce);
    return;
  }
  CorvexBuffer old = Value;
  SetBuffer(nullptr, 0);  // the policy sees the buffer as released, as the setters do
  int size = (UseBuffer == 1 && pForce == 0) ? _GetNextBufferSize(newLength) : newLength;
  SetBuffer(old.Address, old.Size);
  // A new block is taken instead of a reallocation because the old contents are not carried over;
  // on success the value is newLength spaces, to be filled by the caller.
  char* fresh = Obtain(nullptr, size, newLength, 0);
  if (fresh == nullptr) {
    std::string message = corvex_detail::NoMemoryText(static_cast<size_t>(newLength));
    ErrorTrap("_Malloc", message, 1);
    // pSilent holds back only this second report; ErrorTrap has run either way.
    if (pSilent == 0) ReportOutOfMemory(message);
    return;
  }
  ReleaseBuffer();
  SetBuffer(fresh, size);
  _DataEnd = newLength;
}

void Corvex::Regrow(int newLength, int pForce) {
  CorvexBuffer old = Value;
  SetBuffer(nullptr, 0);
  int size = (UseBuffer == 1 && pForce == 0) ? _GetNextBufferSize(newLength) : newLength;
  // When shrinking, only what still fits survives: 80 bytes held and 50 wanted keep 50.
  int keep = _DataEnd < newLength ? _DataEnd : newLength;
  char* grown = Obtain(old.Address, size, newLength, keep);
  if (grown == nullptr) {
    // A failed realloc leaves the old block alone, so putting it back restores the value with its
    // _DataEnd unchanged.
    SetBuffer(old.Address, old.Size);
    corvex_detail::ReportNoMemory(*this, "_Malloc", static_cast<size_t>(newLength));
    return;
  }
  SetBuffer(grown, size);
  _DataEnd = newLength;
}

void Corvex::SetLength(int newLength, int pForce) {
  if (newLength < 1) {
    Free(0, pForce);
    return;
  }
  int oldLength = _DataEnd;
  // A buffered value fits whenever the capacity covers it, but a force of 1 demands the exact size
  // and can so shrink the block. An unbuffered value needs an exact match in any case.
  bool fits = UseBuffer == 1 ? (pForce == 1 ? newLength == Value.Size : newLength <= Value.Size)
                             : newLength == Value.Size;
  if (!fits) {
    Regrow(newLength, pForce);
    return;
  }
  // With CleanBuffer 1, bytes are blanked as they are given up; with 0 the blanking waits until
  // the length grows over them again.
  if (newLength < oldLength) {
    if (CleanBuffer == 1) BlankRange(newLength, oldLength);
  } else if (CleanBuffer == 0) {
    BlankRange(oldLength, newLength);
  }
  _DataEnd = newLength;
}

int Corvex::AdjustLength(int pLen) {
  long long wanted = static_cast<long long>(_DataEnd) + pLen;
  // The sum is capped at INT_MAX, and one below 1 frees the value. The length returned shows
  // whether a growth succeeded.
  SetLength(wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted), 0);
  return _DataEnd;
}

void Corvex::ReserveCapacity(int pSize) {
  if (Value.Size >= pSize) return;
  int oldLength = _DataEnd;
  // Growing with force makes the capacity exactly pSize; in a buffered value the second call then
  // takes back the length and leaves the capacity.
  SetLength(pSize, 1);
  SetLength(oldLength, 0);
}

void Corvex::ReleaseSpareCapacity() {
  if (Value.Size <= _DataEnd) return;
  if (_DataEnd == 0) {
    Free(0, 1);
  } else {
    SetLength(_DataEnd, 1);
  }
}

int Corvex::Capacity() { return Value.Size; }
int Corvex::GetBufferLength() { return Value.Size; }
int Corvex::SpareCapacity() { return Value.Size - _DataEnd; }
int Corvex::Len() { return _DataEnd; }
int Corvex::LengthA() { return _DataEnd; }

// The report names the sizes only: the value's bytes may be private and stay out of the trace.
int Corvex::Length() {
  if (UseBuffer == 0 && Value.Size != _DataEnd) {
    ErrorTrap("Length", "ZQ: Length of self.Value (" + std::to_string(Value.Size) + ") [Len = " +
                            std::to_string(Value.Size) + "] <> self._DataEnd (" +
                            std::to_string(_DataEnd) + ")",
              1);
  }
  return _DataEnd;
}

void Corvex::Free(int pLines, int pForce) {
  if (pLines != 0 && Lines) FreeLines();
  if (StreamFileName) {
    Flush();
    // Nothing is left to reset: a successful Flush has set _DataEnd to 0, and a failed one keeps
    // its bytes for the next try.
    if (pForce == 0) return;  // streaming goes on
    StreamFileName.reset();
  }
  // A buffered value keeps its block for reuse and gives up only its length.
  if (UseBuffer == 1 && pForce == 0) {
    if (CleanBuffer == 1) BlankRange(0, _DataEnd);
  } else {
    ReleaseBuffer();
  }
  _DataEnd = 0;
}

void Corvex::SetValue(std::string_view newValue, int pClip) {
  int count = newValue.data() == nullptr ? 0
              : pClip != 0               ? ClipLen(newValue)
                                         : static_cast<int>(newValue.size());
  SetValueByAddress(newValue.data(), count);
}

char* Corvex::ReadyForValue(int count) {
  int oldLength = _DataEnd;
  if (UseBuffer == 1 ? count > Value.Size : count != Value.Size) {
    _Malloc(count, 0, 1);
    // _Malloc returns nothing, so success is read from its effects on capacity and length.
    if (Value.Size < count || _DataEnd != count) return nullptr;  // reported; old value kept
    // The new block is all spaces, so no old bytes are left to blank.
    oldLength = 0;
  }
  if (CleanBuffer == 1 && oldLength > count) BlankRange(count, oldLength);
  _DataEnd = count;
  return Value.Address;
}

void Corvex::SetValueByAddress(const void* newValueAddress, int pLength) {
  // New bytes count as not Base64; the overload taking a Corvex copies the flags afterwards for
  // that reason.
  Base64 = 0;
  if (pLength <= 0 || newValueAddress == nullptr) {
    Free();
    return;
  }
  // The source may lie inside this value, whose block can be released or overwritten before the
  // copy.
  StableText text(*this, std::string_view(static_cast<const char*>(newValueAddress),
                                          static_cast<size_t>(pLength)));
  if (StreamFileName) {
    StreamSetValue(text.view());
    return;
  }
  char* destination = ReadyForValue(pLength);
  if (destination != nullptr) ZqMemCpyLeft(destination, text.view().data(), pLength);
}

void Corvex::SetValue(const Corvex& newValue, int pOptions) {
  // Setting a value to itself changes nothing, though a stream still writes its buffered bytes and
  // keeps them.
  if (&newValue == this) {
    if (StreamFileName) FlushAndKeep();
    return;
  }
  if (newValue._DataEnd > 0) {
    SetValueByAddress(newValue.Value.Address, newValue._DataEnd);
  } else {
    Free();
  }
  Gzipped = newValue.Gzipped;
  Base64 = newValue.Base64;
  Encoding = newValue.Encoding;
  Endian = newValue.Endian;
  CodePage = newValue.CodePage;
  if ((pOptions & 4) != 0 && newValue.Lines) {
    FreeLines();
    CopyLinesFrom(newValue, 1);
  }
}

void Corvex::Assign(std::string_view newValue) { SetValue(newValue, 0); }

void Corvex::SetValueByCStringAddress(const void* pAddress, int pEncoding) {
  if (pAddress == nullptr) {
    Free();
    return;
  }
  if (pEncoding != -1) Encoding = static_cast<std::uint8_t>(pEncoding);
  const char* start = static_cast<const char*>(pAddress);
  // The end is one whole zero unit: the UTF-16 bytes 41 00 00 00 give a length of 2, as the single
  // 00 in the first unit does not count. The memory must hold such a unit, or the scan runs past
  // its end.
  size_t unit = Encoding == kUtf16 ? 2 : Encoding == kUtf32 ? 4 : 1;
  size_t distance = 0;
  for (;;) {
    bool zero = true;
    for (size_t i = 0; i < unit; ++i) zero = zero && start[distance + i] == '\0';
    if (zero) break;
    distance += unit;
  }
  SetValueByAddress(start, static_cast<int>(distance));
}

void Corvex::SetValueFromLine(int pLineNumber) {
  if (!Lines || pLineNumber < 1 || pLineNumber > Lines->Records()) {
    Free();
    return;
  }
  const CorvexLine& line = Lines->At(pLineNumber);
  // A line marked Empty that holds one blank stands for no text, so it clears the value too.
  bool empty = !line.Line || line.Line->empty() || (line.Empty == 1 && *line.Line == " ");
  if (empty) {
    Free();
  } else {
    SetValue(*line.Line);
  }
}

void Corvex::_StealValue(char* buffer, int length, int pReset) {
  // Going on with its own buffer would release the block and then point to it again.
  if (buffer != nullptr && buffer == Value.Address) return;
  if (pReset != 0) {
    Start(1);
  } else {
    ReleaseBuffer();
  }
  SetBuffer(buffer, length);
  _DataEnd = buffer != nullptr ? length : 0;
}

void Corvex::_StealValue(Corvex& otherValue) {
  if (&otherValue == this) return;
  ReleaseBuffer();
  SetBuffer(otherValue.Value.Address, otherValue.Value.Size);
  _DataEnd = otherValue._DataEnd;
  // The other value must let go of the block, or both destructors would free it.
  otherValue.SetBuffer(nullptr, 0);
  otherValue._DataEnd = 0;
  // Without buffering, capacity has to match length, so spare room taken over is cut off.
  if (UseBuffer == 0 && Value.Size > _DataEnd) SetLength(_DataEnd, 0);
  Gzipped = otherValue.Gzipped;
  Base64 = otherValue.Base64;
  Encoding = otherValue.Encoding;
  Endian = otherValue.Endian;
  CodePage = otherValue.CodePage;
}

void Corvex::_SetValuePointer(char* pPtr, int pSize, int pDataEnd, int pDispose) {
  if (StreamFileName) {
    StreamSetValuePointer(pPtr, pSize);
    return;
  }
  // The data end may not pass the buffer: a size of 10 with an end of 12 gives 10. An unbuffered
  // value instead takes the data end as its size.
  if (pDataEnd > pSize) {
    pDataEnd = pSize;
  } else if (UseBuffer == 0) {
    pSize = pDataEnd;
  }
  if (pDispose != 0) {
    if (pPtr == Value.Address) SetBuffer(nullptr, 0);  // adopting our own buffer: keep it
    Free(1, 1);
  }
  SetBuffer(pPtr, pSize);
  _DataEnd = pPtr != nullptr ? pDataEnd : 0;
}

void Corvex::Swap(Corvex&) {}
