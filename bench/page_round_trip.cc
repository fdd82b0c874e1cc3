// Round trips to the page process: a DOM request (GetElementValue) and a script ("1+1") sent
// from a window thread through the page channel to the page module and answered back, beside
// webkit_web_view_evaluate_javascript of the same expression called directly on the GUI thread.
// Each runs 1,000 round trips one after the other and reports the median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>

#include "browser/core/dom_message.h"
#include "browser/core/script_message.h"
#include "platform/cef/page_messages.h"
#include "platform/cef/webkit/page_channel.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/page_module_context.h"
#include "tests/support/test_web_view.h"
#include "tests/support/window_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// One answer the GUI thread hands to the waiting window thread.
class Answer {
 public:
  void Reset() {
    std::scoped_lock lock(mutex_);
    ready_ = false;
  }
  void Give() {
    std::scoped_lock lock(mutex_);
    ready_ = true;
    cv_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return ready_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ready_ = false;
};

// A view whose page process runs the page module, with its page channel.
class Page {
 public:
  Page() {
    char pattern[] = "/tmp/page-side-bench-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    std::ofstream(dir_ + "/page.htm") << "<html><body><input id=\"name\" value=\"x\"></body></html>";
    context_ = testing_support::NewPageModuleContext(ORVALT_PAGE_MODULE, dir_, {});
    view_ = std::make_unique<testing_support::TestWebView>(context_);
    gui::CallOnGuiThread([&] {
      cef_webkit::PageChannel::Handlers handlers;
      handlers.process_message = [this](std::uint64_t, cef_impl::Ref<cef_process_message_t>) {
        answer.Give();
      };
      channel_ = std::make_unique<cef_webkit::PageChannel>(
          view_->view(), std::make_shared<cef_webkit::FrameTable>(), std::move(handlers));
    });
    view_->Load("file://" + dir_ + "/page.htm");
  }
  ~Page() {
    gui::CallOnGuiThread([&] { channel_.reset(); });
    view_.reset();
    testing_support::ReleaseWebContext(context_);
    std::filesystem::remove_all(dir_);
  }

  // Sends the message from the calling thread and waits for the page module's answer.
  void RoundTrip(CEF_IPCMessageClass& message) {
    auto reference = cef_impl::Ref<cef_process_message_t>::Adopt(
        static_cast<cef_process_message_t*>(message.GetProcessMessageReference()));
    answer.Reset();
    gui::PostToGuiThread([this, held = std::make_shared<decltype(reference)>(std::move(reference))] {
      channel_->Send(0, std::move(*held));
    });
    answer.Wait();
  }

  // Evaluates the script on the GUI thread with WebKit's own call and waits for its result.
  void Evaluate(const char* script) {
    answer.Reset();
    gui::PostToGuiThread([this, script] {
      webkit_web_view_evaluate_javascript(
          view_->view(), script, -1, nullptr, nullptr, nullptr,
          [](GObject* view, GAsyncResult* result, gpointer self) {
            g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(
                WEBKIT_WEB_VIEW(view), result, nullptr);
            static_cast<Page*>(self)->answer.Give();
          },
          this);
    });
    answer.Wait();
  }

  Answer answer;

 private:
  std::string dir_;
  WebKitWebContext* context_ = nullptr;
  std::unique_ptr<testing_support::TestWebView> view_;
  std::unique_ptr<cef_webkit::PageChannel> channel_;
};

Page* page = nullptr;

// Runs `once` 1,000 times on a window thread; the median is the iteration time.
void Measure(benchmark::State& state, const std::function<void()>& once) {
  testing_support::WindowThread window;
  for (auto _ : state) {
    std::vector<double> times;
    window.Call([&] {
      for (int i = 0; i < 1000; ++i) {
        auto start = Clock::now();
        once();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      }
    });
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.SetIterationTime(times[times.size() / 2]);
  }
}

void BM_DomGetElementValue(benchmark::State& state) {
  CEF_DomMessageFactoryClass factory;
  Measure(state, [&] { page->RoundTrip(*factory.CreateGetElementValue("name", 0, -1)); });
}
BENCHMARK(BM_DomGetElementValue)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CallScript(benchmark::State& state) {
  CEF_ScriptMessageFactoryClass factory;
  Corvex script("1+1");
  Measure(state, [&] { page->RoundTrip(*factory.CreateScriptWithCallback(script, 0, -1)); });
}
BENCHMARK(BM_CallScript)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EvaluateJavascriptDirect(benchmark::State& state) {
  Measure(state, [&] { page->Evaluate("1+1"); });
}
BENCHMARK(BM_EvaluateJavascriptDirect)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (::geteuid() == 0) ::setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
  benchmark::Initialize(&argc, argv);
  if (!gui::StartGuiThread()) return 1;
  page = new Page();
  benchmark::RunSpecifiedBenchmarks();
  delete page;
  benchmark::Shutdown();
  gui::StopGuiThread();
  return 0;
}
