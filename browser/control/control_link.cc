/*
 * Counts the calls running inside the control, so that Cut can bar new ones and wait out the rest.
 * Enter and Leave bracket a use made through With, and share users_ with Cut under one mutex.
 */
#include "browser/control/control_link.h"

#include "browser/control/cef_class.h"

CEF_Class* ControlLink::Enter() {
  std::scoped_lock lock(mutex_);
  if (control_ != nullptr) ++users_;
  return control_;
}

void ControlLink::Leave() {
  std::scoped_lock lock(mutex_);
  if (--users_ == 0 && cutting_ != nullptr) cutting_->Wake();
}

void ControlLink::Cut() {
  SentMessageWait wait;
  {
    std::scoped_lock lock(mutex_);
    control_ = nullptr;
    if (users_ == 0) return;
    cutting_ = &wait;
  }
  // The mutex is free while waiting, since Leave needs it to count down; the test takes it for
  // each look.
  wait.Until([this] {
    std::scoped_lock lock(mutex_);
    return users_ == 0;
  });
  // The wait object is a local, so the pointer to it is cleared before it goes.
  std::scoped_lock lock(mutex_);
  cutting_ = nullptr;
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
