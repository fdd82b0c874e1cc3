// Corvex: the string class every part of Orvalt holds text and byte buffers in. One value: a
// byte buffer of some capacity whose first bytes are used. An object owns its buffer, its texts
// and its lines, and is used by one thread at a time. Positions are 1-based; 0 means none.
// Text parameters are byte strings taken at their full length; a null view is a null reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  virtual std::uintptr_t GetAddress();
  virtual int ClipLength();
  virtual int ClipLength(std::string_view pStr);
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
  virtual bool FromBlob(const runtime::Blob* pBlob);
  virtual bool ToBlob(runtime::Blob* pBlob);

  // ---- lines ----
  virtual void FreeLines();
  virtual int Records();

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

  // ---- character tests, classes, case, justification, trimming, quoting ----

  // ---- words, wrapping, hex and number bases ----

  // ---- lines: split, join, sort, filter, serialise ----

  // ---- files and byte-order marks ----

  // ---- encodings, code pages, typed byte copies ----

  // ---- file names and URL parts ----
  // Pure text operations on a path or URL; an omitted or empty argument means the value, and
  // trailing spaces of the argument do not count. All but CleanFileName leave the value alone.
  virtual std::string PathOnly(std::string_view fPath = {});
  virtual std::string FileNameOnly(std::string_view fPath = {}, int pIncludeExtension = 1);
  virtual std::string ExtensionOnly(std::string_view fPath = {});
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

  // ---- value formatting ----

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
  bool Grow(int count);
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
};
