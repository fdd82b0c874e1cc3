/*
 * Drives the Ace editor page in a test web view through its own script functions and checks what
 * the editor then holds, shows or saves. Each test opens a fresh view, loads text with LoadText,
 * runs editor calls as script strings and reads the result back with SavedText or by asking the
 * Ace object itself. Settings that may take effect late are waited for, while text and options are
 * compared at once. Two tests also save a picture and check which files the page asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/editor_page_fixture.h"

namespace {

using testing_support::Base64;
using testing_support::EditorPageTest;
using testing_support::EncodeForPage;
using testing_support::kAwkwardText;

using AceEditorPage = EditorPageTest;

// Ace keeps its editor object on the env property of the element it was made in, so the tests can
// question the editor without help from the page.
constexpr char kEditor[] = "document.getElementById('editor').env.editor";
constexpr char kShown[] =
    "document.querySelector('#editor .ace_content').textContent";  // drawn text

std::string Editor(const std::string& member) { return std::string(kEditor) + "." + member; }

TEST_F(AceEditorPage, GivesBackEveryTextByteForByte) {
  auto view = Open("ace/AceEditor.htm");
  view->Evaluate("editorSetHeight(400);");
  view->Evaluate("editorInit(\"chrome\",\"html\")");
  // Each text would be changed by a different careless step: line end conversion, trimming,
  // percent or plus decoding, script quoting, $& expansion, or entity decoding. The empty text
  // follows a full one in the same view, so it must replace that text and not be skipped.
  const std::string texts[] = {
      std::string(kAwkwardText),
      "windows\r\nline\r\nends\r\n",
      "",
      "trailing spaces   ",
      "%41 is not A, + is not a space, \\ \" ' ` $& $1",
      "&amp; &quot; &apos; &#39; stay entities",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    LoadText(*view, text);
    EXPECT_EQ(SavedText(*view), text);
  }
  // After the loop the page holds the entity text, so the awkward text is loaded again for the
  // drawn text and the picture.
  LoadText(*view, kAwkwardText);
  EXPECT_TRUE(view->WaitFor(kShown + std::string(".includes('line two')")));
  EXPECT_TRUE(view->SavePicture("output/ace_editor.png"));
  ExpectOnlyFilesRequested(*view);
}

TEST_F(AceEditorPage, InitSetsThemeAndModeAndLaterCallsChangeThem) {
  auto view = Open("ace/AceEditor.htm");
  view->Evaluate("editorInit(\"\",\"\")");
  // Empty arguments must give the defaults, chrome and html.
  EXPECT_TRUE(view->WaitFor(Editor("getTheme()") + " === 'ace/theme/chrome'"));
  EXPECT_TRUE(view->WaitFor(Editor("session.$modeId") + " === 'ace/mode/html'"));

  view->Evaluate("editorSetTheme(\"tomorrow_night_eighties\")");
  // Ace puts the theme's CSS class on the editor element, with dashes where the theme name has
  // underscores.
  EXPECT_TRUE(view->WaitFor(
      "document.getElementById('editor').classList.contains('ace-tomorrow-night-eighties')"));
  struct ModeCase {
    const char* mode;
    const char* loaded;
  };
  for (const ModeCase& row :
       {ModeCase{"c_cpp", "ace/mode/c_cpp"}, ModeCase{"perl6", "ace/mode/raku"},
        ModeCase{"xml", "ace/mode/xml"}}) {
    view->Evaluate(std::string("editorSetMode(\"") + row.mode + "\")");
    EXPECT_TRUE(view->WaitFor(Editor("session.$modeId") + " === '" + row.loaded + "'")) << row.mode;
  }
  LoadText(*view, "int main() { return 0; }\n");
  EXPECT_TRUE(view->WaitFor(kShown + std::string(".includes('int main')")));
  EXPECT_TRUE(view->SavePicture("output/ace_editor_dark.png"));
  ExpectOnlyFilesRequested(*view);
}

TEST_F(AceEditorPage, OptionsThatArriveAsOneOrZeroAreFlags) {
  auto view = Open("ace/AceEditor.htm");
  struct OptionCase {
    const char* call;
    const char* shown_by;
    const char* value;
  };
  // The rows run in order in one editor. For wrap, 1 and 0 switch it on and off, but 80 must stay
  // a number and become the column limit.
  const OptionCase cases[] = {
      {"editorSetOption(\"wrap\",1)", "session.getUseWrapMode()", "true"},
      {"editorSetOption(\"wrap\",0)", "session.getUseWrapMode()", "false"},
      {"editorSetOption(\"wrap\",80)", "session.getWrapLimitRange().max", "80"},
      {"editorSetOption(\"showLineNumbers\",0)", "getOption('showLineNumbers')", "false"},
      {"editorSetOption(\"showLineNumbers\",1)", "getOption('showLineNumbers')", "true"},
      {"editorSetOption(\"tabSize\",8)", "session.getTabSize()", "8"},
      {"editorSetOption(\"readOnly\",true)", "getReadOnly()", "true"},
  };
  for (const OptionCase& row : cases) {
    view->Evaluate(row.call);
    EXPECT_EQ(view->Evaluate("String(" + Editor(row.shown_by) + ")"), row.value) << row.call;
  }
}

TEST_F(AceEditorPage, InsertsAtTheCursorAndReplacesLiterally) {
  auto view = Open("ace/AceEditor.htm");
  LoadText(*view, "ab");
  view->Evaluate("editorInsertText(\"" + EncodeForPage("a b/c") + "\");");
  view->Evaluate("editorInsertHtml(\"" + EncodeForPage("<i>&amp;</i>") + "\");");
  // The cursor stands at the start after a load, so both insertions land before "ab", the second
  // after the first.
  EXPECT_EQ(SavedText(*view), "a b/c<i>&amp;</i>ab");

  struct ReplaceCase {
    const char* text;
    const char* search;
    const char* scope;
    const char* replacement;
    const char* result;
  };
  // An empty scope replaces the first exact match, i ignores case and g takes all matches. Search
  // and replacement are plain text: "a.b" leaves "aXb" alone, and "$&x" is put in as it stands. An
  // empty search changes nothing.
  const ReplaceCase cases[] = {
      {"one Two one", "one", "", "1", "1 Two one"},
      {"one Two one", "ONE", "", "1", "one Two one"},
      {"one Two one", "ONE", "i", "1", "1 Two one"},
      {"one Two one", "one", "g", "1", "1 Two 1"},
      {"ONE Two one", "one", "ig", "$&x", "$&x Two $&x"},
      {"a.b aXb", "a.b", "g", "c", "c aXb"},
      {"caf\xC3\xA9 CAF\xC3\x89", "caf\xC3\xA9", "ig", "tea", "tea tea"},
      {"unchanged", "", "g", "x", "unchanged"},
  };
  for (const ReplaceCase& row : cases) {
    SCOPED_TRACE(std::string(row.text) + " / " + row.search + " / " + row.scope);
    LoadText(*view, row.text);
    // Base64 keeps quotes, dollar signs and the UTF-8 bytes of the search text out of the script
    // literal.
    view->Evaluate("editorReplaceText(\"" + Base64(row.search) + "\",\"" + Base64(row.scope) +
                   "\",\"" + Base64(row.replacement) + "\");");
    EXPECT_EQ(SavedText(*view), row.result);
  }
}

}  // namespace
