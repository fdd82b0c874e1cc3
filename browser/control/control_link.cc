#include "browser/control/control_link.h"

#include "browser/control/cef_class.h"
#include "platform/runtime/case.h"

bool ControlLink::Stopped(std::string_view scheme) const {
  if (scheme.empty()) return false;
  const std::string lower = runtime::Lower(std::string(scheme));
  for (const std::string& stopped : stopped_) {
    if (stopped == lower) return true;
  }
  return false;
}

CEF_Class* ControlLink::Enter(std::string_view scheme) {
  std::scoped_lock lock(mutex_);
  if (control_ == nullptr || Stopped(scheme)) return nullptr;
  ++users_;
  return control_;
}

void ControlLink::Leave() {
  std::scoped_lock lock(mutex_);
  if (--users_ == 0 && waiting_ != nullptr) waiting_->Wake();
}

bool ControlLink::Serves(std::string_view scheme) {
  std::scoped_lock lock(mutex_);
  return control_ != nullptr && !Stopped(scheme);
}

void ControlLink::Stop(std::string_view scheme) {
  {
    std::scoped_lock lock(mutex_);
    if (!Stopped(scheme)) stopped_.push_back(runtime::Lower(std::string(scheme)));
  }
  WaitForUsers();
}

void ControlLink::Cut() {
  {
    std::scoped_lock lock(mutex_);
    control_ = nullptr;
  }
  WaitForUsers();
}

void ControlLink::WaitForUsers() {
  SentMessageWait wait;
  {
    std::scoped_lock lock(mutex_);
    if (users_ == 0) return;
    waiting_ = &wait;
  }
  wait.Until([this] {
    std::scoped_lock lock(mutex_);
    return users_ == 0;
  });
  std::scoped_lock lock(mutex_);
  waiting_ = nullptr;
}

void LinkedHandler::OnVisit(CEF_StringVisitorClass& visitor) {
  if (!link_->With([&](CEF_Class& control) { control.OnVisit(visitor); })) visitor.release();
}

void LinkedHandler::on_pdf_print_finished(std::int32_t callbackId, Corvex& path,
                                          std::int32_t ok) {
  link_->With([&](CEF_Class& control) { control.on_pdf_print_finished(callbackId, path, ok); });
}

void LinkedHandler::on_complete(std::int32_t callbackId) {
  link_->With([&](CEF_Class& control) { control.on_complete(callbackId); });
}
