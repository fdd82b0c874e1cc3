/*
 * Checks that the engine turns a received process message into calls on the handlers of its kind,
 * and that handlers can be removed while other threads deliver. Small builders make messages with
 * the factories, or from bare type bits, and pass them through Deliver, so the engine sees them as
 * received. The routing test compares what a Recorder wrote down with a table. In the race test
 * one window thread adds and removes handlers while three threads deliver, and atomics steer the
 * start and the end.
 */
#include "browser/core/message_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/debug_output.h"
#include "platform/win32/messages.h"
#include "platform/win32/sent_message_wait.h"
#include "platform/win32/windows.h"
#include "tests/support/message_wire.h"

namespace {

using core_test::Deliver;

// Handlers of all three kinds that write down what reached them.
struct Recorder : IDomCallbackHandler, IScriptCallbackHandler, IGXQueryHandler {
  // The markup comes last, so an empty one leaves a trailing space in the expected text, as in
  // "dom GetTitle 5 ".
  void domcallback(CEF_DomResponseClass& reply) override {
    seen.push_back("dom " + reply.GetCommand() + " " + std::to_string(reply.GetID()) + " " +
                   reply.GetMarkup());
  }
  void ScriptCallback(CEF_ScriptResponseClass& reply) override {
    seen.push_back("script " + reply.GetCommand() + " " + std::to_string(reply.GetID()) + " " +
                   reply.GetValue());
  }
  // The 0 returned here is not the engine's answer: the page query row still expects 1. The frame
  // is noted to show that the engine hands it on with the query.
  std::int32_t GXQuery(CEF_GXQueryClass& query) override {
    seen.push_back("query " + std::to_string(query.GetID()) + " " +
                   std::to_string(query.GetNumberOfArguments()) +
                   (query.GetFrame() != nullptr ? " frame" : ""));
    return 0;
  }
  void Join(CEF_IPCMessageEngineBrowserClass& engine) {
    engine.AddDomCallbackHandler(this);
    engine.AddScriptCallbackHandler(this);
    engine.AddGXQueryHandler(this);
  }
  void Leave(CEF_IPCMessageEngineBrowserClass& engine) {
    engine.RemoveDomCallbackHandler(this);
    engine.RemoveScriptCallbackHandler(this);
    engine.RemoveGXQueryHandler(this);
  }
  std::vector<std::string> seen;
};

// A received message of the kind's type bits with a command.
std::unique_ptr<CEF_ProcessMessageClass> Received(int type, int id, std::string_view command) {
  // The base class takes a free mix of type bits, which lets the rows below combine two kinds in
  // one message.
  CEF_IPCMessageClass message;
  EXPECT_TRUE(message.Init(type, id, 0, -1));
  message.SetCommand(command);
  return Deliver(message);
}

std::unique_ptr<CEF_ProcessMessageClass> DomReply(int id) {
  CEF_DomMessageFactoryClass factory;
  auto reply = factory.CreateGetDomResponse(id, "GetDocumentMarkup", 0, -1);
  reply->SetMarkup("<p>x</p>");
  return Deliver(*reply);
}

std::unique_ptr<CEF_ProcessMessageClass> ScriptReply(int id) {
  CEF_ScriptMessageFactoryClass factory;
  auto reply = factory.CreateGetScriptResponse(id, "CallScript", 0, -1);
  // The type name picks the value that GetValue renders; with INT declared, the number 42 ends up
  // as text in the recorded line.
  reply->SetValueType("INT");
  reply->SetIntValue(42);
  return Deliver(*reply);
}

std::unique_ptr<CEF_ProcessMessageClass> ReadyNotice() {
  CEF_ScriptMessageFactoryClass factory;
  return Deliver(*factory.CreateV8EngineReady(0, -1));
}

std::unique_ptr<CEF_ProcessMessageClass> PageQuery(int id) {
  CEF_GXQueryMessageFactoryClass factory;
  auto query = factory.CreateGXQuery(id);
  query->SetNumberOfArgs(0);
  return Deliver(*query);
}

TEST(CefMessageEngine, RoutesEachKindToItsHandlers) {
  CEF_IPCMessageEngineBrowserClass engine;
  Recorder recorder;
  recorder.Join(engine);
  CEF_FrameClass frame;
  const struct {
    const char* what;
    std::unique_ptr<CEF_ProcessMessageClass> message;
    int answer;
    std::vector<std::string> seen;
  } rows[] = {
      {"DOM reply", DomReply(3), 1, {"dom GetDocumentMarkup 3 <p>x</p>"}},
      {"script reply", ScriptReply(4), 1, {"script CallScript 4 42"}},
      {"ready notice", ReadyNotice(), 1, {"script V8EngineReady 1 "}},
      {"page query", PageQuery(9), 1, {"query 9 0 frame"}},
      // The kind is read from the type bits alone, DOM first; requests reach handlers too.
      {"DOM and script bits",
       Received(kIpcDom | kIpcScript, 5, "GetTitle"),
       1,
       {"dom GetTitle 5 "}},
      {"script and query bits",
       Received(kIpcScript | kIpcGxQuery, 6, "CallScript"),
       1,
       {"script CallScript 6 "}},
      {"DOM request", Received(kIpcDom, 7, "GetTitle"), 1, {"dom GetTitle 7 "}},
      {"no kind", Received(kIpcResponse, 8, "GetTitle"), 0, {}},
  };
  for (const auto& row : rows) {
    recorder.seen.clear();
    ASSERT_NE(row.message, nullptr) << row.what;
    // The answer tells whether the kind was recognised, not whether a handler ran: the response
    // bit alone names no kind and gives 0, while a DOM reply without handlers still gives 1
    // further down.
    EXPECT_EQ(engine.HandleReceivedMessage(&frame, *row.message), row.answer) << row.what;
    EXPECT_EQ(recorder.seen, row.seen) << row.what;
  }

  CEF_ProcessMessageClass other;
  ASSERT_EQ(other.CreateMessage("SomethingElse"), 1);
  EXPECT_EQ(engine.HandleReceivedMessage(&frame, other), 0);

  // Added twice: called twice; one removal removes both; without handlers still handled.
  engine.AddDomCallbackHandler(&recorder);
  recorder.seen.clear();
  auto reply = DomReply(2);
  engine.HandleReceivedMessage(&frame, *reply);
  EXPECT_EQ(recorder.seen.size(), 2u);
  recorder.Leave(engine);
  recorder.seen.clear();
  EXPECT_EQ(engine.HandleReceivedMessage(&frame, *reply), 1);
  EXPECT_TRUE(recorder.seen.empty());
}

// A handler that hands every call synchronously to the window thread, as the browser control
// does, and notices a call made after it was removed.
struct HandingOver : IDomCallbackHandler, IScriptCallbackHandler, IGXQueryHandler {
  void Call() {
    // Read before the blocking send, so a call that starts after the removal is counted however
    // long the window thread takes.
    if (!alive.load()) late++;
    SendMessageA(window, WM_USER, 0, 0);
  }
  void domcallback(CEF_DomResponseClass& reply) override {
    // The deliverers send only id 3, so another id would mean a damaged reply; it counts in late
    // as well.
    if (reply.GetID() != 3) late++;
    Call();
  }
  void ScriptCallback(CEF_ScriptResponseClass&) override { Call(); }
  std::int32_t GXQuery(CEF_GXQueryClass&) override {
    Call();
    return 0;
  }
  HWND window = nullptr;
  std::atomic<bool> alive{true};
  // Shared by all handlers, because they are destroyed when the window thread ends, before the
  // total is checked.
  static inline std::atomic<int> late{0};
};

std::atomic<int> handedOver{0};

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER) handedOver++;
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Handler queues were read without a lock while Kill on the window thread removed handlers, so
// a delivery could call a handler already destroyed. A lock held across the calls would deadlock
// instead: each call waits for the window thread, which waits in Remove.
TEST(CefMessageEngine, RemovingHandlersRacesDeliveriesSafely) {
  CEF_IPCMessageEngineBrowserClass engine;
  std::atomic<bool> windowDone{false};
  std::atomic<int> deliveringThreads{3};
  std::atomic<int> deliverersReady{0};
  std::atomic<HWND> window{nullptr};
  std::shared_ptr<SentMessageWait> windowWait;
  // The window thread writes windowWait, and the deliverers may use that pointer only after seeing
  // this flag.
  std::atomic<bool> waitReady{false};

  std::thread windowThread([&] {
    static const WNDCLASSA kind{0, &CountingProc, "OrvaltCefEngineStress"};
    RegisterClassA(&kind);
    HWND own = CreateWindowExA(0, kind.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    windowWait = std::make_shared<SentMessageWait>();
    waitReady = true;
    window = own;
    windowWait->Until([&] { return deliverersReady.load() == 3; });
    // Handlers stay allocated to the end, so a late call is counted rather than undefined.
    std::vector<std::unique_ptr<HandingOver>> handlers;
    for (int cycle = 0; cycle < 300; ++cycle) {
      HandingOver* handler = handlers.emplace_back(std::make_unique<HandingOver>()).get();
      handler->window = own;
      // Taken before the handler is added, so that the first call handed over in this cycle shows
      // as a change.
      int before = handedOver.load();
      // Twice each: a delivery's second call comes after its first handed over and returned.
      for (int twice = 0; twice < 2; ++twice) {
        engine.AddDomCallbackHandler(handler);
        engine.AddScriptCallbackHandler(handler);
        engine.AddGXQueryHandler(handler);
      }
      MSG msg;
      // PeekMessageA runs waiting sent messages even though it removes nothing, and that is how
      // CountingProc gets called here. The limit ends the loop when no delivery comes.
      for (int i = 0; i < 10000 && handedOver.load() == before; ++i) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
      }
      engine.RemoveDomCallbackHandler(handler);
      engine.RemoveScriptCallbackHandler(handler);
      engine.RemoveGXQueryHandler(handler);
      // Set only after all three removals have returned: from here on a delivery that still calls
      // this handler adds to late.
      handler->alive = false;
    }
    windowDone = true;
    // The window has to outlive the senders, so it is destroyed only after the last deliverer has
    // counted itself out.
    windowWait->Until([&] { return deliveringThreads.load() == 0; });
    DestroyWindow(own);
  });

  std::vector<std::thread> deliverers;
  for (int t = 0; t < 3; ++t) {
    deliverers.emplace_back([&, t] {
      std::unique_ptr<CEF_ProcessMessageClass> messages[] = {DomReply(3), ScriptReply(3),
                                                             PageQuery(3)};
      CEF_FrameClass frame;
      while (!waitReady.load()) std::this_thread::yield();
      deliverersReady++;
      windowWait->Wake();
      for (int n = 0; n < 1000000 && !windowDone.load(); ++n) {
        // t shifts the start: at n = 0 the three threads deliver a DOM reply, a script reply and a
        // query, so different handler queues are read at the same time.
        engine.HandleReceivedMessage(&frame, *messages[(n + t) % 3]);
      }
      deliveringThreads--;
      windowWait->Wake();
    });
  }
  for (auto& t : deliverers) t.join();
  windowThread.join();
  EXPECT_EQ(HandingOver::late.load(), 0);
  // Without this a run in which no handler was called would pass the check above and prove
  // nothing.
  EXPECT_GT(handedOver.load(), 0);
  // The 300 cycles add 600 entries and make 300 removals, so the queue is empty only if one
  // removal takes both entries.
  EXPECT_EQ(engine.DomHandlers.Count(), 0u);
}

}  // namespace
