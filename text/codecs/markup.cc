// Mark-up edits: re-indenting HTML, namespace prefixes, attributes of a tag, merging fragments.
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

// Spaces added or taken away per nesting level.
constexpr int kIndentStep = 2;
constexpr std::string_view kSpecialTags[] = {"iframe", "body", "script", "style", "header", "html"};
// Their content is written as it stands, line breaks included.
constexpr std::string_view kVerbatimTags[] = {"pre", "textarea", "script", "style"};

// What the last closed tag was, as long as nothing has followed it; None once text or another tag
// has begun.
enum class TagKind { None, Start, End, Whole, Comment, Special, Break };

template <std::size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// Whether `text` at `at` starts with "</" + name, in any case.
bool ClosesElement(std::string_view text, std::size_t at, std::string_view name) {
  // The caller has already seen the "<". The size test comes first so that text[at + 1] and the
  // name stay inside the text; name must be lower case, as only the text is lowered.
  if (at + 2 + name.size() > text.size() || text[at + 1] != '/') return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (runtime::Lower(text[at + 2 + k]) != name[k]) return false;
  }
  return true;
}

// Copies the input in one pass and delays each layout decision: CloseTag records the kind of tag
// in pending_, and the next character decides through OpenTag or Text whether a line break goes in
// between. "<div><p>x</p></div>" puts "<p>x</p>" on its own line, indented by 2, and "</div>" on
// the next at 0.
class HtmlFormatter {
 public:
  explicit HtmlFormatter(std::string_view in) : in_(in) { out_.reserve(in.size() + in.size() / 4); }

  std::string Run() {
    for (std::size_t i = 0; i < in_.size(); ++i) {
      char c = in_[i];
      // Inside a verbatim element only its own closing tag is recognised; other "<" characters,
      // spaces and line breaks are copied as they stand.
      if (!verbatim_.empty() && !inTag_) {
        if (c == '<' && ClosesElement(in_, i, verbatim_)) {
          verbatim_ = {};
          OpenTag(i);
        } else {
          Text(c);
        }
        continue;
      }
      if (c == '\r' || c == '\n') {
        // A line break separates words like a space; a CR LF pair is one break.
        if (c == '\r' && i + 1 < in_.size() && in_[i + 1] == '\n') continue;
        c = ' ';
      }
      if (c == '<') {
        OpenTag(i);
      } else if (c == '>') {
        CloseTag(i);
      } else if (c == ' ') {
        if (inTag_) attributes_ = true;
        // A space right after a tag is dropped, so old indentation between tags does not add to
        // the new. Inside a tag OpenTag has already reset pending_, so the spaces between
        // attributes survive.
        if (pending_ == TagKind::None) out_.push_back(' ');
      } else if (inTag_) {
        // The name ends at the first space; a leading or trailing slash belongs to it, as in "/p"
        // or "br/".
        if (!attributes_) name_.push_back(runtime::Lower(c));
        out_.push_back(c);
      } else {
        Text(c);
      }
    }
    return std::move(out_);
  }

 private:
  void NewLine() {
    out_.append("\r\n");
    if (indent_ > 0) out_.append(static_cast<std::size_t>(indent_), ' ');
  }

  void OpenTag(std::size_t at) {
    inTag_ = true;
    attributes_ = false;
    name_.clear();
    // Only a tag that directly follows another starts a new line. Text resets pending_, so a
    // closing tag after text stays on the same line.
    if (pending_ != TagKind::None) {
      if (at + 1 < in_.size() && in_[at + 1] == '/') {
        indent_ -= kIndentStep;
      } else if (pending_ == TagKind::Start || pending_ == TagKind::Special) {
        indent_ += kIndentStep;
      }
      NewLine();
      pending_ = TagKind::None;
    }
    tagStart_ = at;
    out_.push_back('<');
  }

  void CloseTag(std::size_t at) {
    std::string_view tag = in_.substr(tagStart_, at - tagStart_ + 1);
    // The order of these tests matters: "<br/>" also ends in a slash and would otherwise count as
    // Whole, which puts no line break before the text that follows.
    if (name_ == "br" || name_ == "br/") {
      pending_ = TagKind::Break;
    } else if (at > 0 && in_[at - 1] == '/') {
      pending_ = TagKind::Whole;
    } else if (tag.size() > 1 && tag[1] == '/') {
      pending_ = TagKind::End;
    } else if (tag.starts_with("<!--") && tag.ends_with("-->")) {
      pending_ = TagKind::Comment;
    } else if (OneOf(name_, kSpecialTags)) {
      pending_ = TagKind::Special;
    } else {
      pending_ = TagKind::Start;
    }
    // A self-closed "<script/>" was classed as Whole above, so it does not start a verbatim
    // stretch that would wait for a closing tag.
    if ((pending_ == TagKind::Start || pending_ == TagKind::Special) &&
        OneOf(name_, kVerbatimTags)) {
      verbatimName_ = name_;
      // verbatim_ is a view of verbatimName_, so that string must not change while the view is in
      // use.
      verbatim_ = verbatimName_;
    }
    inTag_ = false;
    out_.push_back('>');
  }

  void Text(char c) {
    if (pending_ == TagKind::Special) indent_ += kIndentStep;
    if (pending_ == TagKind::Special || pending_ == TagKind::Break) NewLine();
    pending_ = TagKind::None;
    out_.push_back(c);
  }

  std::string_view in_;
  std::string out_;
  int indent_ = 0;
  bool inTag_ = false;
  bool attributes_ = false;
  std::string name_;
  std::size_t tagStart_ = 0;
  TagKind pending_ = TagKind::None;
  std::string verbatimName_;
  std::string_view verbatim_;  // the element whose content is being copied, or empty
};

}  // namespace

void Corvex::FormatHtml() {
  // The formatter reads the value through a view while building a separate string, so the value is
  // replaced only after Run has finished.
  Corvex work(HtmlFormatter(UsedBytes()).Run());
  _StealValue(work);
}

// In place: every prefix of a tag name goes ("<a:b:c>" becomes "<c>"); attributes stay.
void Corvex::RemoveXmlPrefixes() {
  // For "</x:y>" mark moves from the "<" to the "/", and the colon sets w back to just after it,
  // giving "</y>". A colon in an attribute is kept because the space before it has cleared mark. w
  // never passes r, so unread bytes are not overwritten.
  int w = 0;
  int mark = -1;  // where the tag name starts in the output: its "<", or the "/" after it
  for (int r = 0; r < _DataEnd; ++r) {
    const char c = Value.Address[r];
    if (c == '<') {
      mark = w;
    } else if (c == '/' && mark >= 0 && mark == w - 1 && Value.Address[mark] == '<') {
      mark = w;
    } else if (c == ' ' || c == '>') {
      mark = -1;
    } else if (c == ':' && mark >= 0) {
      w = mark + 1;
      continue;
    }
    Value.Address[w++] = c;
  }
  if (w < _DataEnd) SetLength(w);
}

// In place: each kept stretch moves once.
void Corvex::RemoveAttributes(std::string_view pTag, int pCount) {
  // The space at the end limits matches to tags that have something after the name, and keeps "td"
  // from matching "<tdx".
  const std::string search = "<" + std::string(Clipped(pTag)) + " ";
  const std::string_view text = UsedBytes();
  std::size_t read = 0;
  std::size_t w = 0;
  int removed = 0;
  for (;;) {
    std::size_t match = text.find(search, read);
    if (match == std::string_view::npos) break;
    std::size_t close = text.find('>', match);
    if (close == std::string_view::npos) break;
    std::size_t keepTo = match + search.size() - 1;  // the tag name, without the space
    // For "<td class=x>a" this keeps "<td", and reading resumes at the ">", giving "<td>a". The
    // stretches may overlap, hence memmove; writing stays behind close, so the search still sees
    // original text.
    std::memmove(Value.Address + w, Value.Address + read, keepTo - read);
    w += keepTo - read;
    read = close;
    // A pCount of 0 means no limit.
    if (pCount != 0 && ++removed == pCount) break;
  }
  // A removal always moves read past 0, so 0 means nothing was changed.
  if (read == 0) return;
  std::memmove(Value.Address + w, Value.Address + read, text.size() - read);
  SetLength(static_cast<int>(w + text.size() - read));
}

// Places the fragment after the first ">" for 1 or before the last "<" for -1. In "<a><b/></a>"
// these are offsets 3 and 7. With no such place, or one at the very edge of the value, the
// fragment is appended; other values of pWhere change nothing.
void Corvex::MergeXml(std::string_view pNew, int pWhere) {
  StableText fragment(*this, Clipped(pNew));
  if (fragment.view().empty()) return;
  // An empty value takes the fragment whatever the place asked for.
  if (_DataEnd == 0) {
    Append(fragment.view());
    return;
  }
  if (pWhere != 1 && pWhere != -1) return;
  const std::string_view value = UsedBytes();
  std::size_t at = std::string_view::npos;
  if (pWhere == 1) {
    std::size_t close = value.find('>');
    if (close != std::string_view::npos && close + 1 < value.size()) at = close + 1;
  } else {
    std::size_t open = value.rfind('<');
    if (open != std::string_view::npos && open > 0) at = open;
  }
  if (at == std::string_view::npos) {
    Append(fragment.view());
    return;
  }
  Insert(static_cast<int>(at) + 1, fragment.view());
}

// The sections go before the single tags, because removing the tags first would leave styles and
// scripts behind as text. Entities become characters last, so that a "<" written as an entity is
// not taken for the start of a tag.
void Corvex::RemoveHtml() {
  HtmlEntityToDec();
  for (std::string_view section : {"head", "style", "script"}) {
    Remove("<" + std::string(section), "</" + std::string(section) + ">", 1);
  }
  LineEndings(1, 4);
  Remove("<", ">");
  Squeeze(2, {}, 1);
  DecEntityToChar();
}
