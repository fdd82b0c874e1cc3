// Cross-thread messages: a synchronous SendMessageA round trip, and posted messages per second.
#include <benchmark/benchmark.h>

#include <atomic>

#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

// Times window messages that cross threads: a send that blocks until the receiver has answered,
// and batches of 10000 posts that return at once. Each benchmark makes its window on a
// WindowThread of its own, where the window procedure counts every kPing in a shared atomic. The
// posting side learns from that counter when a batch has been handled.
constexpr UINT kPing = WM_USER + 1;

std::atomic<long> posted_seen{0};

LRESULT EchoProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPing) {
    posted_seen.fetch_add(1, std::memory_order_relaxed);
    return static_cast<LRESULT>(wparam);
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND CreateEcho(testing_support::WindowThread& thread) {
  HWND hwnd = nullptr;
  // A window belongs to the thread that creates it, so creation runs on the receiver; otherwise
  // the messages would not cross threads.
  thread.Call([&] {
    hwnd = CreateWindowExA(0, testing_support::TestClass("OrvaltBenchEcho", &EchoProc), "", 0, 0,
                           0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  });
  return hwnd;
}

void BM_SendMessageRoundTrip(benchmark::State& state) {
  testing_support::WindowThread receiver;
  HWND hwnd = CreateEcho(receiver);
  WPARAM n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(hwnd, kPing, ++n, 0));
}
// Wall-clock time is used because part of the round trip runs on the other thread, which this
// thread's CPU time leaves out.
BENCHMARK(BM_SendMessageRoundTrip)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();

void BM_PostMessageThroughput(benchmark::State& state) {
  testing_support::WindowThread receiver;
  HWND hwnd = CreateEcho(receiver);
  constexpr long kBatch = 10000;
  for (auto _ : state) {
    // The previous iteration ended only after its whole batch was counted, so no late post can add
    // to the new count.
    posted_seen = 0;
    for (long i = 0; i < kBatch; ++i) PostMessageA(hwnd, kPing, 0, 0);
    receiver.Call([] {});  // runs once the posted batch is taken: the loop takes messages in order
    while (posted_seen.load() < kBatch) receiver.Call([] {});
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostMessageThroughput)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
