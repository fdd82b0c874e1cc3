/*
 * Drives a render process handler the way CEF would, by calling the function pointers of its
 * table, and checks what reaches the registered handlers. Fake page objects count their references
 * while a Recorder writes one line per call, with a plus or minus for each wrapper that did or did
 * not hold an object. Comparing those lines shows the order of handlers and arguments; comparing
 * the counts shows that each handed reference was given back. The later tests cover the edges: no
 * handler, null arguments, objects of the wrong size, and a table whose own size does not match.
 */
#include "browser/core/render_process_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/debug_output.h"
#include "tests/support/cef_test_util.h"

namespace {

using cef_test::CountingFake;

// Cuts the trailing blanks of a padded name. A name of blanks only, or an empty one, makes
// find_last_not_of return npos, and npos + 1 wraps to 0, so the result is an empty string.
std::string Named(const CEF_WrappedObjectStubClass& stub) {
  return stub.ObjectName.substr(0, stub.ObjectName.find_last_not_of(' ') + 1);
}

// Records every call with whether each wrapper held its object.
struct Recorder : IRenderProcessHandler {
  std::vector<std::string>* calls;
  std::string name;
  // What on_process_message_received returns. A nonzero answer takes the message and ends the walk
  // over the handlers; 0 lets the next one see it.
  std::int32_t messageAnswer;
  Recorder(std::vector<std::string>* c, std::string n, std::int32_t a = 0)
      : calls(c), name(std::move(n)), messageAnswer(a) {}
  void Add(std::string what, std::initializer_list<CEF_WrappedObjectClass*> wrappers) {
    // The marks follow argument order, so a browser with a null dictionary gives "1 created + -".
    for (CEF_WrappedObjectClass* w : wrappers) what += w->IsInitialized() != 0 ? " +" : " -";
    calls->push_back(name + " " + what);
  }
  void on_web_kit_initialized() override { Add("webkit", {}); }
  void on_browser_created(CEF_BrowserClass& b, CEF_DictionaryValueClass& extra) override {
    Add("created", {&b, &extra});
  }
  void on_browser_destroyed(CEF_BrowserClass& b) override { Add("destroyed", {&b}); }
  void on_context_created(CEF_BrowserClass& b, CEF_FrameClass& f, CEF_V8ContextClass& c) override {
    Add("context created", {&b, &f, &c});
  }
  void on_context_released(CEF_BrowserClass& b, CEF_FrameClass& f, CEF_V8ContextClass& c) override {
    Add("context released", {&b, &f, &c});
  }
  void on_uncaught_exception(CEF_BrowserClass& b, CEF_FrameClass& f, CEF_V8ContextClass& c,
                             CEF_WrappedObjectStubClass& e,
                             CEF_WrappedObjectStubClass& s) override {
    // Both stubs have the same type, so only their names show that the exception and the stack
    // trace arrived in the right order.
    Add("exception " + Named(e) + " " + Named(s), {&b, &f, &c, &e, &s});
  }
  void on_focused_node_changed(CEF_BrowserClass& b, CEF_FrameClass& f,
                               CEF_DomNodeClass& n) override {
    Add("focus", {&b, &f, &n});
  }
  std::int32_t on_process_message_received(CEF_BrowserClass& b, CEF_FrameClass& f,
                                           std::int32_t source,
                                           CEF_ProcessMessageClass& m) override {
    Add("message " + std::to_string(source), {&b, &f, &m});
    return messageAnswer;
  }
};

// The objects CEF passes to the callbacks, each counting its references.
struct PageFakes {
  CountingFake<cef_browser_t> browser;
  CountingFake<cef_frame_t> frame;
  CountingFake<cef_v8context_t> context;
  CountingFake<cef_dictionary_value_t> extra;
  CountingFake<cef_v8exception_t> exception;
  CountingFake<cef_v8stack_trace_t> trace;
  CountingFake<cef_domnode_t> node;
  CountingFake<cef_process_message_t> message;
  PageFakes() {
    // The debug trace asks the browser for these two values; FocusWithoutNodeLogsZero expects them
    // back as "valid: 1 42".
    browser.table.is_valid = [](cef_browser_t*) { return 1; };
    browser.table.get_identifier = [](cef_browser_t*) { return 42; };
  }
};

TEST(CefRenderProcessHandlerClass, EveryCallbackReachesEveryHandler) {
  CEF_RenderProcessHandlerClass rph;
  std::vector<std::string> calls;
  // The order of registration is the order of the expected lines. Only the first handler answers
  // 1.
  Recorder first(&calls, "1", 1), second(&calls, "2");
  rph.AddHandler(&first);
  rph.AddHandler(&second);
  cef_render_process_handler_t* t = rph.GetReference(0);
  PageFakes p;
  // Each object is handed with one reference of its own, which the callback releases.
  auto hand = [](auto& fake) {
    // Callbacks own the references they are passed, so the count must go up before the table is
    // handed over. The browser is handed out nine times here and still has to end at 1.
    fake.refs++;
    return &fake.table;
  };
  t->on_web_kit_initialized(t);
  t->on_browser_created(t, hand(p.browser), hand(p.extra));
  // A null dictionary must not stop the call: handlers get an empty wrapper, recorded as a minus.
  t->on_browser_created(t, hand(p.browser), nullptr);
  t->on_browser_destroyed(t, hand(p.browser));
  t->on_context_created(t, hand(p.browser), hand(p.frame), hand(p.context));
  t->on_context_released(t, hand(p.browser), hand(p.frame), hand(p.context));
  t->on_uncaught_exception(t, hand(p.browser), hand(p.frame), hand(p.context), hand(p.exception),
                           hand(p.trace));
  t->on_focused_node_changed(t, hand(p.browser), hand(p.frame), hand(p.node));
  t->on_focused_node_changed(t, hand(p.browser), hand(p.frame), nullptr);
  // The first handler takes the message: the second never sees it.
  EXPECT_EQ(t->on_process_message_received(t, hand(p.browser), hand(p.frame), PID_BROWSER,
                                           hand(p.message)),
            1);
  EXPECT_EQ(t->get_load_handler(t), nullptr);
  // Nine callbacks reach both handlers, which gives 18 lines, and the message adds a single one.
  // The whole vector is compared, so a missing, extra or reordered call fails.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "1 webkit", "2 webkit", "1 created + +", "2 created + +", "1 created + -",
                       "2 created + -", "1 destroyed +", "2 destroyed +", "1 context created + + +",
                       "2 context created + + +", "1 context released + + +",
                       "2 context released + + +", "1 exception V8Exception V8StackTrace + + + + +",
                       "2 exception V8Exception V8StackTrace + + + + +", "1 focus + + +",
                       "2 focus + + +", "1 focus + + -", "2 focus + + -", "1 message 0 + + +"}));
  for (auto* refs : {&p.browser.refs, &p.frame.refs, &p.context.refs, &p.extra.refs,
                     &p.exception.refs, &p.trace.refs, &p.node.refs, &p.message.refs}) {
    EXPECT_EQ(refs->load(), 1);  // only the test's own reference is left
  }
}

TEST(CefRenderProcessHandlerClass, UntakenMessageAnswersZeroAndIsReleased) {
  CEF_RenderProcessHandlerClass rph;
  cef_render_process_handler_t* t = rph.GetReference(0);
  PageFakes p;
  // One reference for the test and one for the callback to release. With no handler registered
  // nobody takes the message, yet its reference must still be dropped.
  p.message.refs = 2;
  EXPECT_EQ(t->on_process_message_received(t, nullptr, nullptr, PID_BROWSER, &p.message.table), 0);
  EXPECT_EQ(p.message.releases, 1);
}

TEST(CefRenderProcessHandlerClass, FocusWithoutNodeLogsZero) {
  CEF_RenderProcessHandlerClass rph;
  rph.SetDebug(1);
  DebugOutputCapture capture;
  PageFakes p;
  p.browser.refs = 2;
  // Called on the class itself, not through the table. The null node must be traced as 0 without
  // being dereferenced, while the browser is still described.
  rph.on_focused_node_changed(&p.browser.table, nullptr, nullptr);
  EXPECT_TRUE(capture.Contains("on_focused_node_changed. Node: 0"));
  EXPECT_TRUE(capture.Contains("browser: valid: 1 42"));
}

// A wrapper that refuses what CEF passed still gives its reference back: without that, every
// refused browser or message stayed alive for the life of the page process.
TEST(CefRenderProcessHandlerClass, RefusedObjectsAreReleased) {
  CEF_RenderProcessHandlerClass rph;
  std::vector<std::string> calls;
  Recorder handler(&calls, "h");
  rph.AddHandler(&handler);
  cef_render_process_handler_t* t = rph.GetReference(0);
  // Each fake gets a size that differs from its struct: too small, too large, or just the base
  // part. The wrappers refuse such tables, but the reference that came with them is still owed.
  CountingFake<cef_browser_t> browser(sizeof(cef_browser_t) - 8);
  CountingFake<cef_process_message_t> message(sizeof(cef_process_message_t) + 8);
  CountingFake<cef_v8context_t> context(sizeof(cef_v8context_t) + 8);
  CountingFake<cef_v8exception_t> exception(sizeof(cef_base_ref_counted_t));
  t->on_process_message_received(t, &browser.table, nullptr, PID_BROWSER, &message.table);
  t->on_uncaught_exception(t, nullptr, nullptr, &context.table, &exception.table, nullptr);
  // The handler is called even though nothing was accepted. The three blanks after "exception"
  // come from two empty stub names and the separators around them.
  EXPECT_EQ(calls, (std::vector<std::string>{"h message 0 - - -", "h exception   - - - - -"}));
  EXPECT_EQ(browser.releases, 1);
  EXPECT_EQ(message.releases, 1);
  EXPECT_EQ(context.releases, 1);
  EXPECT_EQ(exception.releases, 1);
}

TEST(CefRenderProcessHandlerClass, TablesOfAnotherSizeReachNoObject) {
  CEF_RenderProcessHandlerClass rph;
  std::vector<std::string> calls;
  Recorder handler(&calls, "h", 1);
  rph.AddHandler(&handler);
  OwnedTable<cef_render_process_handler_t> copy = rph.Table_T;
  // Only the copy is altered, so the handler's own table stays valid. The callbacks compare this
  // size before they go from the table to its object.
  copy.table.base.size -= 8;
  copy.table.on_web_kit_initialized(&copy.table);
  // The registered handler would answer 1, so 0 proves that the call never got to it.
  EXPECT_EQ(
      copy.table.on_process_message_received(&copy.table, nullptr, nullptr, PID_BROWSER, nullptr),
      0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(rph.ObjectName.substr(0, 7), "CEF_RPH");
  // The reported size is the CEF struct plus one pointer. In a 64-bit build, taking 8 off above
  // therefore leaves exactly the size of a plain CEF table.
  EXPECT_EQ(rph.Table_T.table.base.size, sizeof(cef_render_process_handler_t) + sizeof(void*));
}

}  // namespace
