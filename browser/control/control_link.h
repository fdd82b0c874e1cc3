// ControlLink: how the objects a control hands CEF reach the control. Zoom tasks, string
// visitors, PDF and completion callbacks may outlive the control (CEF releases them when it
// likes), so they hold a link instead of the control; the control cuts it as it goes, and a
// call through a cut link does nothing.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "browser/core/completed_callback.h"
#include "browser/core/pdf_print_callback.h"
#include "browser/core/string_visitor.h"
#include "platform/win32/sent_message_wait.h"

class CEF_Class;

class ControlLink {
 public:
  explicit ControlLink(CEF_Class& control) : control_(&control) {}
  ControlLink(const ControlLink&) = delete;
  ControlLink& operator=(const ControlLink&) = delete;

  // Any thread: runs `use` with the control unless the link is cut, and answers whether it ran.
  // The control is not destroyed while `use` runs.
  template <typename Use>
  bool With(Use&& use) {
    CEF_Class* control = Enter();
    if (control == nullptr) return false;
    std::forward<Use>(use)(*control);
    Leave();
    return true;
  }
  // The control's thread, as the control goes: no use begins from now on; returns once the
  // running ones are over, running meanwhile what their threads send to this one.
  void Cut();

 private:
  CEF_Class* Enter();
  void Leave();

  std::mutex mutex_;
  CEF_Class* control_;
  int users_ = 0;
  SentMessageWait* cutting_ = nullptr;
};

// The handler a linked callback object registers with itself: the control's own interface
// methods, through the link. A visit that finds the link cut gives up the reference the control
// held on its visitor.
class LinkedHandler : public IStringVisitor,
                      public IPDFPrintCallbackHandler,
                      public ICompletedCallbackHandler {
 public:
  explicit LinkedHandler(std::shared_ptr<ControlLink> link) : link_(std::move(link)) {}

  void OnVisit(CEF_StringVisitorClass& visitor) override;
  void on_pdf_print_finished(std::int32_t callbackId, Corvex& path, std::int32_t ok) override;
  void on_complete(std::int32_t callbackId) override;

 private:
  std::shared_ptr<ControlLink> link_;
};

// A library callback object (CEF_StringVisitorClass, CEF_PDFPrintCallbackClass,
// CEF_CompletedCallbackClass) whose handler is the control behind `link`. It starts with its
// creator's reference, as the library's own do.
template <typename Callback>
class LinkedCallback final : public Callback {
 public:
  explicit LinkedCallback(std::shared_ptr<ControlLink> link) : handler_(std::move(link)) {
    this->AddHandler(&handler_);
  }

 private:
  LinkedHandler handler_;
};
