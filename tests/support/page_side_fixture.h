// A web view whose web processes load the page module (page_module_context.h), and the browser
// side's page channel on it: tests send the library's messages to a frame of the page and wait
// for what the page side sends back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/core/dom_message.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/ipc_message.h"
#include "browser/core/script_message.h"
#include "platform/cef/page_messages.h"
#include "platform/cef/webkit/page_channel.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/page_module_context.h"
#include "tests/support/test_web_view.h"

namespace page_test {

// A process message the page side sent, with the frame it came from.
struct Received {
  int sequence = 0;  // arrival order, from 1
  std::uint64_t frame_id = 0;
  std::unique_ptr<CEF_ProcessMessageClass> message;
};

class PageSideTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kLimit{20};

  void SetUp() override {
    char pattern[] = "/tmp/page-side-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }

  void TearDown() override {
    if (view_) {
      gui::CallOnGuiThread([&] { channel_.reset(); });
      view_.reset();
      testing_support::ReleaseWebContext(context_);
    }
    // WebKit's network process may still be removing files of its own in there.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Makes the view, its page module told `settings`; `hook` answers the page's requests.
  void Start(cef_page_messages::ModuleSettings settings = Defaults(),
             cef_webkit::RequestChannel::Hook hook = nullptr) {
    context_ = testing_support::NewPageModuleContext(ORVALT_PAGE_MODULE, dir_, settings);
    view_ = std::make_unique<testing_support::TestWebView>(context_);
    frames_ = std::make_shared<cef_webkit::FrameTable>();
    gui::CallOnGuiThread([&] {
      cef_webkit::PageChannel::Handlers handlers;
      handlers.process_message = [this](std::uint64_t frame,
                                        cef_impl::Ref<cef_process_message_t> message) {
        auto wrapper = std::make_unique<CEF_ProcessMessageClass>();
        wrapper->Adopt(message.Release());
        std::scoped_lock lock(mutex_);
        received_.push_back({++arrivals_, frame, std::move(wrapper)});
        arrived_.notify_all();
      };
      handlers.console_message = [this](const cef_page_messages::ConsoleMessage& message) {
        std::scoped_lock lock(mutex_);
        console_.push_back(message);
        arrived_.notify_all();
      };
      handlers.request = std::move(hook);
      channel_ = std::make_unique<cef_webkit::PageChannel>(view_->view(), frames_,
                                                           std::move(handlers));
    });
  }

  static cef_page_messages::ModuleSettings Defaults() {
    cef_page_messages::ModuleSettings settings;
    settings.trusted_origins = cef_page_messages::DefaultTrustedOrigins();
    return settings;
  }

  testing_support::TestWebView& view() { return *view_; }
  cef_webkit::FrameTable& frames() { return *frames_; }

  // A page in the test's folder, and its address.
  std::string WritePage(const std::string& name, const std::string& html) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << html;
    return "file://" + dir_ + "/" + name;
  }

  // Sends a message built with the library's factories to a frame (0: the main frame); with
  // `load`, the view starts loading that address first, in the same turn of the GUI thread.
  bool Send(CEF_IPCMessageClass& message, std::uint64_t frame = 0, const std::string& load = {}) {
    return Send(cef_impl::Ref<cef_process_message_t>::Adopt(
                    static_cast<cef_process_message_t*>(message.GetProcessMessageReference())),
                frame, load);
  }
  bool Send(cef_impl::Ref<cef_process_message_t> reference, std::uint64_t frame = 0,
            const std::string& load = {}) {
    bool sent = false;
    gui::CallOnGuiThread([&] {
      if (!load.empty()) webkit_web_view_load_uri(view_->view(), load.c_str());
      sent = channel_->Send(frame, std::move(reference));
    });
    return sent;
  }

  // How many of the messages not taken yet `accept` takes, without waiting.
  int CountWaiting(const std::function<bool(Received&)>& accept) {
    std::scoped_lock lock(mutex_);
    int count = 0;
    for (Received& r : received_) count += accept(r) ? 1 : 0;
    return count;
  }

  static bool IsEngineReady(Received& r) {
    CEF_ScriptMessageClass probe;
    return probe.InitFromProcessMessage(*r.message) && probe.GetCommand() == "V8EngineReady";
  }

  // The next "V8EngineReady" announcement.
  Received WaitForEngineReady() {
    return WaitFor(&PageSideTest::IsEngineReady);
  }

  // The first process message not taken yet that `accept` takes; empty after the time limit.
  Received WaitFor(const std::function<bool(Received&)>& accept) {
    std::unique_lock lock(mutex_);
    Received found;
    arrived_.wait_for(lock, kLimit, [&] {
      for (auto it = received_.begin(); it != received_.end(); ++it) {
        if (accept(*it)) {
          found = std::move(*it);
          received_.erase(it);
          return true;
        }
      }
      return false;
    });
    return found;
  }

  // The reply of kind `Message` (a DOM, script or page-query message class) with the id; its
  // message is taken over by `message`.
  template <typename Message>
  bool WaitForReply(int id, Message& message, Received* kept = nullptr) {
    Received got = WaitFor([&](Received& r) {
      Message probe;
      return probe.InitFromProcessMessage(*r.message) && probe.GetID() == id &&
             (probe.GetIPCMessageType() & kIpcResponse) != 0;
    });
    if (!got.message) return false;
    bool ok = message.InitFromProcessMessage(*got.message);
    if (kept != nullptr) *kept = std::move(got);
    else held_.push_back(std::move(got));
    return ok;
  }

  // Polls `ready` until it holds; false after the time limit.
  static bool WaitUntil(const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + kLimit;
    while (!ready()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::vector<cef_page_messages::ConsoleMessage> Console() {
    std::scoped_lock lock(mutex_);
    return console_;
  }

 private:
  std::string dir_;
  WebKitWebContext* context_ = nullptr;
  std::unique_ptr<testing_support::TestWebView> view_;
  std::shared_ptr<cef_webkit::FrameTable> frames_;
  std::unique_ptr<cef_webkit::PageChannel> channel_;  // GUI thread
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Received> received_;
  int arrivals_ = 0;
  std::vector<Received> held_;  // messages whose replies a test still reads
  std::vector<cef_page_messages::ConsoleMessage> console_;
};

}  // namespace page_test
