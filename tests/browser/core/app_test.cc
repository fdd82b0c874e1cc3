/*
 * Calls the function tables of the app and browser process handler objects directly, as CEF would,
 * and checks what comes out on the C++ side. GetReference supplies the table, fakes stand in for
 * the registrars and command lines, and recording handlers write to one shared vector so that the
 * order of calls can be compared. The reference counts of the fakes show whether a callback gives
 * back what it was handed, even when no handler is reached. Tables with a changed size word must
 * be refused, since that word decides whether a table is accepted.
 */
#include "browser/core/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/core/scheme_registrar.h"
#include "platform/win32/debug_output.h"
#include "tests/support/cef_test_util.h"

namespace {

using cef_test::CountingFake;

// Narrows each 16-bit unit to one char, which is enough for the ASCII scheme names used here.
std::string Utf8(const cef_string_t* s) {
  std::string out;
  for (size_t i = 0; i < s->length; ++i) out += static_cast<char>(s->str[i]);
  return out;
}

// A registrar that records the schemes added and refuses "mem".
struct FakeRegistrar {
  // The table has to stay the first member: the callback receives only the table's address and
  // casts it back to the FakeRegistrar around it.
  cef_scheme_registrar_t table{};
  std::vector<std::pair<std::string, int>> added;
  explicit FakeRegistrar(size_t size = sizeof(cef_scheme_registrar_t)) {
    table.base.size = size;
    // The lambda captures nothing, as it must to become a plain C function pointer, so self is its
    // only way to the recorded list.
    table.add_custom_scheme = [](cef_scheme_registrar_t* self, const cef_string_t* name,
                                 int options) {
      auto* fake = reinterpret_cast<FakeRegistrar*>(self);
      fake->added.emplace_back(Utf8(name), options);
      return fake->added.back().first == "mem" ? 0 : 1;
    };
  }
};

TEST(CefAppClass, RegistersTheLibrarysSchemes) {
  CEF_AppClass app;
  app.SetDebug(1);
  DebugOutputCapture capture;
  FakeRegistrar registrar;
  cef_app_t* table = app.GetReference(0);
  table->on_register_custom_schemes(table, &registrar.table);
  // The registrar refuses "mem", yet "gxlocal" is still added after it, so one refused scheme does
  // not stop the rest.
  EXPECT_EQ(registrar.added,
            (std::vector<std::pair<std::string, int>>{{"disk", 1}, {"mem", 1}, {"gxlocal", 1}}));
  EXPECT_TRUE(capture.Contains("custom scheme added: disk"));
  EXPECT_TRUE(capture.Contains("failed to add custom scheme: mem"));
  EXPECT_TRUE(capture.Contains("custom scheme added: gxlocal"));

  CEF_SchemeRegistrarClass wrapper;
  ASSERT_EQ(wrapper.Init(&registrar.table), 1);
  // The name is trimmed and put in lower case before it reaches the registrar: "GXLocal  " arrives
  // as "gxlocal", with the options 2 unchanged.
  EXPECT_EQ(wrapper.add_Custom_Scheme("GXLocal  ", 2), 1);
  EXPECT_EQ(registrar.added.back(), (std::pair<std::string, int>{"gxlocal", 2}));

  // Eight bytes more than the known structure make Init answer 0. The wrapper then holds no
  // object, so adding a scheme gives 0 with error -1 and the fake sees no call.
  FakeRegistrar other(sizeof(cef_scheme_registrar_t) + 8);
  CEF_SchemeRegistrarClass refused;
  EXPECT_EQ(refused.Init(&other.table), 0);
  EXPECT_EQ(refused.add_Custom_Scheme("disk", 1), 0);
  EXPECT_EQ(refused.ErrorCode(), -1);
  EXPECT_TRUE(other.added.empty());
}

TEST(CefAppClass, AnswersTheProcessHandlersWithAReferenceUntilCleared) {
  CEF_AppClass app;
  CEF_BrowserProcessHandlerClass bph;
  CEF_RenderProcessHandlerClass rph;
  cef_app_t* table = app.GetReference(0);
  EXPECT_EQ(table->get_browser_process_handler(table), nullptr);
  app.SetBrowserProcessHandler(&bph);
  app.SetRenderProcessHandler(&rph);
  EXPECT_EQ(bph.RefCount, 1);  // setting takes no reference
  // The getter adds a reference for its caller, taking the count from 1 to 2, so the test has to
  // release what it gets, as CEF would.
  cef_browser_process_handler_t* b = table->get_browser_process_handler(table);
  EXPECT_EQ(b, bph.GetReference(0));
  EXPECT_EQ(bph.RefCount, 2);
  cef_test::Release(b);
  cef_render_process_handler_t* r = table->get_render_process_handler(table);
  EXPECT_EQ(r, rph.GetReference(0));
  cef_test::Release(r);
  EXPECT_EQ(table->get_resource_bundle_handler(table), nullptr);
  app.ClearBrowserProcessHandler();
  app.ClearRenderProcessHandler();
  EXPECT_EQ(table->get_browser_process_handler(table), nullptr);
  EXPECT_EQ(table->get_render_process_handler(table), nullptr);

  // A table of another size reaches no object.
  OwnedTable<cef_app_t> copy = app.Table_T;
  copy.table.base.size += 8;
  // The handler is set again first, so the null below comes from the size of the table and not
  // from a handler that was cleared.
  app.SetBrowserProcessHandler(&bph);
  EXPECT_EQ(copy.table.get_browser_process_handler(&copy.table), nullptr);
  EXPECT_EQ(bph.RefCount, 1);
}

struct Recorder : IAppHandler {
  std::vector<std::string>* calls;
  std::string name;
  Recorder(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& line) override {
    calls->push_back(name + (line.IsInitialized() != 0 ? " held" : " empty"));
  }
};

TEST(CefAppClass, ShowsTheCommandLineToItsHandlersInOrder) {
  CEF_AppClass app;
  std::vector<std::string> calls;
  Recorder first(&calls, "first"), second(&calls, "second");
  app.AddHandler(&first);
  app.AddHandler(&second);
  // A handler may be added twice and is then called twice, in the place of each entry.
  app.AddHandler(&first);
  cef_app_t* table = app.GetReference(0);
  CountingFake<cef_command_line_t> line;
  // The callback uses up one reference. With a second one the fake outlives the call, and its
  // count of releases can still be read.
  line.refs = 2;  // the test keeps one
  table->on_before_command_line_processing(table, nullptr, &line.table);
  EXPECT_EQ(calls, (std::vector<std::string>{"first held", "second held", "first held"}));
  EXPECT_EQ(line.releases, 1);

  calls.clear();
  // One removal takes out both entries of the handler, so only the second one is called
  // afterwards.
  app.RemoveHandler(&first);
  line.refs = 2;
  table->on_before_command_line_processing(table, nullptr, &line.table);
  EXPECT_EQ(calls, std::vector<std::string>{"second held"});

  // A command line of another size reaches no handler, and its reference still goes back.
  calls.clear();
  CountingFake<cef_command_line_t> other(sizeof(cef_command_line_t) - 8);
  table->on_before_command_line_processing(table, nullptr, &other.table);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(other.releases, 1);
}

// Writes its name and the arguments of each callback to the shared list. The answer differs from
// handler to handler, which shows whose result is returned for a relaunch.
struct BrowserRecorder : IBrowserProcessHandler {
  std::vector<std::string>* calls;
  std::string name;
  std::int32_t answer;
  BrowserRecorder(std::vector<std::string>* c, std::string n, std::int32_t a)
      : calls(c), name(std::move(n)), answer(a) {}
  void on_register_custom_preferences(int type, CEF_PreferenceRegistrarClass& r) override {
    calls->push_back(name + " preferences " + std::to_string(type) + " " +
                     std::to_string(r.Inited));
  }
  void on_context_initialized() override { calls->push_back(name + " context"); }
  void on_before_child_process_launch(CEF_CommandLineClass& line) override {
    calls->push_back(name + " child " + std::to_string(line.IsInitialized()));
  }
  std::int32_t on_already_running_app_relaunch(CEF_CommandLineClass&, Corvex& dir) override {
    calls->push_back(name + " relaunch " + dir.GetValue());
    return answer;
  }
  void on_schedule_message_pump_work(std::int64_t delay) override {
    calls->push_back(name + " pump " + std::to_string(delay));
  }
};

TEST(CefBrowserProcessHandlerClass, FansEveryCallbackOutInOrder) {
  CEF_BrowserProcessHandlerClass bph;
  cef_browser_process_handler_t* t = bph.GetReference(0);
  CountingFake<cef_command_line_t> line;
  // Several callbacks below each give back one reference, so the count starts well above the
  // number of calls.
  line.refs = 10;
  std::u16string dir = u"/home/me";
  cef_string_t dirString = cef_test::S(dir);
  // With no handler the answer is 0, but the command line's reference is still given back. This
  // call is one of the three releases counted further down.
  EXPECT_EQ(t->on_already_running_app_relaunch(t, &line.table, &dirString), 0);  // no handlers

  std::vector<std::string> calls;
  BrowserRecorder first(&calls, "first", 5), second(&calls, "second", 9);
  bph.AddHandler(&first);
  bph.AddHandler(&second);
  cef_preference_registrar_t registrar{};
  registrar.base.size = sizeof registrar;
  t->on_register_custom_preferences(t, CEF_PREFERENCES_TYPE_REQUEST_CONTEXT, &registrar);
  t->on_context_initialized(t);
  t->on_before_child_process_launch(t, &line.table);
  // Both handlers are called, with the answers 5 and 9, and the 9 of the later one is returned.
  EXPECT_EQ(t->on_already_running_app_relaunch(t, &line.table, &dirString), 9);
  // 2 to the power 40 does not fit in 32 bits, so 1099511627776 in the list shows that the delay
  // comes through at full width.
  t->on_schedule_message_pump_work(t, std::int64_t{1} << 40);
  EXPECT_EQ(calls, (std::vector<std::string>{"first preferences 1 1", "second preferences 1 1",
                                             "first context", "second context", "first child 1",
                                             "second child 1", "first relaunch /home/me",
                                             "second relaunch /home/me", "first pump 1099511627776",
                                             "second pump 1099511627776"}));
  // The three are the relaunch before any handler was added, the child launch and the second
  // relaunch. The number of handlers does not matter: two of them share one reference.
  EXPECT_EQ(line.releases, 3);  // each callback gave back the reference it was handed

  // A command line of another size: −116, no handler, and the reference still goes back.
  calls.clear();
  DebugOutputCapture capture;
  CountingFake<cef_command_line_t> other(sizeof(cef_command_line_t) + 8);
  t->on_before_child_process_launch(t, &other.table);
  // The code has no text of its own, so the message falls back to "Error: -116.". The empty
  // brackets at the end are the missing detail.
  EXPECT_EQ(bph.Error(),
            "CEF:ERROR: [CEF_BrowserProcessHandlerClass.on_before_child_process_launch] -116: "
            "Error: -116. []");
  EXPECT_EQ(t->on_already_running_app_relaunch(t, &other.table, &dirString), 0);
  EXPECT_TRUE(calls.empty());
  // One release for the launch and one for the relaunch, though neither reached a handler.
  EXPECT_EQ(other.releases, 2);
}

TEST(CefBrowserProcessHandlerClass, LogLinesCarryBothPrefixes) {
  CEF_BrowserProcessHandlerClass bph;
  // The id differs between objects and is part of each log line, so it is set to a known value
  // before the line is compared.
  bph._Rid = 4711;
  bph.SetDebug(1);
  DebugOutputCapture capture;
  bph.on_context_initialized();
  EXPECT_TRUE(capture.Contains(
      "[cef][4711] [BaseRefCountedClass: CEF_BPH] [BrowserProcessHandlerClass] !!on context "
      "initialized"));
}

}  // namespace
