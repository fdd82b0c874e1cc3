// What a control sends a page through a FakeBrowser's frame: the page messages, each kept with
// the reference the frame was given and read back as the page would receive it (one
// SentMessages at a time), and the scripts it runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/core/ipc_message.h"
#include "platform/cef/wire.h"
#include "tests/support/fake_browser.h"

namespace control_test {

class SentMessages {
 public:
  explicit SentMessages(FakeBrowser& fake) {
    current_ = this;
    fake.Frame()->table.send_process_message = [](cef_frame_t*, cef_process_id_t target,
                                                  cef_process_message_t* message) {
      EXPECT_EQ(target, PID_RENDERER);
      current_->sent_.push_back(CefRef<cef_process_message_t>::Adopt(message));
    };
  }
  ~SentMessages() { current_ = nullptr; }
  SentMessages(const SentMessages&) = delete;
  SentMessages& operator=(const SentMessages&) = delete;

  std::size_t Count() const { return sent_.size(); }
  // Whether the frame's reference is the last one left to message n (from 0): the control kept
  // none of its own.
  bool OnlyTheFrameHolds(std::size_t n) const {
    cef_process_message_t* message = sent_.at(n).get();
    return message->base.has_one_ref(&message->base) != 0;
  }
  // Message n as the page receives it, read into `kind` (CEF_DomMessageClass, …); false when
  // it is not of that kind.
  bool Read(std::size_t n, CEF_IPCMessageClass& kind) {
    cef_process_message_t* received =
        cef_wire::DeserializeProcessMessage(cef_wire::SerializeProcessMessage(sent_.at(n).get()));
    auto wrapper = std::make_unique<CEF_ProcessMessageClass>();
    if (received == nullptr || !wrapper->Init(received)) return false;
    if (!kind.InitFromProcessMessage(*wrapper)) return false;
    received_.push_back(std::move(wrapper));  // the kind reads it while it lives
    return true;
  }

 private:
  static inline SentMessages* current_ = nullptr;
  std::vector<CefRef<cef_process_message_t>> sent_;
  std::vector<std::unique_ptr<CEF_ProcessMessageClass>> received_;
};

// The scripts the fake's frame was given to run, in order.
inline std::vector<std::string> ScriptsRun(FakeBrowser& fake) {
  std::vector<std::string> scripts;
  for (const core_test::FakeCall& call : fake.Frame()->Log()) {
    if (call.member != "execute_java_script") continue;
    const std::string& code = call.args.at(0);
    scripts.push_back(code.substr(1, code.size() - 2));
  }
  return scripts;
}

}  // namespace control_test
