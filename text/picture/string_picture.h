// StringPicture: one parsed picture ("@", a kind letter and its options), with the picture
// rebuilt from its fields and described in words. Made cleared for one call and dropped after
// it; parsing a second picture into it keeps the fields the second kind does not set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/picture/fixed_text.h"

class Corvex;

class StringPicture {
 public:
  template <size_t N>
  using Field = picture_detail::FixedText<N>;

  Field<1> PicType;          // N D S T H E P K U X; blank when no parser accepted the picture
  std::string Pic;           // the picture text, clipped, at most 251 characters
  Field<10> CurrencyBefore;  // @N: "$" or the text between two "~"
  Field<1> SignBefore;       // @N: "-" or "("
  Field<1> Fill;             // @N: "0" "_" "*"; @D, @T: "0"
  Field<6> Size;             // @N, @E: width digits
  Field<1> Grouping;         // @N: "." or "_"; @E: by the separator token
  Field<1> Separator;        // @D @T @X @U: separator; @N @E: decimal character
  Field<6> Places;           // @N: decimal places digits
  Field<1> SignAfter;        // @N: "-" or ")"
  Field<10> CurrencyAfter;
  Field<1> B;                // blank output for a zero value
  Field<6> N;                // format number (@D @T), places (@E), bytes per line (@X), joiner (@U)
  Field<2> S;                // the separator token as written
  Field<1> Direction;        // @D: "<" or ">"
  Field<2> Range;            // @D: digits after the direction
  Field<1> U;                // the value is Unix time
  Field<1> Milli;            // the value counts milliseconds
  Field<1> Local;            // a zero value stands for the local date or time now
  Field<1> Utc;              // a zero value stands for the UTC date or time now
  Field<1> Z;                // @T: the time value counts from 0
  std::string NumberPart;    // @T: the number picture of the hours
  Field<4> Length;           // @S: maximum length, "-1" when none is given
  Field<255> Pattern;        // @P, @K
  Field<1> Upper;            // @P @K @X: the kind letter as written
  std::string DatePart;      // @U: date sub-picture
  std::string TimePart;      // @U: time sub-picture
  Field<1> PlexaDate;        // @U: "d", the value is a day number
  Field<1> PlexaTime;        // @U: "t", the value is a time number
  std::int32_t Base = 0;     // @X: number base of the digits

  // Rebuilding: each stores the text it builds in Pic and answers it. pFlag bit 0 asks for the
  // form the runtime's picture formatting accepts.
  virtual std::string CreatePicture(std::string_view pType = {}, int pFlag = 0);
  virtual std::string CreateDatePicture(int pFlag = 0);
  virtual std::string CreateTimePicture(int pFlag = 0);
  virtual std::string CreateTimeHoursPicture(int pFlag = 0);
  virtual std::string CreateStringPicture(int pFlag = 0);
  virtual std::string CreateScientificPicture(int pFlag = 0);
  virtual std::string CreateNumericPicture(int pFlag = 0);
  virtual std::string CreatePatternPicture(int pFlag = 0);
  virtual std::string CreateKeyInPicture(int pFlag = 0);
  virtual std::string CreateUnixTimestampPicture(int pFlag = 0);
  virtual std::string CreateHexPicture(int pFlag = 0);

  // Parsing answers 0 when accepted, 1 when refused. An omitted picture (a null view) parses
  // the stored Pic; a kind parser given a blank one uses Pic too.
  virtual int ParsePicture(std::string_view pPic = {});
  virtual int ParseDatePicture(std::string_view pPic = {});
  virtual int ParseTimePicture(std::string_view pPic = {});
  virtual int ParseTimeHoursPicture(std::string_view pPic = {});
  virtual int ParseStringPicture(std::string_view pPic = {});
  virtual int ParseScientificPicture(std::string_view pPic = {});
  virtual int ParseNumericPicture(std::string_view pPic = {});
  virtual int ParsePatternPicture(std::string_view pPic = {});
  virtual int ParseKeyInPicture(std::string_view pPic = {});
  virtual int ParseUnixTimestampPicture(std::string_view pPic = {});
  virtual int ParseHexPicture(std::string_view pPic = {});

  // Descriptions in words ("dd/mm/yyyy", "Decimal hours").
  virtual std::string InterpretPicture(std::string_view pPic = {});
  virtual std::string InterpretDatePicture();
  virtual std::string InterpretTimePicture();
  virtual std::string InterpretTimeHoursPicture();
  virtual std::string InterpretStringPicture();
  virtual std::string InterpretScientificPicture();
  virtual std::string InterpretNumericPicture();
  virtual std::string InterpretPatternPicture();
  virtual std::string InterpretKeyInPicture();
  virtual std::string InterpretUnixTimestampPicture();
  virtual std::string InterpretHexPicture();

  // Writes "[zq] " and the clipped text to the debug output.
  virtual void Trace(std::string_view pMsg);

  // The run of pAlphabet's characters at pPos (1-based; at most pMaxLen, 0 = no limit); pPos
  // moves past it. Trailing spaces of the picture do not count.
  virtual std::string _Block(const Corvex& pPic, std::string_view pAlphabet, int& pPos,
                             int pMaxLen);
  virtual std::string _Block(std::string_view pPic, std::string_view pAlphabet, int& pPos,
                             int pMaxLen);
  // The text between the delimiter at pPos and the next one; pPos moves past it. An unclosed
  // delimiter takes the rest of the picture and gives "".
  virtual std::string _BlockBound(const Corvex& pPic, std::string_view pBoundary, int& pPos);
  virtual std::string _BlockBound(std::string_view pPic, std::string_view pBoundary, int& pPos);

  virtual ~StringPicture() = default;

 private:
  // The text a kind parser reads: pPic, or Pic when pPic is omitted or blank; cut to 255
  // characters and clipped. Empty when it does not begin with "@" and `letter`.
  std::string_view KindText(std::string_view pPic, char letter) const;
  void ParseNumberFields(std::string_view text);
  int ParsePatternFields(std::string_view pPic, char letter);
  std::string CreatePatternFields(char lower, char upper);
};
