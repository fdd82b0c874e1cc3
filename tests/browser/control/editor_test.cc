// The editor control against a fake browser: the page calls it writes, which reply it takes as
// the editor's text and how it stores it, when a completion fetches, and what follows a save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/control/editor_class.h"
#include "platform/runtime/window_events.h"
#include "tests/support/fake_browser.h"
#include "tests/support/message_wire.h"
#include "tests/support/sent_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/windowed_control.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;
using control_test::ScriptsRun;
using control_test::SentMessages;

// An editor whose page has loaded and reported its script engine, over a fake browser.
struct LoadedEditor {
  // Sets both flags by hand, since no load notice or script engine report reaches this editor.
  // With EditorLoaded left at 0, InitEditor would answer 0 and send nothing.
  LoadedEditor() {
    fake.Attach(editor);
    editor.ScriptReady = 1;
    editor.EditorLoaded = 1;
  }
  // Takes the fake browser away from the editor before any member goes. The members are then
  // destroyed in reverse order: editor, sent, fake, cef.
  ~LoadedEditor() { editor.Browser = nullptr; }

  // The order of these members matters: fake is built on cef and sent on fake, and the editor
  // comes last so that it is destroyed while the fakes still stand.
  FakeCef cef;
  FakeBrowser fake{cef};
  SentMessages sent{fake};
  CEF_EditorClass editor;
};

// Each row makes one call on a new editor and compares the whole list of scripts, so a second
// script fails the row just as a wrong one does. Names, modes and options go as quoted literals,
// while inserted, searched and replacing texts go as base64.
TEST(EditorPageCalls, TextsGoAsLiteralsAndTheEditorsTextsAsBase64) {
  struct Case {
    std::string name;
    std::function<std::int32_t(CEF_EditorClass&)> call;
    std::string script;
  };
  // Fits the methods without an answer into the table's signature. Their rows therefore pass the
  // check for 0 whatever happens, and only the script tests them.
  auto none = [](const std::function<void()>& call) {
    call();
    return 0;
  };
  // The option rows show how a value is written: "80" is a number and goes without quotes, "dark"
  // is quoted, and "^" asks for a bare value, so "^true" arrives as true. Code without the mark,
  // such as "1;alert(1)", stays a quoted text.
  const Case cases[] = {
      {"init", [](CEF_EditorClass& e) { return e.InitEditor("office2013", ""); },
       "editorInit(\"office2013\",\"\")"},
      {"mode", [](CEF_EditorClass& e) { return e.SetMode("c_cpp"); }, "editorSetMode(\"c_cpp\")"},
      {"language", [](CEF_EditorClass& e) { return e.SetLanguage("html "); },
       "editorSetMode(\"html\")"},
      // A theme was written between quotes as it came: its quote ended the literal.
      {"theme with a quote", [](CEF_EditorClass& e) { return e.SetTheme("x\");alert(\"1"); },
       "editorSetTheme(\"x\\\");alert(\\\"1\")"},
      {"option with a number", [](CEF_EditorClass& e) { return e.SetOption("wrap", "80"); },
       "editorSetOption(\"wrap\",80)"},
      {"option with a bare true", [](CEF_EditorClass& e) { return e.SetOption("wrap", "^true"); },
       "editorSetOption(\"wrap\",true)"},
      {"option with a bare number",
       [](CEF_EditorClass& e) { return e.SetOption("fontSize", "^-1.5e2"); },
       "editorSetOption(\"fontSize\",-1.5e2)"},
      {"option with a text", [](CEF_EditorClass& e) { return e.SetOption("theme", "dark"); },
       "editorSetOption(\"theme\",\"dark\")"},
      {"option with a text that looks like code",
       [](CEF_EditorClass& e) { return e.SetOption("mode", "1;alert(1)"); },
       "editorSetOption(\"mode\",\"1;alert(1)\")"},
      {"print", [](CEF_EditorClass& e) { return e.PrintContent(); }, "editorPrint()"},
      {"insert text, trailing blanks kept",
       [&](CEF_EditorClass& e) { return none([&] { e.InsertText("a b/c", 0, -1); }); },
       "editorInsertText(\"YSBiJTJGYw==\");"},
      {"insert text in code page 1252",
       [&](CEF_EditorClass& e) { return none([&] { e.InsertText("\xE9", 0, 1252); }); },
       "editorInsertText(\"JUMzJUE5\");"},
      {"insert HTML, trailing blanks dropped",
       [&](CEF_EditorClass& e) { return none([&] { e.InsertHtml("<b>x</b>  ", 0, -1); }); },
       "editorInsertHtml(\"JTNDYiUzRXglM0MlMkZiJTNF\");"},
      {"replace every, ignoring case",
       [&](CEF_EditorClass& e) { return none([&] { e.ReplaceText("a", "b", 1, 1, 0, -1); }); },
       "editorReplaceText(\"YQ==\",\"aWc=\",\"Yg==\");"},
      {"replace the first",
       [&](CEF_EditorClass& e) { return none([&] { e.ReplaceText("a", "b", 0, 0, 0, -1); }); },
       "editorReplaceText(\"YQ==\",\"\",\"Yg==\");"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedEditor loaded;
    EXPECT_EQ(c.call(loaded.editor), 0);
    EXPECT_EQ(ScriptsRun(loaded.fake), std::vector<std::string>{c.script});
  }
}

// A value after "^" went into the call as it came, and ran as a script.
TEST(EditorPageCalls, ABareOptionValueIsANumberOrABooleanOrNothingGoes) {
  // Each value breaks the bare form in its own way: a call, a number with code after it, nothing
  // after the mark, a boolean in the wrong case, and an exponent without digits.
  for (const char* value : {"^alert(1)", "^1;alert(1)", "^", "^True", "^1e"}) {
    SCOPED_TRACE(value);
    LoadedEditor loaded;
    // A refusal answers 1 and leaves its reason in LastErrorCode. The value is not sent as a
    // quoted text instead: no script goes at all.
    EXPECT_EQ(loaded.editor.SetOption("wrap", value), 1);
    EXPECT_EQ(loaded.editor.LastErrorCode, CEF_Class::kRefusedArgument);
    EXPECT_TRUE(ScriptsRun(loaded.fake).empty());
  }
}

// An early call must not use up the one initialisation. It answers 0 but leaves EditorInitialized
// at 0, so the second call, made once the page is loaded, still sends its script. The third also
// answers 0 and adds nothing to the list.
TEST(EditorPageCalls, InitGoesOnceAndOnlyAfterThePageLoaded) {
  LoadedEditor loaded;
  loaded.editor.EditorLoaded = 0;
  EXPECT_EQ(loaded.editor.InitEditor("chrome", "html"), 0);
  EXPECT_EQ(loaded.editor.EditorInitialized, 0);
  loaded.editor.EditorLoaded = 1;
  EXPECT_EQ(loaded.editor.InitEditor("chrome", "html"), 0);
  EXPECT_EQ(loaded.editor.InitEditor("chrome", "html"), 0);
  EXPECT_EQ(ScriptsRun(loaded.fake), std::vector<std::string>{"editorInit(\"chrome\",\"html\")"});
}

// UpdateHtml reads the source bound at that moment, so binding the blob replaces the first text.
// The single byte E9 is read through code page 1252, and the blob's five bytes go as they are.
TEST(EditorPageCalls, TheBoundSourceGoesInItsOwnEncoding) {
  LoadedEditor loaded;
  Corvex source("caf\xE9");
  loaded.editor.BindSource(source, 0, Corvex::kAnsi, 1252);
  EXPECT_EQ(loaded.editor.UpdateHtml(), 0);
  runtime::MemoryBlob blob;
  blob.SetSize(5);
  blob.Write(0, "hello", 5);
  loaded.editor.BindSource(&blob, 1, 0, -1);  // the address option is not the editor's
  loaded.editor.UpdateHtml();
  EXPECT_EQ(ScriptsRun(loaded.fake),
            (std::vector<std::string>{"editorLoadText(\"Y2FmJUMzJUE5\");",
                                      "editorLoadText(\"aGVsbG8=\");"}));
}

// Hands the editor a script reply as the page sends one.
void Reply(CEF_EditorClass& editor, std::int32_t id, std::string_view command,
           std::string_view type, std::string_view text) {
  // Takes the reply through the same stages as a real one: a built message, its delivered form,
  // the parsed script message, the response and the event arguments. A test varies id, command and
  // type to see which replies the editor accepts.
  CEF_ScriptMessageFactoryClass factory;
  CEF_ScriptMessageFactoryClass::Message built = factory.CreateGetScriptResponse(id, command, 0, -1);
  // A failed ASSERT leaves only this helper, not the test that called it. The editor then gets no
  // reply, and the caller's own checks fail after this one.
  ASSERT_TRUE(built);
  built->SetValueType(type);
  built->SetStringValue(Corvex(text));
  std::unique_ptr<CEF_ProcessMessageClass> received = core_test::Deliver(*built);
  CEF_ScriptMessageClass message;
  ASSERT_TRUE(message.InitFromProcessMessage(*received));
  CEF_ScriptResponseClass reply;
  reply.Init(nullptr, message);
  auto* args = new CEF_EA_ScriptCallbackEventArgsClass();
  args->Init(&reply);
  // TakeCallback needs somewhere to put its result, but the helper drops it: the tests judge a
  // reply by the editor's state and its bound source.
  LRESULT result = 0;
  editor.TakeCallback(kCodeScriptCallback, args, result);
}

// A visited page source as the page sends one.
void Visited(CEF_EditorClass& editor, std::int32_t id, std::string_view text) {
  // A page source comes under kCodeVisit, not kCodeScriptCallback, so it is matched against
  // PendingVisitId. Its number may equal that of a fetch without being the fetch's answer.
  CEF_StringVisitorClass visitor;
  visitor.SetCallbackId(id);
  auto* args = new CEF_EA_VisitEventArgsClass();
  args->Init(visitor);
  args->ZqBuffer.SetValue(text);
  LRESULT result = 0;
  editor.TakeCallback(kCodeVisit, args, result);
}

TEST(EditorFetch, OnlyTheFetchsOwnReplyWithATextIsTheEditorsText) {
  LoadedEditor loaded;
  CEF_EditorClass& editor = loaded.editor;
  Corvex source("before");
  editor.BindSource(source, 0, Corvex::kUtf8, 65001);
  // This only starts the fetch: the text arrives later. Until then State holds the number the
  // reply must carry, and Dirty stays 1.
  ASSERT_EQ(editor.UpdateFromHtml(), 0);
  const std::int32_t fetch = editor.State;
  ASSERT_GT(fetch, 0);
  // Each of these was taken as the editor's text before: the page's ready notice and the
  // replies of other counters can carry the fetch's number.
  Reply(editor, fetch, "V8EngineReady", "STRING", "");
  // Together with the ready notice above, these differ from the right reply in one respect each:
  // the command, the number, the value type, or the kind of callback. None may touch the source or
  // end the wait.
  Reply(editor, fetch + 1, "CallScript", "STRING", "another script's text");
  Reply(editor, fetch, "CallScript", "INT", "7");
  Visited(editor, fetch, "a page source with the same number");
  EXPECT_EQ(source.GetValue(), "before");
  EXPECT_EQ(editor.Dirty, 1);
  EXPECT_EQ(editor.State, fetch);

  Reply(editor, fetch, "CallScript", "STRING", "after");
  EXPECT_EQ(source.GetValue(), "after");
  EXPECT_EQ(editor.Dirty, 0);
  EXPECT_EQ(editor.State, -1);
  // State is -1 by now, so a repeated reply with the old number matches nothing and the stored
  // text stays.
  Reply(editor, fetch, "CallScript", "STRING", "again");
  EXPECT_EQ(source.GetValue(), "after") << "a fetch is answered once";

  // The second way in: a visited page source is taken when its number equals PendingVisitId. The
  // test sets that by hand, as it starts no visit, and taking the text puts it back to 0.
  editor.PendingVisitId = 12;
  Visited(editor, 12, "&lt;p&gt;visited&lt;/p&gt;");
  EXPECT_EQ(source.GetValue(), "<p>visited</p>");
  EXPECT_EQ(editor.PendingVisitId, 0);
}

// Decoding makes one pass, so "&amp;amp;" becomes "&amp;" and not "&". Conversion to the binding's
// encoding is tested apart from it: in code page 1252 the three UTF-8 bytes of the euro sign
// become the single byte 80.
TEST(EditorFetch, TheFiveEntitiesAreDecodedOnceAndTheTextStoredInTheBindingsEncoding) {
  struct Case {
    std::string name;
    int encoding;
    int codePage;
    std::string fetched;
    std::string stored;
  };
  const Case cases[] = {
      // A literal "&lt;" typed in the editor came back as "&amp;lt;": decoded twice it was "<".
      {"entities", Corvex::kUtf8, 65001,
       "&lt;b&gt;bold&lt;/b&gt; &amp;lt;kept&amp;gt; &quot;q&quot; &apos;a&apos; &amp;amp;",
       "<b>bold</b> &lt;kept&gt; \"q\" 'a' &amp;"},
      {"UTF-8 binding", Corvex::kUtf8, 65001, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"code page 1252 binding", Corvex::kAnsi, 1252, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedEditor loaded;
    // Starts without an encoding of its own, so the last two checks show that storing the text
    // also gives the source the encoding and code page of its binding.
    Corvex source;
    loaded.editor.BindSource(source, 0, c.encoding, c.codePage);
    ASSERT_EQ(loaded.editor.UpdateFromHtml(), 0);
    Reply(loaded.editor, loaded.editor.State, "CallScript", "STRING", c.fetched);
    EXPECT_EQ(source.GetValue(), c.stored);
    EXPECT_EQ(source.Encoding, c.encoding);
    EXPECT_EQ(source.CodePage, c.codePage);
  }
}

TEST(EditorFetch, ChangesWhileTheFetchIsOnItsWayLeaveTheEditorDirty) {
  LoadedEditor loaded;
  CEF_EditorClass& editor = loaded.editor;
  Corvex source;
  editor.BindSource(source, 0, Corvex::kUtf8, 65001);
  editor.UpdateFromHtml();
  // This change comes after the fetch was sent, so the reply may lack it. The reply is still
  // stored, but Dirty has to stay 1, or the next completion would fetch nothing and the insertion
  // would be lost.
  editor.InsertText("more", 0, -1);
  Reply(editor, editor.State, "CallScript", "STRING", "old text");
  EXPECT_EQ(source.GetValue(), "old text");
  EXPECT_EQ(editor.Dirty, 1) << "the editor shows more than what was stored";
}

// An editor in a runtime window, its browser a fake, its window's events logged.
class WindowedEditor : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    windowed_.Call([&](CEF_EditorClass& e) {
      fake_.Attach(e);
      e.ScriptReady = 1;
      e.EditorLoaded = 1;
      e.BindSource(source_, 0, Corvex::kUtf8, 65001);
    });
  }
  // Detaches the browser through the window, as SetUp attached it, before the temporary folder is
  // taken down and the members are destroyed.
  void TearDown() override {
    windowed_.Call([](CEF_EditorClass& e) { e.Browser = nullptr; });
    TempFolderTest::TearDown();
  }
  // Waits for the window to settle, so that a test can read the events and fetches right after
  // posting.
  void Post(int event) {
    windowed_.window().Call([&](runtime::Window& w) { w.Post(event); });
    windowed_.window().Settle();
  }
  void Edit(const std::function<void(CEF_EditorClass&)>& work) {
    windowed_.Call(work);
    windowed_.window().Settle();
  }
  // Counts over the window's whole log, which is not cleared between cases. A test that repeats an
  // event takes the count beforehand and compares the difference.
  int Seen(int event) {
    int count = 0;
    for (const testing_support::SeenEvent& seen : windowed_.window().Seen()) {
      if (seen.event == event) ++count;
    }
    return count;
  }
  // Scripts such as the one InsertText runs are not in this count: the completion test expects one
  // more per round, although its rounds run scripts too.
  std::size_t Fetches() {
    std::size_t fetches = 0;
    windowed_.Call([&](CEF_EditorClass&) { fetches = sent_.Count(); });
    return fetches;
  }
  // Reads State inside the call, so the reply carries the number of the fetch under way. A test
  // must start a fetch first, because State is -1 when none is waiting.
  void Answer(std::string_view text) {
    Edit([&](CEF_EditorClass& e) { Reply(e, e.State, "CallScript", "STRING", text); });
  }

  // windowed_ comes last and so is destroyed first, while the bound source_ and the fakes its
  // editor uses still exist.
  FakeCef cef_;
  FakeBrowser fake_{cef_};
  SentMessages sent_{fake_};
  Corvex source_;
  control_test::WindowedControl<CEF_EditorClass> windowed_;
};

TEST_F(WindowedEditor, ACompletionFetchesOnlyWhenTheTextMayHaveChanged) {
  Post(runtime::kEventCompleted);
  EXPECT_EQ(Fetches(), 1u) << "a new editor's text is due";
  Answer("first");
  // Fetching on every completion set Dirty again: the window held its completion back for ever.
  Post(runtime::kEventCompleted);
  EXPECT_EQ(Fetches(), 1u) << "nothing changed since the text arrived";

  // Whatever may have changed the text makes the next completion fetch. A key or the focus is
  // enough, as the user may have typed without the editor being told what.
  const std::vector<std::function<void(CEF_EditorClass&)>> changes = {
      [](CEF_EditorClass& e) { e.InsertText("x", 0, -1); },
      [](CEF_EditorClass& e) { e.InsertHtml("<i>x</i>", 0, -1); },
      [](CEF_EditorClass& e) { e.ReplaceText("a", "b", 0, 0, 0, -1); },
      [](CEF_EditorClass& e) { e.UpdateHtml(); },
      [](CEF_EditorClass& e) {
        CEF_EA_PreKeyEventArgsClass key;
        e.OnPreKeyEvent(key);
      },
      [](CEF_EditorClass& e) {
        CEF_EA_GotFocusEventArgsClass focus;
        e.OnGotFocus(focus);
      },
  };
  std::size_t expected = 1;
  for (std::size_t n = 0; n < changes.size(); ++n) {
    SCOPED_TRACE(n);
    Edit(changes[n]);
    Post(runtime::kEventCompleted);
    // Each round adds exactly one fetch. The second completion, after the answer, must leave the
    // count alone, since nothing has changed in between.
    EXPECT_EQ(Fetches(), ++expected);
    Answer("text " + std::to_string(n));
    Post(runtime::kEventCompleted);
    EXPECT_EQ(Fetches(), expected);
  }
  EXPECT_EQ(source_.GetValue(), "text 5");
}

TEST_F(WindowedEditor, ASaveWritesTheFetchedTextAndTellsTheWindowAsAsked) {
  struct Case {
    std::int32_t then;
    int savedEvents;
  };
  // The third case asks for both the event and the close, yet still expects one saved event and no
  // close event.
  for (const Case& c : {Case{0, 0}, Case{kThenSavedEvent, 1}, Case{kThenSavedEvent | kThenClose, 1}}) {
    SCOPED_TRACE(c.then);
    const int before = Seen(EditorSavedEvent);
    const std::string file = Path("saved" + std::to_string(c.then) + ".htm");
    // An answer of 0 means that the fetch has started. The file is written when the reply arrives,
    // with its entities decoded once.
    Edit([&](CEF_EditorClass& e) { EXPECT_EQ(e.SaveFile(file, c.then), 0); });
    Answer("&lt;p&gt;saved &amp;lt;&lt;/p&gt;");
    EXPECT_EQ(Read("saved" + std::to_string(c.then) + ".htm"), "<p>saved &lt;</p>");
    EXPECT_EQ(Seen(EditorSavedEvent) - before, c.savedEvents);
    EXPECT_EQ(Seen(runtime::kEventCloseWindow), 0) << "the saved event stands for the close";
  }
  EXPECT_EQ(source_.GetValue(), "<p>saved &lt;</p>");
}

TEST_F(WindowedEditor, ASaveThatFailsIsReportedAndTellsTheWindowNothing) {
  const int before = Seen(EditorSavedEvent);
  Edit([&](CEF_EditorClass& e) {
    // The missing folder cannot be noticed yet, so SaveFile answers 0. The failure shows in
    // LastErrorCode once the text has come and the write is tried.
    EXPECT_EQ(e.SaveFile(Path("no/such/folder/x.htm"), kThenSavedEvent | kThenClose), 0);
  });
  Answer("text");
  windowed_.Call([&](CEF_EditorClass& e) {
    EXPECT_EQ(e.LastErrorCode, CEF_EditorClass::kSaveFailed);
    EXPECT_EQ(e.Dirty, 0) << "the text is stored all the same";
    // Cleared even on failure, so that a later fetch does not carry out what this save had asked
    // for.
    EXPECT_EQ(e._Then, 0);
  });
  EXPECT_EQ(Seen(EditorSavedEvent), before);
  EXPECT_EQ(Seen(runtime::kEventCloseWindow), 0);
  EXPECT_EQ(source_.GetValue(), "text");
}

// A name cut to 255 characters saved over another file.
TEST_F(WindowedEditor, AFileNameOver255CharactersIsRefused) {
  // The slash and 254 letters make exactly 255 characters, the longest name accepted. One more
  // makes 256, which is refused before any fetch and leaves neither a name nor a follow-up behind.
  const std::string longest = "/" + std::string(254, 'n');
  const std::string tooLong = longest + "x";
  Edit([&](CEF_EditorClass& e) {
    EXPECT_EQ(e.SaveFile(tooLong, 0), 1);
    EXPECT_EQ(e.LastErrorCode, CEF_Class::kRefusedArgument);
    EXPECT_EQ(e._FileName, "");
    EXPECT_EQ(e._Then, 0);
  });
  EXPECT_EQ(Fetches(), 0u);
  Edit([&](CEF_EditorClass& e) {
    EXPECT_EQ(e.SaveFile(longest, 0), 0);
    EXPECT_EQ(e._FileName, longest);
  });
  EXPECT_EQ(Fetches(), 1u);
}

}  // namespace
