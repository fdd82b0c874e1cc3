// Byte-order marks: reading the encoding from one, removing it, adding one.
#include "text/corvex.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";

}  // namespace

// Without a mark, the current encoding is kept and returned.
int Corvex::SetEncodingFromBom(int pRemoveBom) {
  std::string_view value = UsedBytes();
  size_t mark = 0;
  if (value.starts_with(kUtf8Mark)) {
    Encoding = kUtf8;
    mark = kUtf8Mark.size();
  } else if (value.starts_with(kBigEndianMark) || value.starts_with(kLittleEndianMark)) {
    Encoding = kUtf16;
    // Endian changes only for UTF-16 marks; a UTF-8 mark leaves it alone.
    Endian = value.starts_with(kBigEndianMark) ? 1 : 0;
    mark = 2;
  }
  if (mark > 0 && pRemoveBom != 0) {
    int rest = _DataEnd - static_cast<int>(mark);
    // The text moves over the mark before the length shrinks: EF BB BF 41 42 has rest 2 and ends
    // as 41 42.
    ZqMemCpyLeft(Value.Address, Value.Address + mark, rest);
    SetLength(rest);
  }
  return Encoding;
}

void Corvex::AddBom(int pEncoding) {
  if (pEncoding == -1) pEncoding = Encoding;
  std::string_view mark = pEncoding == kUtf8    ? kUtf8Mark
                          : pEncoding != kUtf16 ? std::string_view{}
                          : Endian == 1         ? kBigEndianMark
                                                : kLittleEndianMark;
  // The test keeps a second call from adding a second mark. ANSI has an empty mark, so nothing is
  // added.
  if (!mark.empty() && !UsedBytes().starts_with(mark)) Prepend(mark);
}
