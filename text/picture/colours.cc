// Colours of the string class: names, hex texts, colour lists and colour numbers.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/runtime/number_text.h"
#include "platform/win32/system_colors.h"
#include "text/corvex.h"
#include "text/picture/colour_names.h"
#include "text/picture/picture_text.h"

using namespace picture_detail;

namespace {

// System colours arrive as negative 32-bit numbers with the top bit set. Adding this base leaves
// the index: -2147483643 gives 5.
constexpr std::int64_t kSystemColourBase = 0x80000000LL;
constexpr std::int32_t kNoColour = -1;

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  c = LowerChar(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool AllHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) >= 0; });
}

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// "f80" -> "ff8800".
std::string Doubled(std::string_view three) {
  std::string six;
  // Each digit is repeated in place, so the result has six characters only when the caller passes
  // three.
  for (char c : three) six.append(2, c);
  return six;
}

// A whole colour number written as an optional "-" and digits; false for any other text.
bool ReadColourNumber(std::string_view text, std::int64_t& number) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  // The limit of 11 digits keeps the sum below well within 64 bits, so it needs no overflow check.
  // A decimal point also fails here.
  if (digits.empty() || digits.size() > 11 || !std::all_of(digits.begin(), digits.end(), IsDigit))
    return false;
  number = 0;
  for (char c : digits) number = number * 10 + (c - '0');
  if (negative) number = -number;
  return true;
}

// The colour a colour number stands for: itself (0 to FFFFFFh), the current colour of a system
// colour, or no colour.
std::int32_t Resolve(std::int64_t number) {
  // A system colour is recognised in its signed form only; the same bits written as a positive
  // number exceed FFFFFFh and give no colour.
  if (number >= 0) return number <= 0xFFFFFF ? static_cast<std::int32_t>(number) : kNoColour;
  const std::int64_t index = number + kSystemColourBase;
  if (index < 0 || index > COLOR_MENUBAR) return kNoColour;
  return static_cast<std::int32_t>(GetSysColor(static_cast<int>(index)));
}

std::string HexOf(std::int32_t colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Red sits in the lowest byte of a colour number, so the bytes are written from the low end up:
  // 255 becomes "ff0000".
  for (int shift = 0; shift < 24; shift += 8) {
    const int byte = colour >> shift & 0xFF;
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace

std::int32_t Corvex::ColorFromHex(std::string_view pColor) { return ColorToLong(pColor); }

// Tries the forms in a fixed order: "#" hex, plain number, list or function form, then names and
// bare hex through ColorToHex. The result is a number with red in the low byte, or -1 for no
// colour.
std::int32_t Corvex::ColorToLong(std::string_view pColor) {
  const std::string_view text = Clipped(pColor);
  if (text.empty()) return kNoColour;
  if (text[0] == '#') return _ColorFromHex(pColor);
  // Digits alone are a decimal colour number, not hex, so "112233" never reaches the hex reading
  // below.
  if (text.find_first_not_of("01234567890-.") == std::string_view::npos) {
    std::int64_t number = 0;
    return ReadColourNumber(text, number) ? Resolve(number) : kNoColour;
  }
  if (std::count(text.begin(), text.end(), ',') >= 2 ||
      (Contains(text, '(') && Contains(text, ')')))
    return _ColorFromCsl(text);
  const std::string hex = ColorToHex(pColor, 0);
  // ColorToHex hands unknown text back cut to six characters instead of reporting it, so the
  // result has to be tested for hex digits here.
  if ((hex.size() == 3 || hex.size() == 6) && AllHex(hex)) return _ColorFromHex("#" + hex);
  return kNoColour;
}

std::int32_t Corvex::_ColorFromHex(std::string_view pColor) {
  std::string_view text = pColor;
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  text = Clipped(text);
  if ((text.size() != 3 && text.size() != 6) || !AllHex(text)) return kNoColour;
  const std::string six = text.size() == 3 ? Doubled(text) : std::string(text);
  std::int32_t colour = 0;
  // The first pair goes to the lowest byte: "ff8000" gives 255 + 128 * 256 = 33023.
  for (int i = 0; i < 3; ++i)
    colour |= (HexValue(six[2 * i]) * 16 + HexValue(six[2 * i + 1])) << (8 * i);
  return colour;
}

// Reads "255,128,0" or "rgb(255,128,0)", both giving 33023. Missing numbers count as 0, and a
// fourth one, such as an alpha value, is not read.
std::int32_t Corvex::_ColorFromCsl(std::string_view pColor) {
  std::string_view text = pColor;
  std::string_view word;
  const size_t open = text.find('(');
  if (open != std::string_view::npos) {
    word = Trimmed(text.substr(0, open));
    text = text.substr(open + 1);
  }
  text = text.substr(0, text.find(')'));
  // Hue forms and percentages are not red, green and blue numbers.
  const std::string name = LowerText(word);
  if (name == "hsl" || name == "hsla" || Contains(text, '%')) return kNoColour;
  std::string kept;
  for (char c : text)
    if (picture_detail::IsDigit(c) || c == ',' || c == '.' || c == '-') kept.push_back(c);
  if (kept.empty()) return kNoColour;
  std::int32_t colour = 0;
  size_t start = 0;
  // When no comma is left, comma equals the size and start moves one past it, which ends the loop.
  // After a trailing comma start equals the size, and one empty piece is still read.
  for (int piece = 0; piece < 3 && start <= kept.size(); ++piece) {
    const size_t comma = std::min(kept.find(',', start), kept.size());
    const double value = runtime::TextToNumber(std::string_view(kept).substr(start, comma - start));
    // Values outside 0 to 255 are held at the nearer end so that they can't spill into the next
    // byte; fractions are cut off.
    const int byte = value <= 0 ? 0 : value >= 255 ? 255 : static_cast<int>(value);
    colour |= byte << (8 * piece);
    start = comma + 1;
  }
  return colour;
}

// Turns the object's own decimal colour number into hex text and empties the value when the number
// stands for no colour.
void Corvex::_ColorToHex(int pAddHash) {
  std::int64_t number = static_cast<std::int64_t>(runtime::TextToNumber(GetValuePtr()));
  const std::int32_t colour = Resolve(number);
  if (colour == kNoColour) {
    Free();
    return;
  }
  SetValue((pAddHash != 0 ? "#" : "") + HexOf(colour));
}

std::string Corvex::ColorToHex(std::string_view pColor, int pAddHash) {
  std::string text(Clipped(pColor));
  if (text.empty()) return "";
  if (text[0] == '#') {
    if (text.size() == 4) text = Doubled(std::string_view(text).substr(1));
  } else {
    // The list becomes a decimal number so that the number branch below can finish the work. A
    // list that can't be read becomes "-1", which is outside the system colours and ends as empty
    // text.
    if (Contains(text, ',') || (Contains(text, '(') && Contains(text, ')')))
      text = std::to_string(_ColorFromCsl(text));
    std::int64_t number = 0;
    // Numbers are tested before bare hex digits, so "123" is decimal and gives "7b0000", not
    // "112233".
    if (ReadColourNumber(text, number)) {
      Corvex colour(text);
      colour._ColorToHex(pAddHash);
      text = colour.GetValue();
    } else {
      // Spaces inside a name are dropped before the lookup, so "light blue" is looked up as
      // "lightblue".
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      const std::string_view named = text.size() >= 3 ? ColourByName(LowerText(text)) : "";
      if (!named.empty()) {
        text = "#" + std::string(named);
      } else if (text.find_first_not_of("1234567890abcdefhABCDEFH") == std::string::npos) {
        // An "h" marks hex, as in "ff8000h", and is not part of the digits.
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](char c) { return c == 'h' || c == 'H'; }),
                   text.end());
        if (text.size() == 3) text = Doubled(text);
      }
    }
  }
  if (text.empty()) return "";
  // The branches above leave the text with or without "#", so the form asked for is settled here.
  // Text that matched no form also gets this far and is merely cut to length.
  if (pAddHash == 0) {
    if (text[0] == '#') text.erase(0, 1);
    text = text.substr(0, 6);
  } else {
    if (text[0] != '#') text.insert(0, 1, '#');
    text = text.substr(0, 7);
  }
  return std::string(Clipped(text));
}
