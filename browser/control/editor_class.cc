// The editor control's calls of the page functions: each is one JavaScript call run in the main
// frame, its texts written as string literals, the editor's texts as Base64 of percent-encoded
// UTF-8, option values as bare numbers or booleans only. Window thread.
#include "browser/control/editor_class.h"

#include <string>

#include "browser/control/script_literal.h"
#include "platform/win32/window_geometry.h"

namespace {

// The text in UTF-8, every byte but ASCII letters, digits and the space as "%" and two
// upper-case hex digits, in Base64 on one line, as a literal.
std::string PageText(const Corvex& text) {
  Corvex encoded;
  encoded.SetValue(text);
  if (encoded.Encoding != Corvex::kUtf8) encoded.ToUnicode(Corvex::kUtf8, text.CodePage);
  encoded.UrlEncode(1);
  encoded.Base64Encode(1);
  return JavaScriptLiteral(encoded);
}

std::string PageText(std::string_view text, int encoding, int codePage) {
  Corvex tagged;
  tagged.SetValue(text);
  tagged.Encoding = static_cast<std::uint8_t>(encoding);
  tagged.CodePage = codePage;
  return PageText(tagged);
}

// Base64 of the UTF-8 text, as a literal.
std::string Base64Literal(std::string_view text, int encoding, int codePage) {
  Corvex encoded;
  encoded.SetValue(text);
  encoded.Encoding = static_cast<std::uint8_t>(encoding);
  encoded.CodePage = codePage;
  if (encoded.Encoding != Corvex::kUtf8) encoded.ToUnicode(Corvex::kUtf8, codePage);
  encoded.Base64Encode(1);
  return JavaScriptLiteral(encoded);
}

std::string Literal(std::string_view text) {
  return JavaScriptLiteral(Corvex::Clipped(text), Corvex::kAnsi, -1);
}

bool Digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at > start;
}

// A decimal number as JavaScript writes one: "-12", "0.5", "1e3".
bool IsNumber(std::string_view text) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  if (!Digits(text, at)) return false;
  if (at < text.size() && text[at] == '.' && !Digits(text, ++at)) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!Digits(text, at)) return false;
  }
  return at == text.size();
}

}  // namespace

CEF_EditorClass::CEF_EditorClass() { Dirty = 1; }

std::int32_t CEF_EditorClass::CallPage(std::string_view function, std::string_view arguments,
                                       bool statement) {
  std::string code = std::string(function) + "(" + std::string(arguments) + ")";
  if (statement) code += ";";
  return Script(code, std::string_view(), Corvex::kAnsi, -1);
}

std::int32_t CEF_EditorClass::InitEditor(std::string_view theme, std::string_view language) {
  if (EditorInitialized != 0 || EditorLoaded == 0) return 0;
  EditorInitialized = 1;
  return CallPage("editorInit", Literal(theme) + "," + Literal(language), false);
}

std::int32_t CEF_EditorClass::SetMode(std::string_view mode) {
  return CallPage("editorSetMode", Literal(mode), false);
}

std::int32_t CEF_EditorClass::SetLanguage(std::string_view language) { return SetMode(language); }

std::int32_t CEF_EditorClass::SetTheme(std::string_view theme) {
  return CallPage("editorSetTheme", Literal(theme), false);
}

// A bare value was written into the call as it came ("^alert(1)" ran as a script).
std::int32_t CEF_EditorClass::SetOption(std::string_view option, std::string_view value) {
  value = Corvex::Clipped(value);
  std::string written;
  if (value.starts_with('^')) {
    const std::string_view bare = value.substr(1);
    if (bare != "true" && bare != "false" && !IsNumber(bare)) {
      ErrorTrap(kRefusedArgument, "CEF_EditorClass.SetOption",
                "an option's bare value must be a number, true or false");
      return 1;
    }
    written = bare;
  } else {
    written = IsNumber(value) ? std::string(value) : Literal(value);
  }
  return CallPage("editorSetOption", Literal(option) + "," + written, false);
}

std::int32_t CEF_EditorClass::PrintContent() { return CallPage("editorPrint", "", false); }

void CEF_EditorClass::InsertText(std::string_view text, int encoding, int codePage) {
  TextMayHaveChanged();
  CallPage("editorInsertText", PageText(text, encoding, codePage), true);
}

void CEF_EditorClass::InsertHtml(std::string_view html, int encoding, int codePage) {
  TextMayHaveChanged();
  CallPage("editorInsertHtml", PageText(Corvex::Clipped(html), encoding, codePage), true);
}

void CEF_EditorClass::ReplaceText(std::string_view search, std::string_view replace,
                                  std::int32_t noCase, std::int32_t all, int encoding,
                                  int codePage) {
  const std::string scope = std::string(noCase != 0 ? "i" : "") + (all != 0 ? "g" : "");
  TextMayHaveChanged();
  CallPage("editorReplaceText",
           Base64Literal(search, encoding, codePage) + "," +
               Base64Literal(scope, Corvex::kUtf8, 65001) + "," +
               Base64Literal(replace, encoding, codePage),
           true);
}

std::int32_t CEF_EditorClass::_SetHeight() {
  runtime::Window* window = GetWindow();
  if (ScriptReady == 0 || EditorLoaded == 0 || window == nullptr) return 1;
  RECT region{};
  if (GetWindowRect(window->ControlHandle(Control), &region) == FALSE) return 1;
  return CallPage("editorSetHeight", std::to_string(region.bottom - region.top - 10), true);
}

// The bound source, whatever the binding's options say.
std::int32_t CEF_EditorClass::UpdateHtml() {
  Corvex text;
  if (_SourceIsBlob != 0) {
    text.FromBlob(_SourceBlob);
  } else if (_SourceText.Bound()) {
    text.SetValue(Corvex::Clipped(_SourceText.Value().AsText()));
  } else if (_SourceCorvex != nullptr) {
    text.SetValue(*_SourceCorvex);
  }
  if (_SourceCorvex == nullptr) {
    text.Encoding = static_cast<std::uint8_t>(_SourceEncoding);
    text.CodePage = _SourceCodePage;
  }
  TextMayHaveChanged();
  return CallPage("editorLoadText", PageText(text), true);
}
