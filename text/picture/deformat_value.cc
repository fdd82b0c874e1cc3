// Reading values back: the dispatch and the readers of numbers, times, decimal hours, Unix
// timestamps, hex dumps, patterns and scientific numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_format.h"
#include "text/corvex.h"
#include "text/picture/parsed_pictures.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_deformat.h"
#include "text/picture/string_format.h"
#include "text/picture/string_picture.h"

using namespace picture_detail;

namespace {

size_t CountOf(std::string_view text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

std::string Without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// Removes every "am" or "pm" (any case); answers whether one was there.
bool RemoveMarker(std::string& text, char first) {
  bool found = false;
  for (size_t i = 0; i + 1 < text.size();) {
    if (LowerChar(text[i]) == first && LowerChar(text[i + 1]) == 'm') {
      text.erase(i, 2);
      found = true;
    } else {
      ++i;
    }
  }
  return found;
}

// The first four pieces of a time text between separators; further pieces are not read. A
// piece that is a plain run of up to 15 digits (or empty) has its value read on the way, as
// TextToNumber reads it.
struct TimePieces {
  std::string_view piece[4];
  double value[4] = {0, 0, 0, 0};
  bool plain[4] = {true, true, true, true};  // a piece not there is empty
  size_t count = 0;
};

TimePieces SplitAt(std::string_view text, char separator) {
  TimePieces pieces;
  size_t start = 0;
  std::uint64_t whole = 0;
  bool plain = true;
  auto close = [&](size_t end) {
    pieces.piece[pieces.count] = std::string_view(text.data() + start, end - start);
    pieces.plain[pieces.count] = plain && end - start <= 15;
    pieces.value[pieces.count++] = static_cast<double>(whole);
    whole = 0;
    plain = true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == separator) {
      close(i);
      start = i + 1;
      if (pieces.count == 4) return pieces;
    } else if (IsDigit(c)) {
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
      plain = false;
    }
  }
  close(text.size());
  return pieces;
}

// What the time reader takes of its picture; an omitted or blank picture parses to none.
struct TimeReading {
  bool fromZero, unixTime, milli, blankZero;
  char separator;  // ":" without a picture
  std::string hoursPicture;
};

TimeReading TimeReadingOf(std::string_view picture) {
  const StringPicture& pic = ParsedTimePicture(picture);
  return {!pic.Z.Blank(),
          !pic.U.Blank(),
          !pic.Milli.Blank(),
          !pic.B.Blank(),
          pic.PicType.Blank() ? ':' : pic.Separator.First(),
          pic.NumberPart};
}

double DigitsAt(std::string_view text, size_t from, size_t count) {
  return from < text.size() ? DigitsValue(text.substr(from, count)) : 0;
}

}  // namespace

std::string StringDeformat::Translate(std::string_view pText) { return std::string(pText); }

std::string StringDeformat::DeformatValue(std::string_view pValue, std::string_view pPicture) {
  const std::string_view picture = Clipped(pPicture);
  if (pPicture.data() == nullptr || picture.size() < 2 || picture[0] != '@')
    return std::string(pValue);
  switch (LowerChar(picture[1])) {
    case 'l': {
      Corvex colour;
      const char which = At(picture, 3);
      if (which == '1') return std::to_string(colour.ColorToLong(pValue));
      if (which == '2') {
        std::string hex = colour.ColorToHex(pValue, 1);
        hex.resize(20, ' ');
        return hex;
      }
      return std::string(pValue);
    }
    case 't':
      return runtime::NumberToText(DeformatTime(pValue, pPicture));
    case 'h':
      return runtime::NumberToText(DeformatTimeHours(pValue, pPicture));
    case 'p':
    case 'k':
      return DeformatPattern(pValue, pPicture);
    case 'd':
      return runtime::NumberToText(DeformatDate(pValue, pPicture));
    case 'e':
      return DeformatScientific(pValue, pPicture);
    case 'n':
      return DeformatNumber(pValue, pPicture);
    case 'u':
      return runtime::NumberToText(DeformatUnixTimestamp(pValue, pPicture));
    case 'x':
      return DeformatHex(pValue, pPicture);
    default:
      return std::string(pValue);
  }
}

std::string StringDeformat::DeformatNumber(std::string_view pValue, std::string_view pPicture) {
  std::string kept;  // the one result, so that it is built in place
  // A plain run of digits is its own number.
  const std::string_view value = Clipped(pValue);
  if (std::all_of(value.begin(), value.end(), IsDigit)) {
    kept.assign(value);
    return kept;
  }
  std::string text(value);
  const size_t commas = CountOf(text, ','), dots = CountOf(text, '.');
  if (commas > 1) {
    text = Without(text, ',');
  } else if (dots > 1) {
    text = Without(text, '.');
    std::replace(text.begin(), text.end(), ',', '.');
  } else if (commas == 1 && dots == 1) {
    if (text.rfind('.') > text.rfind(',')) {
      text = Without(text, ',');
    } else {
      text = Without(text, '.');
      std::replace(text.begin(), text.end(), ',', '.');
    }
  } else if (commas == 1) {
    const StringPicture& pic = ParsedPicture(pPicture);
    if (!pic.Places.Blank() && pic.Places != "0")
      std::replace(text.begin(), text.end(), ',', '.');
    else
      text = Without(text, ',');
  }
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && text[first] == '(')
    std::replace(text.begin(), text.end(), '(', '-');
  for (char c : text)
    if (IsDigit(c) || c == '.' || c == '-') kept.push_back(c);
  // A trailing minus ("12-") is the sign of the number.
  if (kept.size() > 1 && kept.back() == '-') {
    kept.pop_back();
    if (kept.front() != '-') kept.insert(0, 1, '-');
  }
  return kept;
}

std::string StringDeformat::DeformatScientific(std::string_view pValue,
                                               std::string_view pPicture) {
  return runtime::Pictures().Deformat(pValue, pPicture);
}

double StringDeformat::DeformatTimeHours(std::string_view pValue, std::string_view pPicture) {
  const std::string number = DeformatNumber(pValue, pPicture);
  if (number.empty()) return 0;
  // Time numbers count from 1, so the text formats back as the same hours.
  const double hundredths = std::round(runtime::TextToNumber(number) * 360000);
  return hundredths < 0 ? hundredths - 1 : hundredths + 1;
}

double StringDeformat::DeformatTime(std::string_view pValue, std::string_view pPicture) {
  const TimeReading pic = TimeReadingOf(pPicture);
  // The time follows the first "T" of an ISO date and time.
  const auto t =
      std::find_if(pValue.begin(), pValue.end(), [](char c) { return c == 'T' || c == 't'; });
  std::string_view text =
      t == pValue.end() ? pValue : pValue.substr(static_cast<size_t>(t - pValue.begin()) + 1);
  // Without an "m" there is no "am" or "pm" to take out, and the text is read where it lies.
  std::string unmarked;
  bool pm = false, am = false;
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == 'm' || c == 'M'; })) {
    unmarked.assign(text);
    pm = RemoveMarker(unmarked, 'p');
    am = RemoveMarker(unmarked, 'a');
    text = unmarked;
  }
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text = Trimmed(text.substr(1));
  }
  const double base = !pic.fromZero && !pic.unixTime && !pic.milli ? 1 : 0;
  // The separator: the one before the last two digits, else the picture's.
  char separator = pic.separator;
  if (text.size() > 2) {
    const char c = text[text.size() - 3];
    if (c == '.' || c == '-' || c == ' ' || c == ',' || c == ':') separator = c;
  }
  const TimePieces pieces = SplitAt(text, separator);
  auto piece = [&](size_t i) {
    return pieces.plain[i] ? pieces.value[i] : runtime::TextToNumber(pieces.piece[i]);
  };
  auto present = [&](size_t i) { return !pieces.piece[i].empty(); };
  // The hours are read by DeformatNumber. Ours gives a plain run of digits back as it is;
  // another class's may read them otherwise.
  std::string number;
  std::string_view first = pieces.piece[0];
  const bool ownHours = pieces.plain[0] && typeid(*this) == typeid(StringDeformat);
  if (!ownHours) {
    number = DeformatNumber(pieces.piece[0], pic.hoursPicture);
    first = number;
  }
  double result = 0;
  if (present(1) || present(2) || present(3)) {
    const double hours = ownHours ? pieces.value[0] : runtime::TextToNumber(first);
    result = hours * 360000 + piece(1) * 6000 + piece(2) * 100 + piece(3) + base;
  } else {
    const std::string_view digits = Clipped(first);
    const size_t hourDigits = digits.size() % 2 == 0 ? 2 : 1;
    switch (digits.size()) {
      case 1:
      case 2:
        result = DigitsValue(digits) * 360000 + base;
        break;
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
      case 9: {
        const size_t h = digits.size() == 9 ? 2 : hourDigits;
        result = DigitsAt(digits, 0, h) * 360000 + DigitsAt(digits, h, 2) * 6000 +
                 DigitsAt(digits, h + 2, 2) * 100 + DigitsAt(digits, h + 4, 2) + base;
        if (digits.size() == 9) result += DigitsAt(digits, 8, 1) / 10;
        break;
      }
      default:
        result = 0;
    }
  }
  if (negative) result = -result;
  if (result > 0 && result <= 8640000) {
    if (pm && result < 4320000)
      result += 4320000;
    else if (am && result >= 4320000)
      result -= 4320000;
  }
  if (pic.milli)
    result = std::trunc(result * 10);
  else if (pic.unixTime)
    result = std::trunc(result / 100);
  if (result == 1 && pic.blankZero && !pic.fromZero) result = 0;
  return result;
}

double StringDeformat::DeformatUnixTimestamp(std::string_view pValue,
                                             std::string_view pPicture) {
  const StringPicture pic = ParsedPicture(pPicture);
  const std::string_view text = Clipped(pValue);
  const bool milli = !pic.Milli.Blank();
  const std::string sep(1, pic.Separator.First());

  // The date ends where the formatter put its joiner: at the first joiner whose text before it
  // is a whole date of the date sub-picture. Otherwise at the first separator.
  const double joinerNumber = DigitsValue(pic.N.Text());
  const std::string joiner = joinerNumber == 1 ? " " + sep + " " : joinerNumber == 2 ? sep : "";
  size_t split = std::string_view::npos, skip = 0;
  StringFormat formatter;
  for (size_t at = joiner.empty() ? 1 : text.find(joiner); at < text.size();
       at = joiner.empty() ? at + 1 : text.find(joiner, at + 1)) {
    const std::string_view date = text.substr(0, at);
    if (formatter.FormatDate(DeformatDate(date, pic.DatePart), pic.DatePart, 0) == date) {
      split = at;
      skip = joiner.size();
      break;
    }
  }
  if (split == std::string_view::npos) {
    split = text.find(sep);
    skip = 1;
  }
  const std::string_view dateText =
      split == std::string_view::npos ? std::string_view() : text.substr(0, split);
  const std::string_view timeText =
      split == std::string_view::npos ? std::string_view() : text.substr(split + skip);

  const std::int32_t day = ToLong(std::trunc(DeformatDate(dateText, pic.DatePart)));
  double result = day == 0 ? 0 : PlexaToUnixDate(day, 0, milli ? 1 : 0);
  std::string timePicture = pic.TimePart;
  if (Clipped(timePicture).empty()) timePicture = std::string("@t1zu") + (milli ? "m" : "");
  const std::string lower = LowerText(timePicture);
  if (lower.find('z') == std::string::npos) timePicture += "z";
  if (lower.find('u') == std::string::npos) timePicture += "u";
  if (milli && lower.find('m') == std::string::npos) timePicture += "m";
  return result + DeformatTime(timeText, timePicture);
}

std::string StringDeformat::DeformatHex(std::string_view pValue, std::string_view pPicture) {
  const StringPicture pic = ParsedPicture(pPicture);
  std::string text(Clipped(pValue));
  const char separator = pic.Separator.First();
  text.erase(std::remove_if(text.begin(), text.end(),
                            [&](char c) { return c == '\r' || c == '\n' || c == separator; }),
             text.end());
  const int base = pic.Base;
  if (base < 2 || base > 36) return "";  // not a hex picture
  const size_t width = static_cast<size_t>(HexDigitsPerByte(base));
  Corvex digits;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += width)
    bytes.push_back(static_cast<char>(digits.BaseToDec(text.substr(i, width), base) & 0xFF));
  return bytes;
}

std::string StringDeformat::DeformatPattern(std::string_view pValue, std::string_view pPicture) {
  size_t limit = 99;
  if (pPicture.data() != nullptr && !Clipped(pPicture).empty())
    limit = CountOf(pPicture, '#') + CountOf(pPicture, '<') + 2 * CountOf(pPicture, '>');
  std::string digits;
  for (char c : pValue)
    if (IsDigit(c) && digits.size() < limit) digits.push_back(c);
  return digits;
}
