// Reading a page through DOM requests in tests: a control that keeps every DOM reply by its id,
// and a request sent from its window's thread whose reply the test waits for.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "browser/control/cef_class.h"
#include "tests/support/control_window.h"

namespace control_test {

struct DomReply {
  std::string command;
  int error = 0;
  std::string markup;
  std::string value;  // the error text of a failure
};

template <typename Base = CEF_Class>
class DomReplyControl : public Base {
 public:
  void OnDomResponse(std::int32_t id, CEF_DomResponseClass& reply) override {
    Keep(id, {reply.GetCommand(), 0, reply.GetMarkup(), reply.GetValue()});
  }
  void OnDomFailure(std::int32_t id, std::int32_t error, std::string_view message,
                    CEF_DomResponseClass& reply) override {
    Keep(id, {reply.GetCommand(), error, "", std::string(message)});
  }
  std::optional<DomReply> ReplyTo(std::int32_t id) {
    std::scoped_lock lock(mutex_);
    auto found = replies_.find(id);
    if (found == replies_.end()) return std::nullopt;
    return found->second;
  }

 private:
  void Keep(std::int32_t id, DomReply reply) {
    std::scoped_lock lock(mutex_);
    replies_[id] = std::move(reply);
  }
  std::mutex mutex_;
  std::map<std::int32_t, DomReply> replies_;
};

// Sends `request` on the window's thread and waits up to 20 s for its reply (an empty reply
// and a test failure when none comes).
template <typename Control>
DomReply AskPage(ControlWindow<Control>& window,
                 const std::function<std::int32_t(CEF_Class&)>& request) {
  std::int32_t id = 0;
  Control* control = nullptr;
  window.Call([&](Control& c, runtime::Window&) {
    control = &c;
    id = request(c);
  });
  EXPECT_GT(id, 0) << "no request went";
  if (id <= 0 || control == nullptr) return {};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (std::optional<DomReply> reply = control->ReplyTo(id)) return *reply;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "no reply to DOM request " << id;
  return {};
}

// The element's inner text.
template <typename Control>
std::string InnerText(ControlWindow<Control>& window, const std::string& element) {
  return AskPage(window, [&](CEF_Class& c) { return c.GetElementInnerText(element); }).value;
}

}  // namespace control_test
