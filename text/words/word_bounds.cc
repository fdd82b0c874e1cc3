/*
 * Decides where words begin and end, from a 256-entry table of separator bytes built once per
 * Separators object. WordStartIn finds a start, WordEndIn takes that start and finds the last byte
 * of the word, and a caller walks on from the byte after it. The start search goes by the table,
 * apart from ampersand sequences, while the end search can also let an apostrophe or a number's
 * punctuation stay inside a word.
 */
#include "text/words/word_bounds.h"

#include "platform/runtime/case.h"
#include "text/support/text_range.h"

namespace corvex_detail {

namespace {

constexpr std::string_view kPunctuation = ".,-;\"'!?&()*/+=<>: ";
constexpr std::string_view kBlanks = "\r\n\t";

}  // namespace

Separators::Separators(int textType, std::string_view charList) : type_(textType) {
  auto add = [this](std::string_view bytes) {
    for (char c : bytes) table_[static_cast<unsigned char>(c)] = true;
  };
  if (textType == 2) {
    add(" ");
    return;
  }
  // Control bytes separate for type 8 even when the caller supplies a list, because they are added
  // before that list is looked at.
  if (textType == 8) {
    for (int b = 0; b < 0x20; ++b) table_[b] = true;
  }
  if (!charList.empty()) {
    add(charList);
    apostropheRule_ = charList.find('\'') != std::string_view::npos;
    return;
  }
  add(kPunctuation);
  if (textType == 1) table_['&'] = false;
  if (textType != 8) add(kBlanks);
}

int WordStartIn(std::string_view text, int start, int direction, const Separators& separators) {
  const int length = Size(text);
  if (start < 1 || start > length) return 0;
  if (direction >= 0) {
    for (int i = start; i <= length;) {
      char c = text[i - 1];
      if (separators.TextType() == 1 && c == '&') {
        // A sequence from '&' to ';' is skipped whole: in "&nbsp;word" the semicolon has offset 5,
        // so the scan resumes at position 7, the "w". Without a semicolon just the '&' is passed.
        size_t semicolon = text.find(';', static_cast<size_t>(i));
        i = semicolon == std::string_view::npos ? i + 1 : static_cast<int>(semicolon) + 2;
      } else if (separators.Is(c)) {
        ++i;
      } else {
        return i;
      }
    }
    return 0;
  }
  // Going left, separators are passed until a word byte is met, then the word is followed to its
  // first byte. A start inside a word therefore answers that word's own start.
  bool inWord = false;
  for (int i = start; i >= 1; --i) {
    bool separator = separators.Is(text[i - 1]);
    if (separator && inWord) return i + 1;
    inWord = inWord || !separator;
  }
  return inWord ? 1 : 0;
}

int WordEndIn(std::string_view text, int start, const Separators& separators, bool smartWords) {
  const int length = Size(text);
  if (start < 1 || start > length) return 0;
  if (start == length) return separators.Is(text[length - 1]) ? 0 : length;
  for (int i = start; i <= length; ++i) {
    char c = text[i - 1];
    bool separator = separators.Is(c);
    if (separator && separators.TextType() != 2 && static_cast<unsigned char>(c) >= 0x20) {
      if (c == '\'' && separators.ApostropheRule()) {
        // goin', don't: the apostrophe stays with its word.
        bool letterFollows = i < length && runtime::IsAlpha(text[i]);
        // The bound on i keeps both bytes looked back at within the word.
        bool afterIn = i >= start + 2 && runtime::Lower(text[i - 3]) == 'i' &&
                       runtime::Lower(text[i - 2]) == 'n';
        // In "goin'" the apostrophe at position 5 follows "in" and stays; one with neither a
        // letter after it nor "in" before it ends the word.
        separator = !letterFollows && !afterIn;
      } else if (smartWords && (c == ',' || c == '.' || c == '/' || c == ':') && i > start &&
                 i < length && IsDigitByte(text[i - 2]) && IsDigitByte(text[i])) {
        // A mark between two digits belongs to the number, so "3.14" is one word.
        separator = false;
      }
    }
    if (separator) return i == start ? 0 : i - 1;
  }
  return length;
}

}  // namespace corvex_detail
