/*
 * Takes the global object through its life against a fake engine: Init runs the process check and
 * prepares settings, CefInitialize starts the engine once, and Kill shuts it down and tidies the
 * cache folders. The fake counts calls, supplies their answers and can run a hook in the middle of
 * initialising, which lets tests act as the engine or hold a thread there. Message boxes are
 * recorded instead of drawn, and cache folders are made in a temporary folder. Init answers 1 for
 * success whereas CefInitialize answers 0.
 */
#include "browser/core/global.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "browser/core/program_folder.h"
#include "platform/runtime/message_box.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_process.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Kept at namespace scope because the drawer is a plain function with no place for state; SetUp
// empties it so that tests do not see each other's boxes.
std::vector<std::string> boxes;

unsigned RecordBox(const runtime::MessageBoxRequest& request) {
  boxes.push_back(std::string(request.caption) + ": " + std::string(request.text));
  // Answering with the default button lets the code under test go on as if the user had confirmed
  // the box.
  return request.default_button;
}

// The application's global object: it turns hardware acceleration off.
class AppGlobal : public CEF_GlobalClass {
 public:
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
    // The trailing blanks must be dropped on the way, since the test later asks for the switch as
    // "disable-gpu". The base method is called afterwards because it passes the command line on to
    // the further handlers.
    commandLine.SetCommand("disable-gpu  ");
    CEF_GlobalClass::OnBeforeCommandLineProcessing(commandLine);
  }
};

// A command line CEF hands the application object before it reads its switches.
void ShowCommandLine(cef_app_t* app, cef_command_line_t* line) {
  // The callee releases the command line it is given, so one reference is added for it first.
  // Without this the caller's own reference would be used up, and the check for a single remaining
  // reference would fail.
  cef_impl::Ref<cef_command_line_t>::Share(line).Release();  // the callee's reference
  app->on_before_command_line_processing(app, nullptr, line);
}

int HasSwitch(cef_command_line_t* line, const std::u16string& name) {
  cef_string_t s{const_cast<char16_t*>(name.data()), name.size(), nullptr};
  return line->has_switch(line, &s);
}

class GlobalTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    boxes.clear();
    runtime::SetMessageBoxDrawer(&RecordBox);
  }
  void TearDown() override {
    // The drawer is taken out again so that later tests in the same program do not record into
    // this list.
    runtime::SetMessageBoxDrawer(nullptr);
    TempFolderTest::TearDown();
  }

  FakeProcess fake_;
  DebugOutputCapture capture_;
};

TEST_F(GlobalTest, InitPreparesTheSettingsAndTheCommandLineHook) {
  AppGlobal global;
  ASSERT_EQ(global.Init(), 1);
  EXPECT_EQ(fake_.executes, 1);
  EXPECT_EQ(global.App->has_one_ref(), 1);  // execute-process gave its reference back
  EXPECT_EQ(global.Settings->SubProcessPath->GetValue(), ProgramFolder() + "/GlintraProcess.so");
  EXPECT_EQ(global.Settings->Settings.external_message_pump, 0);
  EXPECT_EQ(global.Settings->Settings.multi_threaded_message_loop, 1);
  // The test program's folder holds no page-process module.
  EXPECT_EQ(boxes, std::vector<std::string>{"ERROR: GlintraProcess.so is missing"});

  auto line = cef_impl::Ref<cef_command_line_t>::Adopt(cef_command_line_create());
  // The hook runs inside CefInitialize and captures `line` by reference, so the command line has
  // to outlive that call.
  fake_.during_initialize = [&](cef_app_t* app) { ShowCommandLine(app, line.get()); };
  ASSERT_EQ(global.CefInitialize(), 0);
  EXPECT_EQ(fake_.settings, global.Settings->GetReference());
  EXPECT_EQ(HasSwitch(line.get(), u"disable-gpu"), 1);
  EXPECT_EQ(cef_test::HasOneRef(line.get()), 1);
  global.Kill();
}

TEST_F(GlobalTest, NoBoxWhenTheModuleIsThere) {
  // Settings that name the module in a folder of the test's own.
  struct HereSettings : CEF_SettingsClass {
    std::string folder;
    // Init passes the bare module name through this virtual method, so the override can point it
    // at the temporary folder. The replacement settings must be in place before Init, which looks
    // for the module there.
    void SetBrowserSubProcessPath(std::string_view name) override {
      SubProcessPath->SetValue(folder + "/" + std::string(name), Corvex::kAnsi, -1);
    }
  };
  auto settings = std::make_unique<HereSettings>();
  settings->folder = dir_;
  Write("GlintraProcess.so", "module");
  CEF_GlobalClass global;
  global.Settings = std::move(settings);
  ASSERT_EQ(global.Init(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GlobalTest, InitInACefSubProcessPreparesNothing) {
  // In a sub-process, CEF's execute call returns an exit code of 0 or more, and -1 in the main
  // process. Init must then stop with error -13, showing the code in brackets, before it touches
  // the settings; the message loop flag is still 0.
  fake_.execute_answer = 0;
  CEF_GlobalClass global;
  EXPECT_EQ(global.Init(), 0);
  EXPECT_EQ(global.ErrorCode(), -13);
  EXPECT_EQ(global.Error(),
            "CEF:ERROR: [CEF_GlobalClass.Init] -13: Execute Process Returned Exitcode. [0]");
  EXPECT_EQ(global.Settings->Settings.multi_threaded_message_loop, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GlobalTest, InitialisesOnceAndRetriesAfterAFailure) {
  CEF_GlobalClass global;
  global.Init();
  fake_.initialize_answer = 0;
  fake_.exit_code = 7;
  // A failed start answers 1 and leaves the object uninitialised, so the next call tries again.
  // Once started, a further call answers 0 without reaching the engine, which is why the fake
  // counts two initialises for three calls.
  EXPECT_EQ(global.CefInitialize(), 1);
  EXPECT_EQ(global.GetInitializationExitCode(), 7);
  EXPECT_EQ(global.IsInitialized(), 0);
  EXPECT_EQ(global.App->has_one_ref(), 1);  // a failed initialise keeps no reference
  fake_.initialize_answer = 1;
  EXPECT_EQ(global.CefInitialize(), 0);
  EXPECT_EQ(global.IsInitialized(), 1);
  EXPECT_EQ(global.CefInitialize(), 0);
  EXPECT_EQ(fake_.initializes, 2);
  global.Kill();
  EXPECT_EQ(fake_.shutdowns, 1);
  EXPECT_FALSE(fake_.handler_after_shutdown);  // the handlers were disconnected first
}

// Two windows opening at once: without the lock both saw the flag clear and both initialised.
TEST_F(GlobalTest, TwoThreadsInitialiseOnce) {
  CEF_GlobalClass global;
  global.Init();
  // Holds the first thread inside initialising for up to about 200 ms, leaving time for the second
  // to enter as well. With the lock in place the second never gets in and the wait runs its full
  // length; the bound keeps the test from hanging.
  fake_.during_initialize = [&](cef_app_t*) {
    for (int i = 0; i < 200 && fake_.initializes < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  std::atomic<int> answers{0};
  std::vector<std::thread> windows;
  for (int i = 0; i < 2; ++i) {
    windows.emplace_back([&] { answers += global.CefInitialize(); });
  }
  for (auto& t : windows) t.join();
  EXPECT_EQ(fake_.initializes, 1);
  // The thread that comes second must also report success, since the engine is running by the time
  // it gets its answer.
  EXPECT_EQ(answers, 0);
  global.Kill();
}

TEST_F(GlobalTest, KillWithoutInitialiseTouchesNothing) {
  fs::create_directories(Path("cache_7"));
  Write("cache_7/remove.me", "x");
  CEF_GlobalClass global;
  // A cache location and a marked folder give Kill something it could delete. As the engine was
  // never started, it must neither shut it down nor clean up.
  global.Settings->SetUniqueCache(dir_);
  global.Init();
  global.Kill();
  EXPECT_EQ(fake_.shutdowns, 0);
  EXPECT_TRUE(fs::exists(Path("cache_7/remove.me")));
  EXPECT_TRUE(capture_.Contains("xxx : CEF_GlobalClass.Kill 0"));
}

struct GlobalRecorder : IGlobalHandler {
  std::vector<std::string>* calls;
  std::string name;
  std::int32_t answer;
  GlobalRecorder(std::vector<std::string>* c, std::string n, std::int32_t a)
      : calls(c), name(std::move(n)), answer(a) {}
  void OnBeforeChildProcessLaunch(CEF_CommandLineClass&) override {
    calls->push_back(name + " child");
  }
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass&) override {
    calls->push_back(name + " command line");
  }
  std::int32_t OnAlreadyRunningAppRelaunch(CEF_CommandLineClass&, Corvex&) override {
    calls->push_back(name + " relaunch");
    return answer;
  }
};

TEST_F(GlobalTest, HooksReachTheFurtherHandlersInOrder) {
  AppGlobal global;
  CEF_CommandLineClass line;
  line.Adopt(cef_command_line_create());
  Corvex dir("/home/me");
  // With no further handlers the relaunch hook answers 1 by itself.
  EXPECT_EQ(global.on_already_running_app_relaunch(line, dir), 1);
  std::vector<std::string> calls;
  GlobalRecorder first(&calls, "first", 0), second(&calls, "second", 3);
  global.Handlers = {&first, &second};
  global.on_before_child_process_launch(line);
  global.OnBeforeCommandLineProcessing(line);
  // The first handler answers 0, so the second is asked as well and its 3 becomes the result, in
  // place of the 1 given without handlers.
  EXPECT_EQ(global.on_already_running_app_relaunch(line, dir), 3);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first child", "second child", "first command line",
                                      "second command line", "first relaunch", "second relaunch"}));

  global.SetDebug(1);
  CEF_BrowserClass browser;
  CEF_FrameClass frame;
  CEF_ProcessMessageClass message;
  // The wrappers are empty on purpose: the hook has to trace and answer 0 without needing a live
  // browser, frame or message behind them.
  EXPECT_EQ(global.on_process_message_received(browser, frame, PID_RENDERER, message), 0);
  EXPECT_TRUE(capture_.Contains("IRenderProcessHandler.on_process_message_received"));
  EXPECT_TRUE(capture_.Contains("!!on process message received handler: 1"));
  CEF_V8ContextClass context;
  global.on_context_created(browser, frame, context);
  EXPECT_TRUE(capture_.Contains("!!v8context created"));
}

TEST_F(GlobalTest, VersionJoinsOursAndTheEngines) {
  CEF_ProcessClass process;
  EXPECT_EQ(process.GetVersion(), "CEF: 1.0.0.0 CHROMIUM: 40.50.60.70");
  EXPECT_GT(process._CefMainArgs.argc, 0);
  // The arguments must be those of the running program, so the first one names the test
  // executable.
  EXPECT_NE(std::string(process._CefMainArgs.argv[0]).find("browser_core_tests"),
            std::string::npos);
}

// The cache clean-up, over a tree beside this run's folder:
//   cache_7   marked, with nested folders        -> deleted
//   cache_8   not marked                         -> kept
//   cache_9   a link to a marked folder elsewhere -> neither followed nor deleted
//   cache_10  marked, holding a link to a folder elsewhere -> deleted, the other folder kept
//   own       marked by an earlier run of the same process id -> kept and marked again
TEST_F(GlobalTest, CleanUpRemovesMarkedTreesAndNeverFollowsLinks) {
  CEF_GlobalClass global;
  global.Settings->SetUniqueCache(dir_);
  // Rebuilds the name of this run's cache folder, which ends in the process id, so that the test
  // can plant a mark from an earlier run before the engine starts.
  std::string own = dir_ + "/cache_" + std::to_string(::getpid());
  fs::create_directories(own);
  // Write takes a path relative to the temporary folder, hence the bare folder name. The mark
  // holds the folder's full path with a closing slash, the same text expected after Kill.
  Write(fs::path(own).filename().string() + "/remove.me", own + "/");
  fs::create_directories(Path("cache_7/Cache/Cache_Data"));
  Write("cache_7/Cache/Cache_Data/index", "data");
  Write("cache_7/remove.me", "x");
  fs::create_directories(Path("cache_8"));
  fs::create_directories(Path("elsewhere"));
  Write("elsewhere/remove.me", "x");
  Write("elsewhere/precious", "keep me");
  fs::create_directory_symlink(Path("elsewhere"), Path("cache_9"));
  fs::create_directories(Path("cache_10"));
  Write("cache_10/remove.me", "x");
  // A link inside a marked tree is the hard case for recursive deletion: the link has to go with
  // cache_10 while the folder it points to keeps its files.
  fs::create_directory_symlink(Path("elsewhere"), Path("cache_10/link"));

  global.Init();
  ASSERT_EQ(global.CefInitialize(), 0);
  // Left in place, the old mark would let another instance delete this folder while in use.
  EXPECT_FALSE(fs::exists(own + "/remove.me"));
  global.Kill();

  // One-level removal could not delete cache_7's sub-folders.
  EXPECT_FALSE(fs::exists(Path("cache_7")));
  EXPECT_TRUE(fs::exists(Path("cache_8")));
  // The link itself must remain, although looking through it would find a mark; exists would
  // follow the link, so is_symlink is used.
  EXPECT_TRUE(fs::is_symlink(Path("cache_9")));
  EXPECT_FALSE(fs::exists(Path("cache_10")));
  EXPECT_EQ(Read("elsewhere/precious"), "keep me");
  EXPECT_TRUE(fs::exists(Path("elsewhere/remove.me")));
  ASSERT_TRUE(fs::exists(own));
  EXPECT_EQ(Read(fs::path(own).filename().string() + "/remove.me"), own + "/");
}

}  // namespace
