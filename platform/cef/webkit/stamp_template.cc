/*
 * Reads a small HTML text in one pass and gives the text it shows as runs of equal size and
 * alignment. StampRuns walks the input with a stack of open elements; ReadTag takes a tag apart,
 * and ApplyStyle changes a copy of the parent's style, which is how styles inherit. Template text
 * goes through Decode, page values do not, and both end in RunBuilder, which collapses white space
 * across pieces and trims the ends in Finish. Malformed input raises no error: an unfinished tag
 * or comment ends the reading, and the runs collected so far are kept.
 */
#include "platform/cef/webkit/stamp_template.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace cef_webkit {
namespace {

// These have no closing tag, so they must not go on the stack: their style would cling to the text
// after them.
constexpr std::string_view kVoidElements[] = {"area",  "base",   "br",    "col",  "embed",
                                              "hr",    "img",    "input", "link", "meta",
                                              "param", "source", "track", "wbr"};
// Elements whose content is never shown.
constexpr std::string_view kHiddenContent[] = {"head",  "noscript", "script",
                                               "style", "template", "title"};
// CSS counts 96 pixels to the inch and type 72 points, so 72 / 96 = 0.75: 16px is 12 points.
constexpr double kPointsPerPixel = 0.75;
constexpr double kMaxFontSize = 72.0;

// A child starts with a copy of its parent's style. Nothing sets hidden back to false, so a child
// of a hidden element stays hidden.
struct Style {
  double font_size = kDefaultStampFontSize;
  StampAlign align = StampAlign::kLeft;
  bool hidden = false;
};

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool self_closing = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = g_ascii_tolower(c);
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <std::size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Reads the tag that starts at text[at] ('<'); answers the position after it, or npos when the
// text ends inside it.
std::size_t ReadTag(std::string_view text, std::size_t at, Tag* tag) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') {
    tag->closing = true;
    ++i;
  }
  // '/' ends a name, so "<br/>" reads as the name "br" followed by the self-closing mark.
  auto name_end = [&](char c) { return IsSpace(c) || c == '>' || c == '/' || c == '='; };
  std::size_t start = i;
  while (i < text.size() && !name_end(text[i])) ++i;
  tag->name = Lower(text.substr(start, i - start));
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size()) break;
    if (text[i] == '>') return i + 1;
    if (text[i] == '/') {
      tag->self_closing = true;
      ++i;
      continue;
    }
    start = i;
    while (i < text.size() && !name_end(text[i])) ++i;
    std::string name = Lower(text.substr(start, i - start));
    // Spaces, '>' and '/' were handled above, so an empty name means '='. Stepping over it keeps
    // the loop moving; the nameless attribute is dropped below.
    if (i == start) ++i;  // a stray '='
    std::string value;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        // A quoted value may hold '>' and spaces; without its closing quote the tag counts as
        // unfinished.
        std::size_t close = text.find(text[i], i + 1);
        if (close == std::string_view::npos) return std::string_view::npos;
        value = text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        // An unquoted value runs to a space or '>', so a slash belongs to it: "<a href=x/>" gives
        // "x/" and no self-closing mark.
        start = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '>') ++i;
        value = text.substr(start, i - start);
      }
    }
    if (!name.empty()) tag->attributes.emplace_back(std::move(name), std::move(value));
  }
  return std::string_view::npos;
}

void AppendUtf8(gunichar c, std::string* out) {
  // g_unichar_to_utf8 writes at most 6 bytes and no terminator; the length it returns bounds the
  // append.
  char bytes[6];
  out->append(bytes, g_unichar_to_utf8(c, bytes));
}

// The text with its character references replaced.
std::string Decode(std::string_view text) {
  static constexpr std::pair<std::string_view, gunichar> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    // A reference must end within 10 characters of its '&'. "&#x10FFFF;" just fits, with the
    // semicolon at distance 9, while in "AT&T and others;" the distance is 13 and the '&' stays as
    // text.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out.push_back(text[i]);
      continue;
    }
    std::string_view name = text.substr(i + 1, semicolon - i - 1);
    gunichar c = 0;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      std::string_view digits = name.substr(hex ? 2 : 1);
      unsigned value = 0;
      auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      // The digits must be used up and name a valid character. "&#65;" gives 'A'; "&#65x;", zero,
      // surrogates and values above 0x10FFFF leave c at 0, and the text stays as written.
      if (error == std::errc() && end == digits.data() + digits.size() &&
          g_unichar_validate(value) && value != 0)
        c = value;
    } else {
      for (const auto& [entity, character] : kNamed) {
        if (name == entity) c = character;
      }
    }
    if (c == 0) {
      out.push_back(text[i]);
      continue;
    }
    AppendUtf8(c, &out);
    // The loop's increment then steps past the semicolon. Output is not read again, so "&amp;lt;"
    // becomes "&lt;" and not '<'.
    i = semicolon;
  }
  return out;
}

// The size in points, at most 72. With 10 inherited, "2em" gives 20, "50%" gives 5, "16px" gives
// 12 and a bare "24" gives 18; an unknown unit or an unreadable number keeps the inherited size.
double FontSize(std::string_view value, double inherited) {
  struct Unit {
    std::string_view name;
    double points;  // per unit; of the inherited size when relative
    bool relative;
  };
  static constexpr Unit kUnits[] = {{"pt", 1, false},
                                    {"px", kPointsPerPixel, false},
                                    {"", kPointsPerPixel, false},
                                    {"em", 1, true},
                                    {"rem", 1, true},
                                    {"%", 0.01, true}};
  value = Trim(value);
  double number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Written as a negation so that NaN, which from_chars accepts, is turned away along with zero
  // and negative numbers.
  if (error != std::errc() || !(number > 0)) return inherited;
  std::string unit = Lower(Trim(std::string_view(end, value.data() + value.size() - end)));
  for (const Unit& known : kUnits) {
    if (known.name == unit)
      return std::min(number * known.points * (known.relative ? inherited : 1.0), kMaxFontSize);
  }
  return inherited;
}

void ApplyStyle(std::string_view css, Style* style) {
  while (!css.empty()) {
    std::size_t semicolon = css.find(';');
    std::string_view declaration = css.substr(0, semicolon);
    // The last declaration needs its own case: npos + 1 is 0, so substr would return the whole
    // text again and the loop would not end.
    css = semicolon == std::string_view::npos ? std::string_view() : css.substr(semicolon + 1);
    std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    std::string property = Lower(Trim(declaration.substr(0, colon)));
    std::string value = Lower(Trim(declaration.substr(colon + 1)));
    if (property == "font-size") {
      style->font_size = FontSize(value, style->font_size);
    } else if (property == "text-align" || property == "float") {
      // text-align and float set the same field, so the later declaration wins. A value not
      // listed, such as "none", leaves the alignment as it was.
      static constexpr std::pair<std::string_view, StampAlign> kAligns[] = {
          {"left", StampAlign::kLeft},    {"start", StampAlign::kLeft},
          {"justify", StampAlign::kLeft}, {"center", StampAlign::kCenter},
          {"right", StampAlign::kRight},  {"end", StampAlign::kRight}};
      for (const auto& [name, align] : kAligns) {
        if (name == value) style->align = align;
      }
    } else if (property == "display" && value == "none") {
      style->hidden = true;
    } else if (property == "visibility" && value == "hidden") {
      style->hidden = true;
    }
  }
}

// The value an element of `classes` stands for; false when it names none.
bool ValueOf(std::string_view classes, const PageFacts& facts, std::string* value) {
  const std::pair<std::string_view, std::string> values[] = {
      {"title", facts.title},
      {"url", facts.url},
      {"date", facts.date},
      {"pageNumber", std::to_string(facts.page_number)},
      {"totalPages", std::to_string(facts.total_pages)}};
  // Classes are tried in the order written, and the first known one decides: "big url title" gives
  // the address. Matching is case-sensitive.
  while (!classes.empty()) {
    std::size_t start = 0;
    while (start < classes.size() && IsSpace(classes[start])) ++start;
    std::size_t end = start;
    while (end < classes.size() && !IsSpace(classes[end])) ++end;
    std::string_view name = classes.substr(start, end - start);
    classes.remove_prefix(end);
    for (const auto& [known, text] : values) {
      if (known != name) continue;
      *value = text;
      return true;
    }
  }
  return false;
}

// Collects shown text into runs, collapsing white space as HTML shows it.
class RunBuilder {
 public:
  void Add(std::string_view text, const Style& style) {
    for (char c : text) {
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass
      // for control characters. A non-breaking space is such bytes, so it is kept.
      if (IsSpace(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        if (last_was_space_) continue;
        c = ' ';
        last_was_space_ = true;
      } else {
        last_was_space_ = false;
      }
      // A run goes on while size and alignment stay the same, even across elements: the default
      // footer's page number, slash and total become one run, such as "3/9".
      if (runs_.empty() || runs_.back().align != style.align ||
          runs_.back().font_size != style.font_size)
        runs_.push_back(StampRun{{}, style.font_size, style.align});
      runs_.back().text.push_back(c);
    }
  }

  // Trims the outer ends of each alignment's text and leaves spaces between its runs alone. Moves
  // the runs out, so it is to be called once.
  std::vector<StampRun> Finish() {
    for (StampAlign align : {StampAlign::kLeft, StampAlign::kCenter, StampAlign::kRight}) {
      auto same = [&](const StampRun& run) { return run.align == align; };
      auto first = std::find_if(runs_.begin(), runs_.end(), same);
      if (first == runs_.end()) continue;
      auto last = std::find_if(runs_.rbegin(), runs_.rend(), same);
      // In a run of spaces alone the search gives npos, which erases everything; below, npos + 1
      // is 0 with the same effect. Such runs are then removed.
      first->text.erase(0, first->text.find_first_not_of(' '));
      last->text.erase(last->text.find_last_not_of(' ') + 1);
    }
    std::erase_if(runs_, [](const StampRun& run) { return run.text.empty(); });
    return std::move(runs_);
  }

 private:
  std::vector<StampRun> runs_;
  // Starts true so that leading white space is dropped. It carries over between calls, so "a "
  // followed by " b" keeps a single space.
  bool last_was_space_ = true;
};

}  // namespace

// For the default header with date "1 May" and title "News", the div sets 8 points and center; the
// date's span floats left, giving the run "1 May", and the title's span inherits center, giving
// "News".
std::vector<StampRun> StampRuns(std::string_view html, const PageFacts& facts) {
  struct Open {
    std::string name;
    Style style;
    bool replaced;  // content stands for a value and is not shown
  };
  std::vector<Open> open;
  Style root;
  auto current = [&]() -> const Style& { return open.empty() ? root : open.back().style; };
  // Looks through the whole stack, since text may sit several elements deep inside one whose
  // content a value replaces.
  auto silenced = [&] {
    return std::any_of(open.begin(), open.end(), [](const Open& e) { return e.replaced; });
  };
  RunBuilder runs;

  std::size_t i = 0;
  while (i < html.size()) {
    // Tested before tags, because ReadTag would end a comment at the first '>' inside it.
    if (html.compare(i, 4, "<!--") == 0) {
      std::size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const bool tag_start =
        html[i] == '<' && i + 1 < html.size() &&
        (g_ascii_isalpha(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!');
    if (!tag_start) {
      // Searching from i + 1 gets past a '<' that starts no tag: "1 < 2" is added as "1 " and then
      // "< 2".
      std::size_t next = html.find('<', i + 1);
      if (next == std::string_view::npos) next = html.size();
      // Decoded only after the text is cut at '<', so "&lt;" cannot open a tag.
      if (!current().hidden && !silenced()) runs.Add(Decode(html.substr(i, next - i)), current());
      i = next;
      continue;
    }
    Tag tag;
    std::size_t after = ReadTag(html, i, &tag);
    if (after == std::string_view::npos) break;
    i = after;
    if (tag.name.empty() || tag.name[0] == '!') continue;  // a doctype or the like
    if (tag.closing) {
      auto match = std::find_if(open.rbegin(), open.rend(),
                                [&](const Open& e) { return e.name == tag.name; });
      // Closes the nearest element of that name and whatever was left open inside it: with div,
      // span, b open, "</span>" leaves div. The reverse iterator is advanced by one because base()
      // points one element further on. A closing tag without a match is ignored.
      if (match != open.rend()) open.erase(std::next(match).base(), open.end());
      continue;
    }
    if (OneOf(tag.name, kHiddenContent)) {
      std::size_t close = html.find("</" + tag.name, i);
      // Skips to the closing tag without reading the content, so a '<' in a script opens nothing.
      // The closing tag is read next and matches nothing, as these elements are not pushed.
      i = close == std::string_view::npos ? html.size() : close;
      continue;
    }
    Style style = current();
    std::string value;
    bool has_value = false;
    for (const auto& [name, text] : tag.attributes) {
      if (name == "style") ApplyStyle(text, &style);
      if (name == "class") has_value = ValueOf(text, facts, &value);
      if (name == "hidden") style.hidden = true;
    }
    // The output is a single line, so a break becomes a space, which collapses with its
    // neighbours.
    if (tag.name == "br") {
      if (!style.hidden && !silenced()) runs.Add(" ", style);
      continue;
    }
    // Added without Decode, so a title containing "&amp;" shows exactly those characters.
    if (has_value && !style.hidden && !silenced()) runs.Add(value, style);
    if (!tag.self_closing && !OneOf(tag.name, kVoidElements))
      open.push_back(Open{tag.name, style, has_value});
  }
  return runs.Finish();
}

}  // namespace cef_webkit
