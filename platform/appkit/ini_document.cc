/*
 * Holds INI text as a list of lines, so that an edit touches one entry and leaves the others as
 * they were. Get and Set both locate the section with Find, then the entry with FindEntry; the
 * line positions these return hold only until a line is inserted. Text ends every line with "\n",
 * so "\r\n" endings are not kept and a last line without a line end gains one. Set doesn't check
 * its arguments: callers ask Writable first.
 */
#include "platform/appkit/ini_document.h"

#include <algorithm>

#include "platform/runtime/case.h"

namespace appkit {
namespace {

constexpr std::size_t kNone = std::string::npos;

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == kNone) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return runtime::Lower(x) == runtime::Lower(y);
         });
}

// The name of a "[section]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trimmed(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // Text after the first "]" is ignored, so "[Main] ; note" names the section Main.
  std::size_t close = line.find(']');
  if (close == kNone) return std::nullopt;
  return Trimmed(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trimmed(line);
  return line.empty() || line.front() == ';' || line.front() == '#';
}

}  // namespace

// A final "\n" adds no empty line: "a\r\nb\n" becomes the two lines "a" and "b".
IniDocument::IniDocument(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    text.remove_prefix(end == kNone ? text.size() : end + 1);
  }
}

// Only the first section of a given name is found; the entries of a later one with the same name
// are not seen.
IniDocument::Body IniDocument::Find(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return {i + 1, end};
  }
  return {kNone, kNone};
}

std::size_t IniDocument::FindEntry(const Body& body, std::string_view entry) const {
  if (body.begin == kNone) return kNone;
  for (std::size_t i = body.begin; i < body.end; ++i) {
    std::string_view line = lines_[i];
    // The first "=" splits the line, so a value may itself contain one: "Url=a=b" reads as "a=b".
    std::size_t equals = line.find('=');
    if (equals != kNone && !IsComment(line) && SameName(Trimmed(line.substr(0, equals)), entry)) {
      return i;
    }
  }
  return kNone;
}

// An entry with nothing after its "=" gives an empty string, while a missing entry gives nullopt.
std::optional<std::string> IniDocument::Get(std::string_view section,
                                            std::string_view entry) const {
  std::size_t at = FindEntry(Find(section), entry);
  if (at == kNone) return std::nullopt;
  std::string_view line = lines_[at];
  return std::string(Trimmed(line.substr(line.find('=') + 1)));
}

void IniDocument::Set(std::string_view section, std::string_view entry, std::string_view value) {
  std::string line = std::string(entry) + "=" + std::string(value);
  Body body = Find(section);
  if (body.begin == kNone) {
    // Parts the new section from the text above with a blank line, unless there is one already or
    // the document is empty.
    if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  std::size_t at = FindEntry(body, entry);
  if (at != kNone) {
    // The whole line is replaced, so the name takes the caller's spelling and any blanks around
    // "=" go.
    lines_[at] = std::move(line);
    return;
  }
  // After the section's last entry, before the blank lines that part it from the next one.
  std::size_t end = body.end;
  while (end > body.begin && Trimmed(lines_[end - 1]).empty()) --end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(line));
}

std::string IniDocument::Text() const {
  std::string text;
  for (const std::string& line : lines_) text.append(line).push_back('\n');
  return text;
}

// Refuses what wouldn't read back under the same name: a "]" would end the section name early, a
// "=" would cut the entry name, and a leading "[", ";" or "#" would turn the line into a header or
// comment. Entry names with outer blanks fail too, as FindEntry compares trimmed names.
bool IniDocument::Writable(std::string_view section, std::string_view entry,
                           std::string_view value) {
  auto breaks_line = [](std::string_view text) {
    return text.find_first_of("\r\n") != kNone || text.find('\0') != kNone;
  };
  std::string_view name = Trimmed(entry);
  return !breaks_line(section) && !breaks_line(entry) && !breaks_line(value) &&
         !Trimmed(section).empty() && section.find(']') == kNone && !name.empty() &&
         name == entry && entry.find('=') == kNone && name.front() != '[' && name.front() != ';' &&
         name.front() != '#';
}

}  // namespace appkit
