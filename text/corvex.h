// Corvex: the string class every part of Orvalt holds text and byte buffers in. One value: a
// byte buffer of some capacity whose first bytes are used. An object owns its buffer, its texts
// and its lines, and is used by one thread at a time. Positions are 1-based; 0 means none.
// Text parameters are byte strings taken at their full length; a null view is a null reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/any_value.h"
#include "platform/runtime/variables.h"
#include "text/corvex_lines.h"

namespace runtime {
class Blob;
}

// A reference to a byte buffer: its address and capacity.
struct CorvexBuffer {
  char* Address = nullptr;
  std::int32_t Size = 0;
};

// Overlap-safe copies inside buffers: Left is safe when the destination lies before the source,
// Right when it lies after it.
void ZqMemCpyLeft(void* destination, const void* source, std::int32_t count);
void ZqMemCpyRight(void* destination, const void* source, std::int32_t count);

class Corvex {
 public:
  // ---- fields (public: other classes read and set them directly) ----
  CorvexBuffer Value;
  std::unique_ptr<std::string> StreamFileName;  // set exactly while streaming
  std::unique_ptr<CorvexLines> Lines;           // created on first use
  std::int32_t _DataEnd = 0;                    // the length
  CorvexBuffer ValuePtr;                        // always equal to Value
  std::int32_t Bytes = 0;                       // bytes read by the last file load
  std::string LastError = " ";
  std::int32_t WinErrorCode = 0;
  std::int32_t CodePage = 0;
  std::int32_t EndOfLastLine = 0;
  std::uint8_t UseBuffer = 1;
  std::uint8_t CleanBuffer = 0;
  std::uint8_t LogErrors = 0;
  std::uint8_t Gzipped = 0;
  std::uint8_t Base64 = 0;
  std::uint8_t Base64NoWrap = 0;
  std::uint8_t Base64UrlSafe = 0;
  std::uint8_t Encoding = 0;  // 0 ANSI, 1 UTF-8, 2 UTF-16
  std::uint8_t Endian = 0;    // UTF-16 byte order: 0 little, 1 big
  std::uint8_t Eof = 0;
  std::uint8_t _First = 0;

  static constexpr std::uint8_t kAnsi = 0;
  static constexpr std::uint8_t kUtf8 = 1;
  static constexpr std::uint8_t kUtf16 = 2;
  static constexpr std::uint8_t kUtf32 = 4;

  Corvex() = default;
  explicit Corvex(std::string_view text) { SetValue(text); }
  Corvex(const Corvex&) = delete;
  Corvex& operator=(const Corvex&) = delete;
  virtual ~Corvex();

  // ---- storage and growth ----
  virtual void Start(int pForce = 0);
  virtual int _GetNextBufferSize(int pLen);
  virtual void _Malloc(int newLength, int pForce = 0, int pSilent = 1);
  virtual void SetLength(int newLength, int pForce = 0);
  virtual int AdjustLength(int pLen);
  virtual void ReserveCapacity(int pSize);
  virtual void ReleaseSpareCapacity();
  virtual int Capacity();
  virtual int GetBufferLength();
  virtual int SpareCapacity();
  virtual int Len();
  virtual int LengthA();
  virtual int Length();
  virtual void Free(int pLines = 0, int pForce = 0);

  virtual void SetValue(std::string_view newValue, int pClip = 0);
  virtual void SetValue(const Corvex& newValue, int pOptions = 0);
  virtual void Assign(std::string_view newValue);
  virtual void SetValueByAddress(const void* newValueAddress, int pLength);
  virtual void SetValueByCStringAddress(const void* pAddress, int pEncoding = -1);
  virtual void SetValueFromLine(int pLineNumber);
  // Takes over `buffer` (malloc'ed, `length` bytes) as the value without copying.
  virtual void _StealValue(char* buffer, int length, int pReset = 0);
  virtual void _StealValue(Corvex& otherValue);
  virtual void _SetValuePointer(char* pPtr, int pSize, int pDataEnd, int pDispose);
  virtual void Swap(Corvex& pOther);

  virtual std::string GetValue();
  virtual std::string GetValue(int maxLen);
  virtual std::string GetVal();
  virtual std::string_view GetValuePtr();
  virtual std::string_view GetValuePtr(int pStart);
  virtual std::string_view GetValuePtr(int pStart, int pEnd);
  // The used bytes; the view holds while the value is left unchanged.
  std::string_view UsedBytes() const {
    return std::string_view(Value.Address, static_cast<std::size_t>(_DataEnd));
  }
  virtual std::uintptr_t GetAddress();
  virtual int ClipLength();
  virtual int ClipLength(std::string_view pStr);
  // The text without its trailing spaces.
  static constexpr std::string_view Clipped(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
  }
  virtual int ClipLen();
  virtual int ClipLen(std::string_view pStr);
  // A malloc'ed copy without trailing spaces and two zero bytes; nullptr when empty. Free with
  // free().
  virtual char* ToCString();

  // ---- error trap and trace ----
  virtual void ErrorTrap(std::string_view methodName, std::string_view errorMessage,
                         std::uint8_t forceLog = 0);
  virtual void Trace(std::string_view errMsg = {});
  virtual std::string FormatMessage(int err);

  // ---- appending, prepending, comparing, BLOB copies ----
  // Options add up: 1 clip the new text's trailing spaces, 2 skip an empty text, 4 copy lines.
  virtual void Append(std::string_view newValue);
  virtual void Append(std::string_view newValue, int pOptions, std::string_view pSep = {});
  virtual void AppendA(std::string_view newValue, int pOptions, std::string_view pSep = {});
  virtual void Append(const Corvex& pStr);
  virtual void Append(const Corvex& pStr, std::string_view pSep);
  virtual void Append(const Corvex& pStr, int pOptions, std::string_view pSep);
  virtual void Append(const runtime::Blob* pBlob);
  virtual void Cat(std::string_view newValue);
  virtual void Cat(std::string_view newValue, int pLen);
  virtual void Cat(std::uint8_t newValue);
  virtual void Cat(const Corvex& pStr);
  virtual void Cat(const Corvex& pStr, int pLen);
  virtual void CatAddr(const void* pAddr, int pLen);
  virtual void AppendBinary(std::int32_t pValue, int pLength);
  virtual void Prepend(std::string_view newValue, int pClip = 0, std::string_view pSep = {});
  virtual void Prepend(const Corvex& newValue);
  virtual void Prepend(const Corvex& newValue, std::string_view pSep);
  virtual void Prepend(const Corvex& newValue, int pOptions, std::string_view pSep);
  // Options: 1 clip the text's trailing spaces, 4 compare as Unicode, 8 ignore ASCII case.
  virtual bool Equals(std::string_view pOtherValue, int pOptions = 0);
  virtual bool Equals(const Corvex& pOtherValue, int pOptions = 0);
  // Compares after bringing an ANSI (else a UTF-8) value to the other's encoding; exact bytes.
  virtual bool _EqualsUnicode(const Corvex& pOtherValue, int pOptions = 0);
  // The text, tagged ANSI (clipped with option 1), against this value.
  virtual bool _EqualsUnicode(std::string_view otherValue, int pOptions = 0);
  virtual bool FromBlob(const runtime::Blob* pBlob);
  virtual bool ToBlob(runtime::Blob* pBlob);

  // ---- streaming ----
  // While streaming, the value is a fixed-size write cache in front of the file StreamFileName:
  // an append that does not fit writes the buffered bytes to the end of the file first. Bytes
  // whose write failed stay buffered (the failure is reported) and go with the next flush.
  // pSize is in MiB (1 to 500, else 10). 0 streaming, 1 refused.
  virtual int Stream(std::string_view pFileName, int pSize = 10, int pAppendFlag = 0);
  // Stops streaming; the buffered bytes stay in the value, unwritten.
  virtual void NoStream();
  // Writes the buffered bytes (then pStr). 0 written or nothing to write, 1 failed or not streaming.
  virtual int Flush();
  virtual int Flush(std::string_view pStr);
  virtual int Flush(const Corvex& pStr);
  // Writes the buffered bytes and keeps them in the value. 0 or 1 as Flush.
  virtual int FlushAndKeep();

  // ---- search, patterns, replace, slices ----
  // Searches read the value (or p_Text) and never change it. Ranges clamp: a start below 1 is 1,
  // an end of 0 (below 1 where noted) or past the length is the length.
  virtual int Instring(std::string_view pSearchValue, int pStep = 1, int pStart = 1, int pEnd = 0,
                       int pNoCase = 0, int pWholeWord = 0);
  virtual int FindChars(std::string_view pSearchValue, int pStart = 1, int pEnd = 0);
  virtual int FindChars(std::string_view pSearchValue, int pStart, int pEnd,
                        std::string_view p_Text);
  // The search engine: the 1-based position of pSearchValue in the pLen bytes at pAddr, or 0.
  virtual int FindCharsAddr(std::string_view pSearchValue, const void* pAddr, int pLen);
  // The first occurrence of the first byte of pSearchValue.
  virtual int FindChar(std::string_view pSearchValue, int pStart = 1, int pEnd = 0);
  virtual int FindChar(std::string_view pSearchValue, int pStart, int pEnd,
                       std::string_view p_Text);
  virtual int FindByte(std::uint8_t pSearchValue, int pStart = 1, int pEnd = 0);
  virtual int FindByte(std::uint8_t pSearchValue, int pStart, int pEnd, std::string_view p_Text);
  virtual int CountByte(std::uint8_t pSearchValue, int pStart = 1, int pEnd = 0);
  // Occurrences do not overlap; a negative pOccurrence counts from the end.
  virtual int FindNth(std::string_view pSearchValue, int pOccurrence, int pStart = 1,
                      int pEnd = 0, int pNoCase = 0);
  virtual int FindLast(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                       int pNoCase = 0);
  virtual int Count(std::string_view pSearchValue, int pStep = 1, int pStart = 1, int pEnd = 0,
                    int pNoCase = 0, int pSoftClip = 1, int pOverlap = 1);
  virtual bool StartsWith(std::string_view pStr, int pCase = 1, int pClip = 1);
  virtual bool EndsWith(std::string_view pStr, int pCase = 1, int pClip = 1);
  // An empty pTestString means the value.
  virtual bool ContainsA(std::string_view pAlphabet, std::string_view pTestString = {},
                         int pClip = 1);
  virtual bool ContainsChar(std::string_view pChar);
  virtual bool ContainsChar(std::string_view pChar, std::string_view pTestString);
  virtual bool ContainsByte(std::uint8_t pByte);
  virtual bool ContainsByte(std::uint8_t pByte, std::string_view pTestString);
  // The 1-based position of the terminator of a text in memory (a zero byte, or for UTF-16 a
  // zero 16-bit unit at an even offset); pMaxLength when there is none.
  virtual int FindEndOfString(int pEncoding, const void* pStringAddress, int pMaxLength);
  virtual const char* _memichr(const void* pAddr, char pChar, int pLen);
  // The first occurrence starting from pAddr to pMaxStartAddr inclusive, or nullptr.
  virtual const char* _memichrs(std::string_view pSearchValue, const char* pAddr,
                                const char* pMaxStartAddr);
  virtual const char* _memchrs(std::string_view pSearchValue, const char* pAddr,
                               const char* pMaxStartAddr);

  // pMode 0: pRegex is a plain text; 2: a regular expression. Other modes find nothing.
  virtual int Match(std::string_view pRegex, int pStart = 1, int pEnd = 0, int pMode = 0,
                    int pNoCase = 0);
  // The range on entry, the first and last position of the match on return (both 0: none; an
  // empty match leaves pEnd one before pStart).
  virtual void FindMatchPosition(std::string_view pRegex, int& pStart, int& pEnd, int pMode = 0,
                                 int pNoCase = 0);
  virtual std::string FindMatch(std::string_view pRegex, int& pStart, int& pEnd, int pMode = 0,
                                int pNoCase = 0);
  // The position of the right bracket closing the first left bracket found from pStart.
  virtual int MatchBrackets(std::string_view pLeftBracket, std::string_view pRightBracket,
                            int pStart = 1);

  // Cutting at a delimiter. The range limits only where the delimiter is searched. The Set
  // forms answer 0 when the delimiter was found, 2 when not.
  virtual std::string Before(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                             int pNoCase = 0);
  virtual std::string BeforeLast(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                                 int pNoCase = 0);
  virtual std::string BeforeNth(std::string_view pSearchValue, int pOccurrence, int pStart = 1,
                                int pEnd = 0, int pNoCase = 0);
  virtual std::string After(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                            int pNoCase = 0);
  virtual std::string AfterLast(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                                int pNoCase = 0);
  virtual std::string AfterNth(std::string_view pSearchValue, int pOccurrence, int pStart = 1,
                               int pEnd = 0, int pNoCase = 0);
  virtual int SetBefore(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                        int pNoCase = 0, int pClearIfNotFound = 0);
  virtual int SetBeforeLast(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                            int pNoCase = 0, int pClearIfNotFound = 0);
  virtual int SetBeforeNth(std::string_view pSearchValue, int pOccurrence, int pStart = 1,
                           int pEnd = 0, int pNoCase = 0, int pClearIfNotFound = 0);
  virtual int SetAfter(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                       int pNoCase = 0, int pClearIfNotFound = 0);
  virtual int SetAfterLast(std::string_view pSearchValue, int pStart = 1, int pEnd = 0,
                           int pNoCase = 0, int pClearIfNotFound = 0);
  virtual int SetAfterNth(std::string_view pSearchValue, int pOccurrence, int pStart = 1,
                          int pEnd = 0, int pNoCase = 0, int pClearIfNotFound = 0);
  // pExclusive 1 leaves the delimiters out. pStart is 0 on return when nothing was found.
  virtual void FindBetweenPosition(std::string_view pLeft, std::string_view pRight, int& pStart,
                                   int& pEnd, int pNoCase = 0, int pExclusive = 1);
  virtual std::string FindBetween(std::string_view pLeft, std::string_view pRight, int& pStart,
                                  int& pEnd, int pNoCase = 0, int pExclusive = 1);
  virtual std::string Between(std::string_view pLeft, std::string_view pRight, int pStart = 1,
                              int pEnd = 0, int pNoCase = 0, int pExclusive = 1);
  virtual int SetBetween(std::string_view pLeft, std::string_view pRight, int pStart = 1,
                         int pEnd = 0, int pNoCase = 0, int pExclusive = 1,
                         int pClearIfNotFound = 0);

  // Replacing answers the number of replacements; pCount 0 means all. A recursive replace
  // repeats whole passes until nothing is left to replace.
  virtual int Replace(std::string_view pOldValue, std::string_view pNewValue, int pCount = 0,
                      int pStart = 1, int pEnd = 0, int pNoCase = 0, int pRecursive = 0);
  virtual int ReplaceLast(std::string_view pOldValue, std::string_view pNewValue, int pStart = 1,
                          int pEnd = 0, int pNoCase = 0);
  virtual int ReplaceNth(std::string_view pOldValue, std::string_view pNewValue, int pOccurrence,
                         int pStart = 1, int pEnd = 0, int pNoCase = 0);
  // pEnd 0 replaces as many bytes as newValue has.
  virtual void ReplaceSlice(int pStart, int pEnd, std::string_view newValue);
  virtual void ReplaceSlice(int pStart, int pEnd, const Corvex& newValue);
  virtual int ReplaceByte(std::uint8_t pOld, std::uint8_t pNew);
  // Pairs of bytes at the same positions; -1 for texts of different lengths. With pOnceOnly
  // each byte of the value is looked at once.
  virtual int ReplaceSingleChars(std::string_view pOldChars, std::string_view pNewChars,
                                 int pOnceOnly = 0);
  // pCharMap holds 256 bytes; a non-zero byte b + 1 flags byte b. The replacement's own entry is
  // cleared in the caller's map.
  virtual int _ReplaceMatchingChars(std::string& pCharMap, std::uint8_t pReplacement);
  // An empty pRight means pLeft.
  virtual int ReplaceBetween(std::string_view pLeft, std::string_view pRight,
                             std::string_view pOldValue, std::string_view pNewValue,
                             int pCount = 0, int pStart = 1, int pEnd = 0, int pNoCase = 0,
                             int pReplaceAll = 0);
  virtual int ReplaceExceptBetween(std::string_view pLeft, std::string_view pRight,
                                   std::string_view pOldValue, std::string_view pNewValue,
                                   int pCount = 0, int pStart = 1, int pEnd = 0,
                                   int pNoCase = 0);

  // Slices, insertion and removal. Removals answer the number of bytes (or sections) removed.
  virtual std::string Slice(int pStart, int pEnd = 0);
  virtual std::string Sub(int pStart, int pLength);
  virtual void Crop(int pStart, int pEnd = 0);
  virtual std::string Str();
  virtual std::string Str(std::string_view newValue);
  // Overwrites exactly pStart ... pEnd (padded with spaces or cut); pEnd 0 means newValue's size.
  virtual void SetSlice(int pStart, int pEnd, std::string_view newValue);
  virtual void SetSlice(int pStart, int pEnd, const Corvex& newValue);
  virtual void Insert(int pStart, std::string_view insertValue);
  virtual void Insert(int pStart, const Corvex& insertValue);
  virtual void InsertEvery(int numChars, std::string_view insertValue);
  virtual int RemoveFromPosition(int pPosition, int pLength);
  virtual int Top(int pLength);
  virtual int Tail(int pLength);
  virtual int RemoveLeading(std::string_view pStr, int pNoCase = 0);
  // Without pRight: every occurrence of pLeft; with it: the sections from pLeft to pRight.
  virtual int Remove(std::string_view pLeft, std::string_view pRight = {}, int pNoCase = 0,
                     int pContentsOnly = 0, int pCount = 0);
  virtual int RemoveByte(std::uint8_t pByte);
  virtual int RemoveByteRange(std::uint8_t pLow, std::uint8_t pHigh);
  // pCharMap holds 256 bytes; byte b is removed when byte b + 1 is 1.
  virtual int _RemoveMatchingChars(std::string_view pCharMap);
  // Cuts the value at a space near pPos; answers the new length.
  virtual int Abbreviate(int pPos, int pRangeLeft, int pRangeRight);

  // ---- character tests, classes, case, justification, trimming, quoting ----
  // Tests of the value's bytes (ASCII letters and digits only); they never change the value.
  virtual bool IsAll(std::string_view pAlphabet, std::string_view pTestString = {},
                     int pClip = 1);
  virtual bool IsAscii(int pStart = 1, int pEnd = 0);
  virtual bool IsAllLower(int pStart = 1, int pEnd = 0);
  virtual bool IsLower(int pStart = 1, int pEnd = 0);
  virtual bool IsAllUpper(int pStart = 1, int pEnd = 0);
  virtual bool IsUpper(int pStart = 1, int pEnd = 0);
  virtual bool IsEmpty(int pStart = 1, int pEnd = 0);
  virtual bool IsDigit(int pPos);
  virtual bool IsAllDigits(int pStart = 1, int pEnd = 0);
  virtual bool ContainsADigit();

  // Character classes answer the number of bytes removed or replaced. An empty
  // pReplacementChar removes; otherwise its first byte replaces.
  virtual int KeepChars(std::string_view pAlphabet, std::string_view pReplacementChar = {},
                        std::uint8_t pAlphaNum = 0);
  // Works on the caller's buffer (clipped first, padded with spaces after); the value stays.
  virtual int KeepChars(std::string_view pAlphabet, std::string_view pReplacementChar,
                        std::uint8_t pAlphaNum, std::span<char> pTestString);
  virtual int RemoveChars(std::string_view pAlphabet, std::string_view pReplacementChar = {});
  // Alphabets with ranges such as 'a-z'.
  virtual int KeepCharRanges(std::string_view pAlphabet, std::string_view pReplacementChar = {});
  virtual int RemoveCharRanges(std::string_view pAlphabet,
                               std::string_view pReplacementChar = {});
  virtual int _ProcessCharRanges(std::string_view pAlphabet, std::uint8_t pRemove,
                                 std::string_view pReplacementChar = {});
  // ASCII case of the value; bytes between pQuote and pQuoteEnd (pQuote when empty) stay.
  virtual void Upper(std::string_view pQuote = {}, std::string_view pQuoteEnd = {});
  virtual void Lower(std::string_view pQuote = {}, std::string_view pQuoteEnd = {});

  // Justification. pWhat adds up: 1 space, 2 TAB, 4 CR, 8 LF, 16 the digit zero; pLength 0
  // means the value's length; the pad is the first byte of pPad, a space when empty.
  virtual std::string Left(int pLength = 0, int pWhat = 1, std::string_view pPad = {});
  virtual void SetLeft(int pLength = 0, int pWhat = 1, std::string_view pPad = {});
  virtual std::string Right(int pLength = 0, int pWhat = 1, std::string_view pPad = {});
  virtual void SetRight(int pLength = 0, int pWhat = 1, std::string_view pPad = {});
  // The value repeated to exactly pLength bytes.
  virtual std::string All(int pLength);
  virtual void SetAll(int pLength);
  // Without an alphabet (or one of spaces only): spaces.
  virtual void Trim(std::string_view pAlphabet = {});
  virtual void Clip(std::string_view pAlphabet = {});
  // The value's words joined by single spaces (word rules as WordStart and WordEnd).
  virtual void Squeeze(int TextType = 0, std::string_view pCharList = {}, int pSmartWords = 0);
  virtual void Quote(std::string_view pQuoteStart = {}, std::string_view pQuoteEnd = {},
                     int pQuoteEmpty = 0);
  virtual void Unquote(std::string_view pQuoteStart = {}, std::string_view pQuoteEnd = {});
  virtual void Enclose(std::string_view pStartVal, std::string_view pEndVal);
  virtual void Reverse();
  virtual std::string Reverse(std::string_view pString);
  virtual void ReverseByteOrder();
  virtual void _SwitchEndian();
  // Bring a UTF-16 value to one byte order; other values stay.
  virtual void LittleEndian();
  virtual void BigEndian();
  virtual std::uint32_t SwitchEndian(std::uint32_t x);
  // A number between this machine's order (little-endian) and the named one.
  virtual std::uint32_t LittleEndian(std::uint32_t x);
  virtual std::uint32_t BigEndian(std::uint32_t x);
  // pEndings: 0 none, 1 CR LF, 2 CR, 3 LF, 4 "<br/>"; pFrom 4 turns break tags into CR LF first.
  virtual void LineEndings(int pEndings = 1, int pFrom = 0);

  // ---- words, wrapping, hex and number bases ----
  // Words are runs between separators. TextType 0 punctuation and blanks, 1 HTML (character
  // references skipped), 2 spaces only, 8 control bytes and punctuation; a pCharList replaces
  // the set (not for type 2). pSmartWords keeps 1,000.50, 12/31 and 10:30 whole.
  virtual int WordStart(int pStartPos = 1, int TextType = 0, int pDir = 1,
                        std::string_view pCharList = {});
  virtual int WordEnd(int pStartPos = 1, int TextType = 0, std::string_view pCharList = {},
                      int pSmartWords = 0);
  virtual int CountWords(int StartPos = 1, int TextType = 0, std::string_view pCharList = {},
                         int pSmartWords = 0);
  // A negative pWordNumber counts from the back; pStart and pEnd 0 when there is no such word.
  virtual std::string FindWord(int pWordNumber, int StartPos, int TextType, int& pStart,
                               int& pEnd, std::string_view pCharList = {}, int pSmartWords = 0);
  // StartPos 0: the first word's side (the end for a negative pWordNumber).
  virtual std::string GetWord(int pWordNumber, int StartPos = 0, int TextType = 0,
                              std::string_view pCharList = {}, int pSmartWords = 0);
  // Upper-cases every byte that follows a separator (pCount 0: no limit).
  virtual void Capitalize(int pCount = 0, int pStartPos = 1, int pEndPos = 0,
                          std::string_view pCharList = {});
  // Lines of at most WrapAt bytes, joined with CR LF, broken at spaces and TABs.
  virtual void WrapText(int WrapAt = 80, int KeepExistingBreaks = 1, int pLeft = 0);

  // Hex digits are written lower case unless pCase is 1; bases run from 2 to 36.
  virtual std::string ByteToHex(std::uint8_t pByte);
  virtual std::string LongToHex(std::int32_t pLong);
  virtual std::uint8_t HexToByte(std::string_view hexVal);
  // Empty when there is nothing to convert. pLen 0 means the text without trailing spaces.
  virtual std::string StringToHex(std::string_view binData, int pLen = 0, int pCase = 0);
  // Pairs hex digits, skipping every other byte; empty when there is no pair.
  virtual std::string HexToString(std::string_view hexData);
  virtual void ToHex(int pCase = 0, int pSpacer = 0);
  virtual void FromHex();
  virtual int BaseToDec(std::string_view num, int base = 10);
  virtual std::string DecToBase(int num, int base = 16, int lowerCase = 0);
  // The value is a digit string in pBase; it becomes the quotient. 0 done, 1 invalid.
  virtual int LongDivision(int pDivisor, int& rRemainder, int pBase = 10);
  virtual int ChangeBase(int pBaseFrom, int pBaseTo);
  // The value as '[0x41,0x42]', and back.
  virtual void ZeroXEncode();
  virtual void ZeroXDecode();

  // ---- lines: split, join, sort, filter, serialise ----
  // Creates the queue when there is none, else frees every line.
  virtual void FreeLines();
  virtual int Records();
  // Lines are numbered from 1. An empty text makes an empty line, which reads as empty.
  // Inserts before line pLineNumber; past the last line it is appended.
  virtual void AddLine(int pLineNumber, std::string_view pValue);
  virtual void AddLine(std::string_view pValue);
  // Empty for an empty line or a number that is not a line.
  virtual std::string GetLine(int pLineNumber);
  // Replaces the line's text (its Quoted flags stay); adds the line when there is none.
  virtual void SetLine(int pLineNumber, std::string_view pValue);
  virtual void SetLine(int pLineNumber, const Corvex& pValue);
  virtual void SetLineFromValue(int pLineNumber);
  // 0 deleted, 1 no such line.
  virtual int DeleteLine(int pLineNumber);
  // pToLineNumber 0 or past the last line: the last line.
  virtual std::string GetLines(int pFromLineNumber, int pToLineNumber,
                               std::string_view pSeparator);
  // The lines become the pieces of the value between separators, except inside quotes. A blank
  // pQuoteEnd is pQuoteStart; pSeparator separates alternative quotes in both. pRemoveQuotes
  // takes the quotes off the pieces (4 also turns doubled double quotes into one); pClip drops
  // trailing spaces, pLeft leading ones; pNested counts nested quotes.
  virtual void Split(std::string_view pSplitStr, std::string_view pQuoteStart = {},
                     std::string_view pQuoteEnd = {}, int pRemoveQuotes = 0, int pClip = 0,
                     int pLeft = 0, std::string_view pSeparator = {}, int pNested = 0);
  virtual void SplitEvery(int numChars);
  // The pieces between matches of the regular expression; an empty match never stalls.
  virtual void SplitByMatch(std::string_view pRegex, int pNoCase = 0);
  // Every text found between the two delimiters (pExclusive 1 leaves them out).
  virtual void SplitBetween(std::string_view pLeft, std::string_view pRight, int pNoCase = 0,
                            int pExclusive = 1);
  // The value becomes the lines joined by pBoundary; the lines stay. With a quote, a line is
  // quoted when pAlwaysQuote is 1 (2: when it was quoted by Split) or when Split would not give
  // it back otherwise. A blank pQuoteEnd is pQuoteStart.
  virtual void Join(std::string_view pBoundary, std::string_view pQuoteStart = {},
                    std::string_view pQuoteEnd = {}, int pAlwaysQuote = 0);
  // pSortType 1 ignoring case, 2 exact, 4 by length; others leave the lines.
  virtual void Sort(int pSortType);
  // Sorts the pieces of the value and joins them again; no lines are left.
  virtual void Sort(int pSortType, std::string_view pSplitStr, std::string_view pQuoteStart = {},
                    std::string_view pQuoteEnd = {}, int pClip = 0, int pLeft = 0);
  // Order functions of the sorts: −1, 0 or 1; trailing spaces do not count.
  virtual int SortCaseInsensitive(const LinesGroupType& a, const LinesGroupType& b);
  virtual int SortCaseSensitive(const LinesGroupType& a, const LinesGroupType& b);
  virtual int SortLength(const LinesGroupType& a, const LinesGroupType& b);
  // Keeps the lines that hold pInclude and drops those that hold pExclude.
  virtual void Filter(std::string_view pInclude, std::string_view pExclude = {}, int pNoCase = 0,
                      int pClip = 0);
  // Deletes blank lines (and lines made only of the alphabet and spaces); answers the count.
  virtual int RemoveLines();
  virtual int RemoveLines(std::string_view pAlphabet);
  // The first line that equals, begins with (pWhere 1), ends with (2) or contains the text;
  // a negative pStep runs backwards. 0 when none.
  virtual int InLine(std::string_view pSearchValue, int pStep = 1, int pStart = 1, int pEnd = 0,
                     int pNoCase = 0, int pWholeLine = 0, int pWhere = 0, int pClip = 0);
  // Writes the record's fields as delimited text; the boundary of level n is line n of pBoundary
  // (its value when it has no lines; "," when empty). pOptions 1 quotes every field. Answers
  // the number of fields visited + 1.
  virtual int SerializeGroup(const runtime::Group& pGroup, const Corvex& pBoundary,
                             std::string_view pQuoteStart = {}, std::string_view pQuoteEnd = {},
                             int pLevel = 1, int pFree = 1, int pOptions = 0);
  // A boundary text holds one boundary per level, separated by I.
  virtual int SerializeGroup(const runtime::Group& pGroup, std::string_view pBoundary = {},
                             std::string_view pQuoteStart = {}, std::string_view pQuoteEnd = {},
                             int pLevel = 1, int pFree = 1, int pOptions = 0);
  // Every record of the queue; records are separated by CR LF unless pRecordBoundary is given.
  // The queue's buffer and position are as they were afterwards.
  virtual void SerializeQueue(runtime::QueueBase& pQueue, std::string_view pRecordBoundary,
                              const Corvex& pFieldBoundary, std::string_view pQuoteStart = {},
                              std::string_view pQuoteEnd = {}, int pLevel = 1, int pFree = 1,
                              int pOptions = 0);
  virtual void SerializeQueue(runtime::QueueBase& pQueue, std::string_view pRecordBoundary = {},
                              std::string_view pFieldBoundary = {},
                              std::string_view pQuoteStart = {}, std::string_view pQuoteEnd = {},
                              int pLevel = 1, int pFree = 1, int pOptions = 0);
  // Traces the number of records, then the whole queue serialised; error state untouched.
  virtual void Trace(runtime::QueueBase& pQueue);

  // ---- files and byte-order marks ----
  // pOffset 0: from the start; positive: bytes to skip; negative: the last that many bytes.
  // pLength 0 or less: to the end. Answers 1 loaded, 0 failed (the object is reset either way).
  virtual int LoadFile(std::string_view FileName, double pOffset = 0, int pLength = 0,
                       int pRemoveBom = 0);
  // Writes the value; answers 1 or 0. Without pAppendFlag the file is replaced as a whole.
  virtual int SaveFile(std::string_view FileName, int pAppendFlag = 0);
  // DataLen 0: the whole text; more: that many bytes (at most the text); less: nothing.
  virtual int SaveFile(std::string_view WriteString, std::string_view FileName, int pAppendFlag,
                       int DataLen);
  virtual int SaveFileA(std::string_view WriteString, std::string_view FileName,
                        int pAppendFlag = 0);
  // The size in bytes of the first file matching the name; −1 when there is none.
  virtual double FileSize(std::string_view pFileName);
  // Sets the tags from a leading mark (removed with pRemoveBom); answers the encoding tag.
  virtual int SetEncodingFromBom(int pRemoveBom = 0);
  // Puts the mark of the encoding (−1: the value's tag) in front unless it is there.
  virtual void AddBom(int pEncoding = -1);

  // ---- encodings, code pages, typed byte copies ----
  // Code page arguments of 0 or −1 mean the ANSI code page of the system character set.
  // Converts the value to UTF-8 (1) or UTF-16 (2); answers 1, or 0 when the conversion failed.
  virtual int ToUnicode(int pEncoding, int pCodePage = 0);
  // Converts the value to ANSI; pEncoding 0 takes the value's tag. Answers 1 or 0.
  virtual int ToAnsi(int pEncoding = 0, int pCodePage = 0);
  // The same; a UTF-8 value is converted in blocks of pBlockSize million bytes.
  virtual int ToAnsi(int pEncoding, int pCodePage, int pBlockSize);
  // Text conversions: a new CorvexMalloc buffer of exactly the converted bytes (the caller owns
  // it), its length in the out argument; nullptr on failure.
  virtual char* AnsiToUtf16(std::string_view strAnsi, int& unicodeChars, int CodePage = 0);
  virtual char* Utf8To16(std::string_view strUtf8, int& unicodeChars);
  // unicodeChars: the code units to convert, −1 all.
  virtual char* Utf16ToAnsi(std::string_view unicodeString, int& ansiLen, int unicodeChars = -1,
                            int CodePage = 0);
  // unicodeChars: the code units to convert; 0, negative or more than the text holds: all.
  virtual char* Utf16To8(std::string_view unicodeString, int& utf8Len, int unicodeChars = -1);
  virtual char* AnsiToUtf8(std::string_view strAnsi, int& utf8Len, int pCodePage = 0);
  virtual char* Utf8ToAnsi(std::string_view strUtf8, int& ansiLen, int pCodePage = 0);
  virtual char* ApiAnsiToUtf8(std::string_view strAnsi, int& utf8Len);
  virtual char* ApiUtf8ToAnsi(std::string_view strUtf8, int& ansiLen);
  // pForm: 1 C, 2 D, 5 KC, 6 KD. Answers 0 done, 1 failure, −99 normalisation unavailable.
  virtual int Normalize(int pForm, int pPreserveEncoding);
  // 0 when the normalisation library is loaded, 1 when loading it failed.
  virtual int LoadNormalize();
  // Characters of pStr (or of the value when pStr is empty) in the encoding (−1: the value's).
  virtual int Chars(int pEncoding = -1, std::string_view pStr = {});
  virtual int IsValidUtf8();
  static constexpr int kSystemCharset = -1;
  // The ANSI code page of a Windows charset number; kSystemCharset: the system's setting.
  virtual int GetCodePageFromCharset(int pCharset = kSystemCharset);
  // The code page of an IANA charset name; 0 when it is not known.
  virtual int _IanaNameToNumber(std::string_view pIanaName);
  virtual void ConvertAnsiToOem();
  virtual void ConvertOemToAnsi();
  // The UTF-8 form of the first UTF-16 code unit (little-endian) of the text, or of the
  // surrogate pair it starts; rLen receives 1 to 4.
  virtual std::string Utf16ToUtf8Char(std::string_view p_Utf16Char, int& rLen);
  // Decodes \x.. and \u.... escapes; pEncoding −1 takes the value's tag.
  virtual void DecodeHexInline(int pCodePage = 0, int pEncoding = -1);
  // Decodes escapes made of the marker pId and pLength (2 or 4) hex digits.
  virtual void DecodeHexInline(std::string_view pId, int pLength, int pCodePage, int pEncoding);

  // Typed byte copies: a numeric variable as its little-endian bytes, a text variable as its
  // characters. Offsets count from 1 (below 1 counts as 1). A numeric destination that gets
  // fewer bytes than its width is filled with spaces.
  virtual void ToBytes(std::uint8_t pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(std::int16_t pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(std::uint16_t pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(std::int32_t pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(std::uint32_t pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(float pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(double pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(runtime::DecimalRef pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(runtime::StringRef pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(runtime::CStringRef pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void ToBytes(runtime::PStringRef pSrc, std::span<char> pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, std::uint8_t& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, std::int16_t& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, std::uint16_t& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, std::int32_t& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, std::uint32_t& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, float& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, double& pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, runtime::DecimalRef pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, runtime::StringRef pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, runtime::CStringRef pDest, int pOffset = 1);
  virtual void FromBytes(std::string_view pSrc, runtime::PStringRef pDest, int pOffset = 1);
  // FromBytes over the value; an empty value leaves the destination as it was.
  virtual void GetBytes(std::uint8_t& pDest, int pOffset = 1);
  virtual void GetBytes(std::int16_t& pDest, int pOffset = 1);
  virtual void GetBytes(std::uint16_t& pDest, int pOffset = 1);
  virtual void GetBytes(std::int32_t& pDest, int pOffset = 1);
  virtual void GetBytes(std::uint32_t& pDest, int pOffset = 1);
  virtual void GetBytes(float& pDest, int pOffset = 1);
  virtual void GetBytes(double& pDest, int pOffset = 1);
  virtual void GetBytes(runtime::DecimalRef pDest, int pOffset = 1);
  virtual void GetBytes(runtime::StringRef pDest, int pOffset = 1);
  virtual void GetBytes(runtime::CStringRef pDest, int pOffset = 1);
  virtual void GetBytes(runtime::PStringRef pDest, int pOffset = 1);
  // Reads the leading bytes as the named type (BYTE, SHORT, USHORT, LONG, ULONG, SREAL, REAL,
  // DECIMAL, STRING, CSTRING, PSTRING) into pVal; 0 when too short or not a type name.
  virtual int GetBytes(runtime::AnyValue& pVal, std::string_view pType, int pOffset = 1);
  // The value becomes the variable's bytes.
  virtual void SetBytes(std::uint8_t pVal);
  virtual void SetBytes(std::int16_t pVal);
  virtual void SetBytes(std::uint16_t pVal);
  virtual void SetBytes(std::int32_t pVal);
  virtual void SetBytes(std::uint32_t pVal);
  virtual void SetBytes(float pVal);
  virtual void SetBytes(double pVal);
  virtual void SetBytes(runtime::DecimalRef pSrc);
  virtual void SetBytes(runtime::StringRef pSrc);
  virtual void SetBytes(runtime::CStringRef pSrc);
  virtual void SetBytes(runtime::PStringRef pSrc);
  // Stores pVal as the named type; answers 1, or 0 (error reported).
  virtual int SetBytes(const runtime::AnyValue& pVal, std::string_view pType, int pOffset = 1);
  // Copies pIn into the fixed buffer pOut (padded with spaces). Answers 0 copied whole, the
  // length needed when cut, −1 when pOut has no room.
  virtual int StrCpy(std::string_view pIn, std::span<char> pOut, int pClip = 0);

  // ---- file names and URL parts ----
  // Pure text operations on a path or URL; an omitted or empty argument means the value, and
  // trailing spaces of the argument do not count. All but CleanFileName leave the value alone.
  virtual std::string PathOnly(std::string_view fPath = {});
  virtual std::string FileNameOnly(std::string_view fPath = {}, int pIncludeExtension = 1);
  virtual std::string ExtensionOnly(std::string_view fPath = {});
  // Letters, digits, ".,=+-_!@ #$%(){}[]^~;'" (and "\\" and a drive colon with pAllowPath)
  // stay; every other byte becomes pReplaceChar's first byte, "_" by default. Without
  // pFullPath the value itself is cleaned.
  virtual std::string CleanFileName(std::string_view pFullPath = {},
                                    std::string_view pReplaceChar = {},
                                    std::uint8_t pAllowPath = 0);
  virtual std::string UrlProtocolOnly(std::string_view pUrl = {});
  // The authority's host without user information; an "[IPv6]" literal stays whole.
  virtual std::string UrlHostOnly(std::string_view pUrl = {}, int pIncludePort = 0);
  virtual int UrlPortOnly(std::string_view pUrl = {});
  virtual std::string UrlPathOnly(std::string_view pUrl = {}, int pIncludeFile = 0);
  virtual std::string UrlFileOnly(std::string_view pUrl = {});
  virtual std::string UrlParametersOnly(std::string_view pUrl = {});
  // The URL-decoded value of the first "pParameter=" piece of the query (exact case).
  virtual std::string UrlParameter(std::string_view pParameter, std::string_view pUrl = {});

  // ---- random text and GUIDs ----
  // Flags pick the alphabet: 1 A-Z (0x40 "GCAT" instead), 2 a-z, 4 digits, 0x10 symbols,
  // 0x200 a leading space, 0x20 hex digits (alone), 8 a capital first, 0x80 bytes 0-255,
  // 0x100 bytes 1-255. Random draws from one process-wide generator; the GUIDs and MakeGuid
  // take the operating system's random bytes and may be called from any thread.
  virtual void SeedRandom();
  virtual int SetRandom(int pLength, int pFlags, std::string_view pAlphabet = {});
  virtual std::string Random(int pLength, int pFlags, std::string_view pAlphabet = {});
  virtual std::string MakeGuid(int pLength, int pFlags);
  // Option 1 turns the 16 bytes into GUID text (GuidEncode with the same options).
  virtual std::string MakeGuid4(int pOptions = 0);
  virtual std::string MakeGuid7(int pOptions = 0);
  virtual double GetElapsedTimeUtc();

  // ---- codecs: Base64/32/85, URL, quoted-printable, CSV, JSON, XML, entities ----
  // Base64 options: 1 one line, 2 no "=" padding, 4 URL-safe alphabet (and one line). Answers
  // 0 done, 1 failed; a value already tagged Base64 is refused with 1.
  virtual int Base64Encode(int pOptions = 0);
  // Buffer forms: the first pLen bytes of the value into the caller's buffer; pLen answers
  // how many bytes were written. 0 done, 1 the buffer was too small (truncated).
  virtual int Base64Encode(CorvexBuffer pText, int& pLen);
  virtual int Base64Decode();
  virtual int Base64Decode(CorvexBuffer pText, int& pLen);
  // Base32 options: encode 1 no line breaks, 2 no padding; decode 1 any case and detect the
  // alphabet, 16 lenient. pAlphabet: 32 digits, or 33 with the pad last. 0 done, 1 error.
  virtual int Base32Encode(int pOptions = 0, std::string_view pAlphabet = {});
  virtual int Base32Decode(int pOptions = 0, std::string_view pAlphabet = {});
  // Ascii85 options: 1 no line breaks, 8 the "<~" "~>" form. Decode answers 0, or the
  // position of the first byte it cannot read.
  virtual void Base85Encode(int pOptions = 0);
  virtual int Base85Decode();

  // Percent-encoding. Flags keep bytes as they are: 1|2 space, 8 ":", 32 "/\$.",
  // 64 "-_~.", 128 "&=" and the first "?"; 16 writes an encoded space as delimiter + "20".
  // pAlphabet lists further bytes to keep. Blank delimiter and space mean "%" and "+".
  virtual void UrlEncode(int flags = 0, std::string_view pDelimiter = {},
                         std::string_view pSpace = {}, std::string_view pAlphabet = {});
  virtual std::string UrlEncode(std::string_view p_Text, int flags, std::string_view pDelimiter,
                                std::string_view pSpace, std::string_view pAlphabet);
  // An omitted pSpace means "+"; a blank one means no space marker.
  virtual void UrlDecode(std::string_view pDelimiter = {}, std::string_view pSpace = {});
  // 16 bytes to hex text: 0 dashed, 256 dashed in braces, 264 braces only, 8 digits only.
  virtual void GuidEncode(int pOptions = 0);
  virtual void GuidDecode();

  virtual void QuotedPrintableEncode();
  virtual void QuotedPrintableDecode();
  // pEncoding 1 the B (Base64) form, one folded line per word of at most 75 characters; else
  // the Q form. The charset is "iso-8859-1" by default.
  virtual void EncodedWordEncode(std::string_view pCharset = {}, int pEncoding = 0);
  // Every encoded word becomes its text in the value's encoding; an ANSI value holding words
  // becomes UTF-8 first.
  virtual void EncodedWordDecode();

  // One CSV field. The value forms quote the value in place and answer it; the text forms
  // work on a copy of pStr and leave the value alone.
  virtual std::string CsvEncode();
  virtual std::string CsvEncode(int pAlwaysQuote, std::string_view pSeparator,
                                std::string_view pLineEnding);
  virtual std::string CsvEncode(std::string_view pStr);
  virtual std::string CsvEncode(std::string_view pStr, int pAlwaysQuote,
                                std::string_view pSeparator, std::string_view pLineEnding);
  virtual std::string CsvDecode();
  virtual std::string CsvDecode(std::string_view pStr);

  // The inside of a JSON string; option 4 writes "<" as "\u003C".
  virtual void JsonEncode(int pOptions = 0);
  // 0 done, else the position of the backslash of the first sequence it cannot read. A "\u"
  // character is written in the value's encoding (ANSI: its code page); a UTF-16 value is left
  // as it is.
  virtual int JsonDecode();
  // XML options: 1 keep entities and character references already there, 2 keep character
  // references, 4 "%" as "&#37;", 8 bytes 128-255 as references.
  virtual void XmlEncode(int pOptions = 0);
  virtual void XmlDecode();

  virtual void HtmlEntityToDec();
  virtual void CharToDecEntity(int pFrom, int pTo);
  // Numeric references become characters in the value's encoding; answers how many did.
  virtual int DecEntityToChar();
  // The value becomes plain text: head, style and script sections and tags go, break tags
  // become CR LF, spaces are squeezed and references become characters.
  virtual void RemoveHtml();
  virtual void FormatHtml();
  virtual void RemoveXmlPrefixes();
  virtual void RemoveAttributes(std::string_view pTag, int pCount = 0);
  // pWhere 1: after the first ">"; -1: before the last "<".
  virtual void MergeXml(std::string_view pNew, int pWhere);

  // ---- compression, memory peek, ASN.1, MD5, polylines ----
  // zlib is loaded on first use and kept; 0 loaded, 1 the load failed (reported, tried again later).
  virtual int LoadLibs();
  // In place: 0 done or nothing to do, -99 no zlib, -98 no memory, else zlib's code; a failure
  // leaves the value and Gzipped as they were.
  virtual int GZip(int pLevel = -1);
  // Expands gzip or zlib data after the first pOffset bytes, every gzip member of it; data that
  // ends early fails (Z_BUF_ERROR). 0 done or nothing to do, -99 no zlib, -4 no memory, else
  // zlib's code; a failure leaves the value and Gzipped as they were.
  virtual int Gunzip(int pOffset = 0);
  // A dump of 16-byte lines (pFormat 32 hexadecimal, otherwise decimal) of pLen bytes at pAdr, or
  // of the value when pAdr is null. The caller guarantees the range is readable.
  virtual void PeekRam(Corvex& pResult, const void* pAdr, int pLen, int pFormat);
  virtual void PeekRam(const void* pAdr, int pLen, int pFormat);  // to the trace output
  virtual void PeekRam(int pFormat);                               // the value, to the trace
  // The value becomes the BER element of tag pType holding pValue in minimal two's complement.
  virtual void AsnEncodeNumber(std::string_view pType, std::int32_t pValue);
  // The value (replaced by pValue when given) becomes the content of a BER element of tag pType.
  virtual void AsnEncode(std::string_view pType, std::string_view pValue = {});
  // Reads the element at pPos (0 counts as 1) into rAsnValue and its tag byte into *rAsnType
  // (the rest of the text becomes spaces); pPos moves past it. 0 done, 1 error.
  virtual int AsnDecode(int& pPos, Corvex& rAsnValue, std::string* rAsnType = nullptr);
  // The digest of pStr (its first pLength bytes; 0 its length without trailing spaces), or of
  // the value when pStr is null or blank with pLength 0. pFormat 1 hex, 2 Base64, else raw.
  virtual std::string MD5(int pFormat, std::string_view pStr = {}, int pLength = 0);
  // The value, a flexible polyline, becomes its list of coordinates.
  virtual void FlexPolylineDecode();

  // ---- pictures and colours (the value formatting engine, text/picture/) ----
  // Each call builds its own engine objects. The value forms read the value; the Set forms
  // store the result as the value.
  virtual std::string FormatValue(std::string_view pPicture);
  virtual std::string FormatValue(std::string_view pValue, std::string_view pPicture);
  virtual void SetFormatValue(std::string_view pPicture);
  virtual void SetFormatValue(std::string_view pValue, std::string_view pPicture);
  virtual std::string DeformatValue(std::string_view pPicture);
  virtual std::string DeformatValue(std::string_view pValue, std::string_view pPicture);
  virtual void SetDeformatValue(std::string_view pPicture);
  virtual void SetDeformatValue(std::string_view pValue, std::string_view pPicture);
  // The value (when not empty) becomes the time it holds, formatted by pFormat.
  virtual void FormatTime(std::string_view pFormat);
  // The number of pValue as a time by pFormat (Unix time when the picture has U or M).
  virtual std::string FormatTime(std::string_view pValue, std::string_view pFormat);
  // The value (when not empty) becomes the time number its text reads as.
  virtual void DeformatTime();
  virtual std::string DeformatTime(std::string_view pValue);
  // 1 when the text looks like a time ("12:30", "9 pm"), else 0.
  virtual int IsTime();
  virtual int IsTime(std::string_view pValue);
  // Colours: CSS names, "#rgb", "#rrggbb", "r,g,b", "rgb(r,g,b)", colour numbers (0x00BBGGRR)
  // and negative system colour numbers (0x80000000 + index). -1 means no colour.
  virtual std::string ColorToHex(std::string_view pColor, int pAddHash);
  virtual std::int32_t ColorFromHex(std::string_view pColor);
  virtual std::int32_t ColorToLong(std::string_view pColor);
  // The value, a colour number, becomes its hex text ("" for no colour).
  virtual void _ColorToHex(int pAddHash);
  virtual std::int32_t _ColorFromHex(std::string_view pColor);
  virtual std::int32_t _ColorFromCsl(std::string_view pColor);

 protected:
  // The copy-first rule: a view of text inside this object's own buffer is copied before the
  // buffer changes, so every writer sees the bytes the caller meant.
  class StableText {
   public:
    StableText(const Corvex& self, std::string_view text);
    std::string_view view() const { return view_; }

   private:
    std::string copy_;
    std::string_view view_;
  };
  bool InOwnBuffer(std::string_view text) const;

 private:
  void SetBuffer(char* address, int size);
  void ReleaseBuffer();
  // Makes room for `count` more bytes behind the value; false when the growth failed.
  bool Grow(size_t count);
  void AppendBytes(std::string_view bytes);
  void AppendToBuffer(std::string_view bytes);  // AppendBytes without the streaming rules
  // The streaming forms of appending, setting and prepending (stream.cc).
  void StreamAppend(std::string_view bytes);
  void StreamSetValue(std::string_view bytes);
  void StreamPrepend(std::string_view text, std::string_view sep);
  void StreamSetValuePointer(const char* pPtr, int pSize);
  // Appends to the end of the stream file; 0 written, 1 failed (reported).
  int WriteToStreamFile(std::string_view bytes);
  void BlankRange(int from, int to);
  // Reallocates in place for `newLength` bytes, keeping the first bytes; the old buffer and
  // length stay when no buffer can be had.
  void Regrow(int newLength, int pForce);
  void ReportOutOfMemory(const std::string& message);
  // Sizes the buffer for a new value of `count` bytes and sets the length; the caller copies the
  // bytes in. nullptr when no buffer could be had (reported, old value kept).
  char* ReadyForValue(int count);
  // Inserts copies of the other object's lines, in their order, before line `at`.
  void CopyLinesFrom(const Corvex& other, int at);
};
