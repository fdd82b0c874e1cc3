// The runtime's picture formatting and deformatting of values. A picture is "@", a kind letter
// and its options. The runtime writes number (@N), scientific (@E), date (@D) and time (@t7,
// @t8) pictures; any other picture, or a text without "@", leaves the value as it is.
//
// Numbers: "@N" [$ or ~text~] [- or (] [fill 0 _ *] [width] [grouping . _] [decimal . ` v]
// [places] [- or )] [$ or ~text~] [B]. The text is right-aligned in the width, which counts
// every character; a number that does not fit shows as width "#". Groups of three are marked
// with "," unless a grouping is written ("." or "_" for a space); fill "0" pads with zeros and
// fill "_" with spaces, both without grouping unless one is written; fill "*" pads with "*".
// "`" writes a decimal comma, "v" no decimal mark. A negative number gets "-" in front unless
// the picture places its sign. B gives blanks for zero.
// Scientific: "@E" [width] [token . .. ` _.] [places] [B]: d.ddde+XX, right-aligned.
// Dates: "@D" [0] format [token . ` - _] by day number: 1 mm/dd/yy, 2 mm/dd/yyyy,
// 3 "mmm dd,yyyy", 4 "mmmmmmmm dd,yyyy", 5 dd/mm/yy, 6 dd/mm/yyyy, 7 "dd mmm yy",
// 8 "dd mmm yyyy", 9 yy/mm/dd, 10 yyyy/mm/dd, 11 yymmdd, 12 yyyymmdd, 13 mm/yy, 14 mm/yyyy,
// 15 yy/mm, 16 yyyy/mm, 17 yyyy-mm-dd, 18 "dd mmmmmmmm yyyy". "/" stands for the token's
// separator ("." "-" " " ","). Day 0 writes its digits as spaces. Letters after the options
// (direction, B, U, L, T) are ignored.
// Times: "@t7" hh:mm and "@t8" hh:mm:ss of a time number, then [token] [B].
#pragma once

#include <string>
#include <string_view>

namespace runtime {

std::string FormatPicture(double value, std::string_view picture);
// A text value: number, date and time pictures read its leading number; others keep it.
std::string FormatPicture(std::string_view value, std::string_view picture);
// The number that a scientific picture wrote, as plain text; other pictures keep the text.
std::string DeformatPicture(std::string_view text, std::string_view picture);

// The seam through which the value formatting engine reaches the services above. Tests
// install one that records what is handed over.
class PictureServices {
 public:
  virtual ~PictureServices() = default;
  virtual std::string Format(double value, std::string_view picture);
  virtual std::string Format(std::string_view value, std::string_view picture);
  virtual std::string Deformat(std::string_view text, std::string_view picture);
};

// The installed services; the runtime's own unless a test installed others.
PictureServices& Pictures();
// Installs `services` (nullptr: the runtime's own) and answers the ones it replaces.
PictureServices* InstallPictures(PictureServices* services);

}  // namespace runtime
