// The editor control over the real editor pages in runtime windows: texts that could break a
// page call go through the code editor and back byte for byte, in a UTF-8 and in a code page
// 1252 binding, and through both HTML editors as they normalise them; a completion waits for the
// editors' texts and is replayed once; themes, modes and skins reach the editors.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <string>

#include "browser/control/editor_class.h"
#include "tests/support/editor_window.h"
#include "tests/support/page_module_suite.h"

namespace {

using testing_support::PageModuleSuite;

constexpr char kAce[] = ORVALT_APP_DIR "/ace/AceEditor.htm";
constexpr char kBasic[] = ORVALT_APP_DIR "/ckeditor4basic/ckeditor4.htm";
constexpr char kStandard[] = ORVALT_APP_DIR "/ckeditor4standard/ckeditor4.htm";

// Quotes, line breaks, markup, an entity, the end of a script element, letters beyond ASCII
// and an emoji: each would end or bend a page call that wrote it as it is.
constexpr char kTricky[] =
    "He said \"hi\" & 'bye' <b>bold</b> &lt;not a tag&gt; \\ %41 + `$1`\n"
    "</script><script>alert(1)</script>\n"
    "\t\xC3\x84pfel, Gr\xC3\xB6\xC3\x9F" "e, na\xC3\xAFve \xF0\x9F\x98\x80 end";
// The same in code page 1252, without the emoji and with a euro sign.
constexpr char kTricky1252[] =
    "He said \"hi\" & 'bye' <b>bold</b> &lt;not a tag&gt; \\ %41 + `$1`\n"
    "</script><script>alert(1)</script>\n"
    "\t\xC4pfel, Gr\xF6\xDF" "e, na\xEFve \x80 end";

// An editor that initialises itself after its page's first load, as the program's editors do,
// and keeps the replies to the scripts a test runs in its page.
class PageEditor : public CEF_EditorClass {
 public:
  void OnLoaded() override {
    CEF_EditorClass::OnLoaded();
    if (EditorInitialized == 0) InitEditor(theme, language);
  }
  void OnScriptResponse(std::int32_t id, CEF_ScriptResponseClass& reply) override {
    CEF_EditorClass::OnScriptResponse(id, reply);
    std::scoped_lock lock(mutex_);
    replies_[id] = reply.GetValue();
  }
  std::optional<std::string> ReplyTo(std::int32_t id) {
    std::scoped_lock lock(mutex_);
    auto found = replies_.find(id);
    if (found == replies_.end()) return std::nullopt;
    return found->second;
  }

  std::string theme, language;
  Corvex source;

 private:
  std::mutex mutex_;
  std::map<std::int32_t, std::string> replies_;
};

using Window = control_test::EditorWindow<PageEditor>;

struct EditorSetup {
  std::string page, theme, language;
  std::string text;
  int encoding = Corvex::kUtf8;
  int codePage = 65001;
};

class EditorPages : public PageModuleSuite {
 protected:
  void Open(const std::vector<EditorSetup>& setups) {
    window_ = std::make_unique<Window>(pagesOf(setups), [setups](PageEditor& e, std::size_t n) {
      e.theme = setups[n].theme;
      e.language = setups[n].language;
      e.source.SetValue(setups[n].text);
      e.BindSource(e.source, 0, setups[n].encoding, setups[n].codePage);
    });
    for (std::size_t n = 0; n < setups.size(); ++n) {
      ASSERT_TRUE(WaitFor([&] {
        bool ready = false;
        window_->Call(n, [&](PageEditor& e, runtime::Window&) {
          ready = e.EditorLoaded != 0 && e.ScriptReady != 0;
        });
        return ready;
      })) << setups[n].page << " never loaded";
    }
  }
  void TearDown() override {
    if (window_) {
      EXPECT_TRUE(window_->Close());
    }
  }
  static std::vector<std::string> pagesOf(const std::vector<EditorSetup>& setups) {
    std::vector<std::string> pages;
    for (const EditorSetup& setup : setups) pages.push_back(setup.page);
    return pages;
  }

  // The result of the expression in editor n's page, as text.
  std::string Evaluate(std::size_t n, const std::string& expression) {
    std::int32_t id = 0;
    PageEditor* editor = nullptr;
    window_->Call(n, [&](PageEditor& e, runtime::Window&) {
      editor = &e;
      id = e.CallScript(expression);
    });
    EXPECT_GT(id, 0);
    std::optional<std::string> reply;
    EXPECT_TRUE(WaitFor([&] { return (reply = editor->ReplyTo(id)).has_value(); })) << expression;
    return reply.value_or("");
  }
  bool WaitForPage(std::size_t n, const std::string& condition) {
    return WaitFor([&] { return Evaluate(n, "String(" + condition + ")") == "true"; });
  }
  // Fetches editor n's text into its binding and answers the binding's bytes.
  std::string Fetch(std::size_t n) {
    window_->Call(n, [&](PageEditor& e, runtime::Window&) { EXPECT_EQ(e.UpdateFromHtml(), 0); });
    EXPECT_TRUE(WaitFor([&] {
      bool stored = false;
      window_->Call(n, [&](PageEditor& e, runtime::Window&) { stored = e.State == -1; });
      return stored;
    })) << "no text came back";
    std::string text;
    window_->Call(n, [&](PageEditor& e, runtime::Window&) { text = e.source.GetValue(); });
    return text;
  }
  // Fetches until the text is `expected` (the page may not have shown it yet).
  std::string FetchUntil(std::size_t n, const std::function<bool(const std::string&)>& done) {
    std::string text;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (done(text = Fetch(n))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return text;
  }

  std::unique_ptr<Window> window_;
};

TEST_F(EditorPages, TheCodeEditorGivesBackTheTextByteForByteInEachBinding) {
  struct Case {
    std::string name;
    std::string text;
    int encoding, codePage;
  };
  const Case cases[] = {
      {"UTF-8", kTricky, Corvex::kUtf8, 65001},
      {"code page 1252", kTricky1252, Corvex::kAnsi, 1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({{kAce, "chrome", "html", c.text, c.encoding, c.codePage}});
    const std::string fetched = FetchUntil(0, [&](const std::string& t) { return t == c.text; });
    EXPECT_EQ(fetched, c.text);
    window_->Call(0, [&](PageEditor& e, runtime::Window&) {
      EXPECT_EQ(e.source.Encoding, c.encoding);
      EXPECT_EQ(e.source.CodePage, c.codePage);
      EXPECT_EQ(e.Dirty, 0);
    });
    EXPECT_TRUE(window_->Close());
    window_.reset();
  }
}

TEST_F(EditorPages, BothHtmlEditorsKeepEveryCharacterThroughTheirNormalisation) {
  for (const char* page : {kBasic, kStandard}) {
    SCOPED_TRACE(page);
    Open({{page, "moono-lisa", "", kTricky}});
    // The editor's own form of the text: a paragraph of its markup.
    const std::string first =
        FetchUntil(0, [](const std::string& t) { return t.find("<p>") != std::string::npos; });
    for (const char* kept : {"He said \"hi\" &amp; 'bye'", "<strong>bold</strong>",
                             "&lt;not a tag&gt;", "\\ %41 + `$1`",
                             "\xC3\x84pfel, Gr\xC3\xB6\xC3\x9F" "e, na\xC3\xAFve \xF0\x9F\x98\x80 end"}) {
      EXPECT_NE(first.find(kept), std::string::npos) << kept << " in " << first;
    }
    EXPECT_EQ(first.find("alert(1)</script>"), std::string::npos) << "the editor drops scripts";
    window_->Call(0, [](PageEditor& e, runtime::Window&) { EXPECT_EQ(e.UpdateHtml(), 0); });
    EXPECT_TRUE(WaitForPage(0, "document.body.getAttribute('data-editor-state') === 'ready'"));
    EXPECT_EQ(Fetch(0), first) << "loaded again, the text stays as it was";
    EXPECT_TRUE(window_->Close());
    window_.reset();
  }
}

TEST_F(EditorPages, ACompletionWaitsForTheTextsAndIsReplayedOnce) {
  Open({{kAce, "chrome", "html", "<p>code</p>"}, {kBasic, "moono-lisa", "", "<p>html</p>"}});
  EXPECT_TRUE(WaitForPage(1, "document.body.getAttribute('data-editor-state') === 'ready'"));
  window_->Call(0, [](PageEditor& e, runtime::Window&) {
    e.InsertText("typed ", Corvex::kUtf8, 65001);
  });
  window_->Call(0, [](PageEditor&, runtime::Window& w) { w.Post(runtime::kEventCompleted); });
  ASSERT_TRUE(WaitFor([&] { return window_->completions() == 1; })) << "never replayed";
  EXPECT_EQ(window_->held(), 1);
  std::string code, html;
  window_->Call(0, [&](PageEditor& e, runtime::Window&) { code = e.source.GetValue(); });
  window_->Call(1, [&](PageEditor& e, runtime::Window&) { html = e.source.GetValue(); });
  EXPECT_EQ(code, "typed <p>code</p>");
  EXPECT_EQ(html, "<p>html</p>\n");

  // Nothing changed: the next completion goes through at once, without a fetch.
  window_->Call(0, [](PageEditor&, runtime::Window& w) { w.Post(runtime::kEventCompleted); });
  ASSERT_TRUE(WaitFor([&] { return window_->completions() == 2; }));
  EXPECT_EQ(window_->held(), 1);
  for (std::size_t n = 0; n < 2; ++n) {
    window_->Call(n, [](PageEditor& e, runtime::Window&) {
      EXPECT_EQ(e.Dirty, 0);
      EXPECT_EQ(e.State, -1) << "no fetch went";
    });
  }
}

TEST_F(EditorPages, ThemeAndModeReachTheCodeEditorAndTheSkinTheHtmlEditor) {
  Open({{kAce, "chrome", "html", "int main() { return 0; }\n"}, {kBasic, "kama", "", "<p>x</p>"}});
  const std::string ace = "document.getElementById('editor').env.editor";
  EXPECT_TRUE(WaitForPage(0, ace + ".session.$modeId === 'ace/mode/html'"));
  window_->Call(0, [](PageEditor& e, runtime::Window&) {
    EXPECT_EQ(e.SetTheme("tomorrow_night_eighties"), 0);
    EXPECT_EQ(e.SetMode("c_cpp"), 0);
    EXPECT_EQ(e.SetOption("showLineNumbers", "0"), 0);
  });
  EXPECT_TRUE(WaitForPage(0, "document.getElementById('editor').classList.contains("
                             "'ace-tomorrow-night-eighties')"));
  EXPECT_TRUE(WaitForPage(0, ace + ".session.$modeId === 'ace/mode/c_cpp'"));
  EXPECT_TRUE(WaitForPage(0, ace + ".getOption('showLineNumbers') === false"));
  EXPECT_TRUE(WaitForPage(1, "typeof CKEDITOR !== 'undefined' && CKEDITOR.skin.name === 'kama'"));
}

}  // namespace
