// One event marshalled by the browser control (a CEF thread's callback, its argument object,
// the synchronous send to the window thread, TakeCallback, the event method and back), beside
// the bare SendMessageA round trip it is built on.
#include <benchmark/benchmark.h>

#include "browser/control/cef_class.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr int kIterations = 100000;

LRESULT EchoProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPing) return static_cast<LRESULT>(wparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND CreateEcho(testing_support::WindowThread& thread) {
  HWND hwnd = nullptr;
  thread.Call([&] {
    hwnd = CreateWindowExA(0, testing_support::TestClass("OrvaltBenchRegion", &EchoProc), "", 0,
                           0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  });
  return hwnd;
}

void BM_BareSendMessageRoundTrip(benchmark::State& state) {
  testing_support::WindowThread receiver;
  HWND hwnd = CreateEcho(receiver);
  WPARAM n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(hwnd, kPing, ++n, 0));
}
BENCHMARK(BM_BareSendMessageRoundTrip)
    ->Iterations(kIterations)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The focus callback: an argument object, the send, the event's default and its answer.
void BM_MarshalledEvent(benchmark::State& state) {
  testing_support::WindowThread receiver;
  CEF_Class control;
  control.lHwnd = CreateEcho(receiver);
  receiver.Call([&] {
    control.UIThread = runtime::ThreadNumber();
    control.SubclassWindow();
  });
  CEF_BrowserClass browser;
  for (auto _ : state) benchmark::DoNotOptimize(control.on_set_focus(browser, FOCUS_SOURCE_SYSTEM));
  receiver.Call([&] { control.UnSubclassWindow(); });
}
BENCHMARK(BM_MarshalledEvent)
    ->Iterations(kIterations)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
