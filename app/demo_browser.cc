/*
 * Supplies the page handlers the windows share: keys, the status line, and showing or hiding a
 * progress control around a download. Each handler calls its base first and then adds its own
 * step.
 */
#include "app/demo_browser.h"

#include "app/text_variables.h"
#include "platform/runtime/window_properties.h"

namespace orvalt {
namespace {

constexpr std::int32_t kRawKeyDown = 0;
constexpr std::int32_t kEscClosesWindow = 1;

}  // namespace

// status_ takes just the address and size of ownStatus_, so it can refer to the array before the
// body blanks it.
DemoBrowserClass::DemoBrowserClass() : status_{std::span<char>(ownStatus_)} {
  SetText(ownStatus_, "");
}

DemoBrowserClass::DemoBrowserClass(runtime::StringRef status) : status_(status) {
  SetText(ownStatus_, "");
}

std::int32_t DemoBrowserClass::OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) {
  std::int32_t answer = CEF_Class::OnPreKeyEvent(args);
  // For a raw key-down, CommonKey's answer replaces the base's; other key events keep the base's
  // answer.
  if (args.GetType() == kRawKeyDown) answer = CommonKey(args.KeyCode(), kEscClosesWindow);
  return answer;
}

void DemoBrowserClass::OnStatusMessage(CEF_EA_StatusMessageEventArgsClass& args) {
  CEF_Class::OnStatusMessage(args);
  SetText(status_, args.GetStatusMessage());
}

void DemoBrowserClass::OnDownloadComplete(CEF_EA_DownloadUpdatedEventArgsClass& args) {
  CEF_Class::OnDownloadComplete(args);
  if (ProgressControl != 0 && GetWindow() != nullptr) GetWindow()->Hide(ProgressControl);
}

void DownloadBrowserClass::OnBeforeDownload(CEF_EA_BeforeDownloadEventArgsClass& args) {
  DemoBrowserClass::OnBeforeDownload(args);
  args.AllowDownload();
  if (ProgressControl != 0 && GetWindow() != nullptr) {
    // Reset while still hidden, so the value of an earlier download does not show.
    GetWindow()->SetProperty(ProgressControl, runtime::kPropProgress, 0);
    GetWindow()->Unhide(ProgressControl);
  }
}

}  // namespace orvalt
