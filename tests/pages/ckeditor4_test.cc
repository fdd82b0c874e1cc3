/*
 * Runs the same tests against two CKEditor 4 pages, each with its own skin. A test makes the
 * editor with editorInit, waits until the page reports it ready, loads or changes text through the
 * page's functions and examines the saved HTML. Because the editor rewrites what it is given, the
 * tests look for fragments, or for text that no longer changes. The wait has to be repeated after
 * each load into a live editor before the text is read or edited.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/editor_page_fixture.h"

namespace {

using testing_support::Base64;
using testing_support::EditorPageTest;
using testing_support::kAwkwardText;
using testing_support::TestWebView;

// One page under test. The name ends up in the test's name, where GoogleTest accepts only letters,
// digits and underscores.
struct CkEditorPage {
  const char* name;
  const char* page;
  const char* skin;
  const char* picture;
};

constexpr CkEditorPage kPages[] = {
    {"Basic", "ckeditor4basic/ckeditor4.htm", "moono-lisa", "output/ckeditor4basic.png"},
    {"Standard", "ckeditor4standard/ckeditor4.htm", "office2013", "output/ckeditor4standard.png"},
};

// GoogleTest finds this by argument lookup and prints the page path instead of the bytes of the
// struct.
void PrintTo(const CkEditorPage& page, std::ostream* out) { *out << page.page; }

class CkEditor4Page : public EditorPageTest, public testing::WithParamInterface<CkEditorPage> {
 protected:
  // The page with its editor made by editorInit and ready.
  std::unique_ptr<TestWebView> OpenReady() {
    auto view = Open(GetParam().page);
    view->Evaluate(std::string("editorInit(\"") + GetParam().skin + "\",\"\")");
    // ASSERT_TRUE cannot be used in a function that returns a value, so the view is returned even
    // when the wait fails.
    EXPECT_TRUE(WaitUntilReady(*view));
    return view;
  }
  static bool WaitUntilReady(TestWebView& view) {
    return view.WaitFor("document.body.getAttribute('data-editor-state') === 'ready'");
  }
};

TEST_P(CkEditor4Page, SavedTextSettlesAfterOneLoad) {
  auto view = Open(GetParam().page);
  view->Evaluate("editorSetHeight(320);");
  LoadText(*view, kAwkwardText);
  EXPECT_EQ(SavedText(*view), kAwkwardText) << "before the editor is made, the text is kept";
  view->Evaluate(std::string("editorInit(\"") + GetParam().skin + "\",\"\")");
  ASSERT_TRUE(WaitUntilReady(*view));

  const std::string first = SavedText(*view);
  // The literal is split after \x9F because the "e" that follows is a hex digit and would be read
  // as part of the escape.
  for (const char* kept :
       {"He said \"hi\" &amp; 'bye'", "<strong>bold</strong>", "&lt;not a tag&gt;", "100% + 1",
        "\xC3\x84pfel, Gr\xC3\xB6\xC3\x9F"
        "e, na\xC3\xAFve \xF0\x9F\x98\x80 end"}) {
    EXPECT_NE(first.find(kept), std::string::npos) << kept << " in " << first;
  }
  // The editor's own output goes back in as input and must come out the same, or each load and
  // save would change the document again.
  LoadText(*view, first);
  ASSERT_TRUE(WaitUntilReady(*view));
  EXPECT_EQ(SavedText(*view), first);

  // The height was set before the editor existed, so the page must have kept it for editorInit.
  EXPECT_EQ(view->Evaluate("String(CKEDITOR.instances.editor.container.$.offsetHeight)"), "320");
  EXPECT_TRUE(view->SavePicture(GetParam().picture));
  ExpectOnlyFilesRequested(*view);
}

TEST_P(CkEditor4Page, UsesTheSkinThatInitNames) {
  auto view = OpenReady();
  EXPECT_EQ(view->Evaluate("CKEDITOR.skin.name"), GetParam().skin);
  EXPECT_EQ(view->Evaluate(std::string("String(!!document.querySelector('link[href*=\"skins/") +
                           GetParam().skin + "/editor.css\"]'))"),
            "true");
}

TEST_P(CkEditor4Page, ReplacesInTextButNeverInMarkup) {
  auto view = OpenReady();
  struct ReplaceCase {
    const char* scope;
    const char* result;
  };
  // The href holds the search word too and must stay "one". With g both visible words change; with
  // an empty scope only the first does, which is the link's text.
  for (const ReplaceCase& row : {ReplaceCase{"g", "<p><a href=\"one\">two</a> two</p>\n"},
                                 ReplaceCase{"", "<p><a href=\"one\">two</a> one</p>\n"}}) {
    LoadText(*view, "<p><a href=\"one\">one</a> one</p>");
    ASSERT_TRUE(WaitUntilReady(*view));
    view->Evaluate("editorReplaceText(\"" + Base64("one") + "\",\"" + Base64(row.scope) + "\",\"" +
                   Base64("two") + "\");");
    EXPECT_EQ(SavedText(*view), row.result) << "scope " << row.scope;
  }
}

TEST_P(CkEditor4Page, InsertsTextAsTextAndHtmlAsMarkup) {
  auto view = OpenReady();
  LoadText(*view, "<p>x</p>");
  ASSERT_TRUE(WaitUntilReady(*view));
  // Focus comes first, so that the insertions have a place in the editor to go.
  view->Evaluate("CKEDITOR.instances.editor.focus()");
  view->Evaluate("editorInsertText(\"" + testing_support::EncodeForPage("a<b") + "\");");
  view->Evaluate("editorInsertHtml(\"" + testing_support::EncodeForPage("<strong>c</strong>") +
                 "\");");
  const std::string saved = SavedText(*view);
  EXPECT_NE(saved.find("a&lt;b"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<strong>c</strong>"), std::string::npos) << saved;
}

// The generator gives names such as Pages/CkEditor4Page.UsesTheSkinThatInitNames/Basic.
INSTANTIATE_TEST_SUITE_P(Pages, CkEditor4Page, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
