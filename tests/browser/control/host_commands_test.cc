// The control's commands on its browser and host against fakes: which step each one reports
// when it is missing, what reaches the host, the find identifiers, and PDF printing with its
// save dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/file_dialog.h"
#include "tests/support/fake_browser.h"
#include "tests/support/ui_tasks.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;

// Runs the control's commands against a fake browser and host, and compares the answer, the error
// code and the logged calls. A table of commands is taken through the stages below, each adding
// one thing the command needs; their order matters, since the test attaches a browser from kNoHost
// upwards by comparison. Further tests cover history commands, which work without Init, and the
// numbering of searches. The PDF tests share a fixture whose replaced print_to_pdf writes what it
// receives to the global seen, which SetUp clears before each test.
enum class Stage { kNotInitialised, kNoBrowser, kNoHost, kHost };

// A row predicts the error at all four stages. SetZoomLevel, with only trapsWithoutHost set, gives
// -1, -21, -37, 0; FindNext, with neither flag, gives -1, -21, 0, 0; SetFocus, with only
// quietWithoutBrowser, gives -1, 0, 0, 0.
struct Command {
  std::string name;
  std::function<std::int32_t(CEF_Class&)> run;
  bool quietWithoutBrowser;  // no −21
  bool trapsWithoutHost;     // −37
  std::string hostCall;      // the host member it calls at once ("": none)
  std::int32_t answer;       // with a host
};

// Gives commands that return nothing the signature of the others, so their expected answer of 0
// comes from here and not from the control.
std::int32_t None(const std::function<void()>& call) {
  call();
  return 0;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"SetZoomLevel", [](CEF_Class& c) { return None([&] { c.SetZoomLevel(1.5); }); }, false,
       true, "set_zoom_level 1.5", 0},
      {"Zoom", [](CEF_Class& c) { return None([&] { c.Zoom(2); }); }, false, true, "zoom 2", 0},
      // The queries answer their id; before, a failed one answered the id of the one before.
      {"GetZoomLevel", [](CEF_Class& c) { return c.GetZoomLevel(); }, false, true, "", 1},
      {"GetDefaultZoomLevel", [](CEF_Class& c) { return c.GetDefaultZoomLevel(); }, false, true,
       "", 1},
      {"CanZoom", [](CEF_Class& c) { return c.CanZoom(0); }, false, true, "", 1},
      {"FindNext", [](CEF_Class& c) { return c.FindNext(1, 0); }, false, false, "find '' 1 0 0",
       1},
      {"StopFind", [](CEF_Class& c) { return None([&] { c.StopFind(1); }); }, false, false,
       "stop_finding 1", 0},
      // 1 only when the print was asked for (it said 1 without a browser).
      {"PrintPage", [](CEF_Class& c) { return c.PrintPage(); }, false, false, "print", 1},
      {"OpenDeveloperTools", [](CEF_Class& c) { return None([&] { c.OpenDeveloperTools(); }); },
       true, false, "show_dev_tools", 0},
      {"CloseDeveloperTools",
       [](CEF_Class& c) { return None([&] { c.CloseDeveloperTools(); }); }, true, false,
       "close_dev_tools", 0},
      {"SetFocus", [](CEF_Class& c) { return None([&] { c.SetFocus(); }); }, true, false,
       "set_focus 1", 0},
      {"GetRuntimeStyle", [](CEF_Class& c) { return c.GetRuntimeStyle(); }, true, false,
       "get_runtime_style", 2},
  };
  return commands;
}

// What CEF does with the objects the control hands it: notes the call and keeps nothing.
void ReleaseWhatIsHandedOver(FakeBrowser& fake) {
  // The table entry is a plain C function pointer, so the lambda cannot capture fake and finds it
  // again through the host it is called on.
  fake.Host()->table.show_dev_tools = [](cef_browser_host_t* host, const cef_window_info_t*,
                                         cef_client_t* client, const cef_browser_settings_t*,
                                         const cef_point_t*) {
    core_test::FakeTable<cef_browser_host_t>::Of(host)->Note("show_dev_tools", {});
    // CEF's calling convention passes a reference along with the client, and the callee has to
    // release it, or the client's count would stay raised.
    cef_test::Release(client);
  };
}

TEST(HostCommands, EachReportsTheStepItLacksAndReachesTheHostOtherwise) {
  for (const Command& command : Commands()) {
    for (Stage stage : {Stage::kNotInitialised, Stage::kNoBrowser, Stage::kNoHost, Stage::kHost}) {
      SCOPED_TRACE(command.name + " at stage " + std::to_string(static_cast<int>(stage)));
      FakeCef cef;
      FakeBrowser fake(cef);
      ReleaseWhatIsHandedOver(fake);
      fake.Host()->Answer("get_runtime_style", 2);
      if (stage == Stage::kNoHost) fake.Fake()->Answer("get_host", nullptr);
      CEF_Class control;
      if (stage != Stage::kNotInitialised) control.Init(0);
      if (stage >= Stage::kNoHost) fake.Attach(control);

      const std::int32_t answer = command.run(control);
      // Stays 0 at kHost, and also where the command gives up silently; at most one of the three
      // conditions below applies.
      int expected = 0;
      if (stage == Stage::kNotInitialised) expected = -1;
      if (stage == Stage::kNoBrowser && !command.quietWithoutBrowser) expected = -21;
      if (stage == Stage::kNoHost && command.trapsWithoutHost) expected = -37;
      EXPECT_EQ(control.ErrorCode(), expected) << control.Error();
      // Short of a host the answer must be 0, even for the queries and finds that otherwise answer
      // an id. That id is 1 because the control is new in each pass.
      EXPECT_EQ(answer, stage == Stage::kHost ? command.answer : 0);
      const std::vector<std::string> calls = FakeBrowser::Calls(fake.Host());
      if (stage == Stage::kHost && !command.hostCall.empty()) {
        ASSERT_FALSE(calls.empty());
        // Compares only the beginning, so a row may leave out the arguments, as "show_dev_tools"
        // does.
        EXPECT_EQ(calls.back().substr(0, command.hostCall.size()), command.hostCall);
      } else if (stage != Stage::kHost) {
        EXPECT_TRUE(calls.empty());
      }
      control.Browser = nullptr;
      // Drained while control, fake and cef still exist, so that a task from this pass does not
      // run in the next one.
      EXPECT_TRUE(control_test::DrainUiTasks()) << "a zoom task was still to run";
    }
  }
}

TEST(BrowserCommands, HistoryReloadAndStopNeedOnlyABrowser) {
  struct Case {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> run;
    int canGo;  // what can_go_back and can_go_forward answer
    std::int32_t answer;
    int error;
    std::string browserCall;  // "": none
  };
  const Case cases[] = {
      {"Back", [](CEF_Class& c) { return c.Back(); }, 1, 1, 0, "go_back"},
      {"Back on the first page", [](CEF_Class& c) { return c.Back(); }, 0, 0, -30, ""},
      {"Forward", [](CEF_Class& c) { return c.Forward(); }, 1, 1, 0, "go_forward"},
      {"Forward on the last page", [](CEF_Class& c) { return c.Forward(); }, 0, 0, -31, ""},
      {"Reload", [](CEF_Class& c) { return c.Reload(0); }, 0, 1, 0, "reload"},
      {"Reload past the cache", [](CEF_Class& c) { return c.Reload(1); }, 0, 1, 0,
       "reload_ignore_cache"},
      {"Stop", [](CEF_Class& c) { return c.Stop(); }, 0, 1, 0, "stop_load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCef cef;
    FakeBrowser fake(cef);
    fake.Fake()->Answer("can_go_back", c.canGo);
    fake.Fake()->Answer("can_go_forward", c.canGo);
    // The browser check comes before anything else a row tests: even "Back on the first page"
    // gives -21 here and not -30.
    CEF_Class without;
    EXPECT_EQ(c.run(without), 0);
    EXPECT_EQ(without.ErrorCode(), -21);

    CEF_Class control;  // never initialised: these do not ask
    fake.Attach(control);
    EXPECT_EQ(c.run(control), c.answer);
    EXPECT_EQ(control.ErrorCode(), c.error);
    const std::vector<std::string> calls = FakeBrowser::Calls(fake.Fake());
    // The command has to be the last call logged, so a can_go_back or can_go_forward query before
    // it does not matter.
    EXPECT_EQ(!calls.empty() && calls.back() == c.browserCall, !c.browserCall.empty());
    control.Browser = nullptr;
  }
}

// A Find starts a search (find-next 0); FindNext goes on with it (1). Each Find advances the
// identifier twice.
TEST(Find, AFindStartsASearchThatFindNextContinues) {
  FakeCef cef;
  FakeBrowser fake(cef);
  CEF_Class control;
  control.Init(0);
  fake.Attach(control);
  // The identifier starts at 0 and goes up by two for a Find and by one for a FindNext: 2, 3, 4,
  // then 6 for the second Find.
  EXPECT_EQ(control.Find("term  ", 1, 0), 2);
  EXPECT_EQ(control.FindNext(0, 1), 3);
  EXPECT_EQ(control.FindNext(0, 1), 4);
  Corvex other("Other");
  EXPECT_EQ(control.Find(other, 1, 1), 6);
  // The numbers after the text are the two arguments passed in, then the find-next flag. FindNext
  // takes no text and repeats the last one searched for, already without its trailing spaces.
  EXPECT_EQ(FakeBrowser::Calls(fake.Host()),
            (std::vector<std::string>{"find 'term' 1 0 0", "find 'term' 0 1 1",
                                      "find 'term' 0 1 1", "find 'Other' 1 1 0"}));
  control.Browser = nullptr;
}

// What the fake host's print_to_pdf saw.
struct PdfSeen {
  std::string path;
  int headerFooter = 0;
  std::string header;
  int calls = 0;
};
// Global because the print_to_pdf replacement is a lambda without captures and has no other place
// to write to.
PdfSeen seen;

// Goes by the length field, not a terminator, and turns a null pointer into an empty string.
std::string Narrow(const cef_string_t* text) {
  return text == nullptr ? std::string() : core_test::Utf8({text->str, text->length});
}

class PdfPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = {};
    fake.Host()->table.print_to_pdf = [](cef_browser_host_t*, const cef_string_t* path,
                                         const cef_pdf_print_settings_t* settings,
                                         cef_pdf_print_callback_t* callback) {
      seen.calls++;
      seen.path = Narrow(path);
      seen.headerFooter = settings->display_header_footer;
      seen.header = Narrow(&settings->header_template);
      // The callback's reference belongs to the callee. It is released without being run, so these
      // tests never see a print finish.
      cef_test::Release(callback);
    };
    control.Init(0);
    fake.Attach(control);
  }
  void TearDown() override {
    // The drawer is set outside the fixture and would outlast it; gtest runs TearDown even after a
    // failed ASSERT, so the next test starts without it.
    runtime::SetFileDialogDrawer(nullptr);
    control.Browser = nullptr;
  }

  // The order matters: fake is built from cef, and members are destroyed in reverse, so control
  // goes before the fakes it used.
  FakeCef cef;
  FakeBrowser fake{cef};
  CEF_Class control;
};

TEST_F(PdfPrint, TheNameAndSettingsReachTheHostUnderANewCallbackId) {
  CEF_PdfPrintSettings settings;
  settings.Header_Footer_Enabled = 1;
  settings.Header_Template = "<span class=title></span>   ";
  // The next id is the last one plus one, so 7 must appear both as the answer and in the queued
  // record.
  control.LastCallbackId = 6;
  EXPECT_EQ(control.PrintPDF("/tmp/out.pdf   ", settings), 7);
  EXPECT_EQ(seen.path, "/tmp/out.pdf");
  EXPECT_EQ(seen.headerFooter, 1);
  EXPECT_EQ(seen.header, "<span class=title></span>");
  ASSERT_EQ(control.PrintPDFCallbacks->Records(), 1);
  control.PrintPDFCallbacks->Get(1);
  EXPECT_EQ(control.PrintPDFCallbacks->Buffer.CallbackId, 7);
}

// A name over the limit was cut to 255 characters, and the file written was another one.
TEST_F(PdfPrint, ANameOverTheLimitIsRefusedNotCut) {
  // 5 + 246 + 4 = 255 bytes, the longest name taken; the 247 letters further down make 256.
  const std::string longest = "/tmp/" + std::string(246, 'a') + ".pdf";  // 255 bytes
  EXPECT_EQ(control.PrintPDF(longest, {}), 1);
  EXPECT_EQ(seen.path, longest);
  EXPECT_EQ(control.PrintPDF("/tmp/" + std::string(247, 'a') + ".pdf", {}), 0);
  EXPECT_EQ(control.ErrorCode(), CEF_Class::kRefusedArgument);
  EXPECT_NE(control.Error().find("[CEF_Class.PrintPDF]"), std::string::npos);
  // Still the one call and one record of the first print: the refusal comes before a callback is
  // queued or the host is reached.
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(control.PrintPDFCallbacks->Records(), 1);
}

TEST_F(PdfPrint, ABlankNameAsksInTheSaveDialog) {
  // Static so that the lambda can use them without capturing; they keep their values between runs,
  // which is why choose is set before each print.
  static runtime::FileDialogRequest asked;
  static bool choose = false;
  runtime::SetFileDialogDrawer([](const runtime::FileDialogRequest& request, std::string* chosen) {
    asked = request;
    if (choose) *chosen = "/tmp/chosen.pdf";
    return choose;
  });
  choose = false;
  EXPECT_EQ(control.PrintPDF("  ", {}), 0) << "a cancelled dialog prints nothing";
  EXPECT_EQ(control.ErrorCode(), 0);
  EXPECT_NE(asked.flags & runtime::kFileSave, 0u);
  ASSERT_EQ(asked.masks.size(), 1u);
  EXPECT_EQ(asked.masks[0].patterns, std::vector<std::string>{"*.pdf"});
  EXPECT_EQ(control.PrintPDFCallbacks->Records(), 0);
  EXPECT_EQ(seen.calls, 0);

  choose = true;
  // The answer is 1, not 2, so the cancelled dialog used up no callback id.
  EXPECT_EQ(control.PrintPDF("", {}), 1);
  EXPECT_EQ(seen.path, "/tmp/chosen.pdf");
}

}  // namespace
