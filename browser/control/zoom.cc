// Zoom of the control's browser: commands go to the host at once; queries go to CEF's UI thread
// as tasks and answer later, by callback id (zoom_task.h).
#include <string>

#include "browser/control/host_command.h"
#include "browser/control/zoom_task.h"
#include "platform/cef/include/cef_task.h"
#include "platform/runtime/thread_number.h"

namespace {

using ZoomType = CEF_GetZoomTaskClass::Type;

// Posts a query of `type` that takes over the host; its callback id, or 0 when CEF refused it
// (the id is used up all the same, so ids never repeat).
std::int32_t PostZoomQuery(CEF_Class& control, std::unique_ptr<CEF_BrowserHostClass>& host,
                           ZoomType type) {
  auto* task = new CEF_GetZoomTaskClass();
  const std::int32_t id = ++control.LastCallbackId;
  task->Init(id);
  // Id, host and link must be in place before the post, since the UI thread may run the task at
  // once.
  task->SetUp(std::move(host), control._Link, type);
  // No owner keeps a pointer to the task, so it has to delete itself when the last reference goes.
  task->SetDisposeOnFinalRelease(1);
  // CEF gets a reference of its own here. From now on the task may already have run, which is why
  // the logging below uses the local `id`.
  const bool posted = cef_post_task(TID_UI, task->GetReference(1)) != 0;
  if (control.Logging()) {
    control.Log((posted ? "posted task on " : "post failed  on ") +
                std::to_string(runtime::ThreadNumber()));
    control.Log("callback id: " + std::to_string(id));
  }
  // Gives up the creator's reference; the task must not be used after this.
  task->release();
  return posted ? id : 0;
}

// WithHost passes the host wrapper by reference, so PostZoomQuery can move it into the task. The
// wrapper then lives until the query has run on the other thread.
std::int32_t ZoomQuery(CEF_Class& control, const HostCommand& command, ZoomType type) {
  return WithHost(control, command, [&](std::unique_ptr<CEF_BrowserHostClass>& host) {
    return PostZoomQuery(control, host, type);
  });
}

}  // namespace

void CEF_GetZoomTaskClass::SetUp(std::unique_ptr<CEF_BrowserHostClass> host,
                                 std::shared_ptr<ControlLink> control, Type type) {
  BH = std::move(host);
  CEF = std::move(control);
  ZoomTaskType = type;
}

void CEF_GetZoomTaskClass::ExecuteTask() {
  if (Logging()) Log("execute task: " + std::to_string(ZoomTaskType));
  // Without a host no answer is sent. BH is emptied further down, so a second run would stop here
  // as well.
  if (BH == nullptr) return;
  // Only one of these two is filled, depending on the type; the other keeps its zero.
  double level = 0.0;
  std::int32_t canZoom = 0;
  switch (ZoomTaskType) {
    case kZoomLevel: level = BH->get_zoom_level(); break;
    case kDefaultZoomLevel: level = BH->get_default_zoom_level(); break;
    case kCanZoomIn: canZoom = BH->can_zoom(CEF_ZOOM_COMMAND_IN); break;
    case kCanZoomOut: canZoom = BH->can_zoom(CEF_ZOOM_COMMAND_OUT); break;
    case kCanZoomReset: canZoom = BH->can_zoom(CEF_ZOOM_COMMAND_RESET); break;
    default: Log("unknown zoom task type: " + std::to_string(ZoomTaskType)); break;
  }
  // The wrapper is given up on the thread that used it, before the control is called.
  BH.reset();
  if (CEF == nullptr) return;
  // Built before With, so the logged number is that of the thread the query ran on.
  const std::string thread = " thr: " + std::to_string(runtime::ThreadNumber());
  CEF->With([&](CEF_Class& control) {
    // Both level queries share one event and are told apart by the type passed along, 0 or 1. The
    // other types go to the can-zoom event.
    if (ZoomTaskType == kZoomLevel || ZoomTaskType == kDefaultZoomLevel) {
      if (Logging()) {
        Log("zoomlevel retrieved: " + std::to_string(level) + " callback: " +
            std::to_string(CallbackId) + thread);
      }
      auto arguments = std::make_unique<CEF_EA_GetZoomLevelEventArgsClass>();
      // The two Init calls order their values differently: type, id, level here, but ability,
      // type, id below.
      arguments->Init(ZoomTaskType, CallbackId, level);
      // Ownership leaves the unique_ptr here: the table rows for both zoom codes have `freed` set,
      // so TakeCallback deletes the object after the event.
      control.Invoke(kCodeGetZoomLevel, arguments.release());
    } else {
      if (Logging()) {
        Log("zoom ability retrieved: " + std::to_string(canZoom) + " callback: " +
            std::to_string(CallbackId) + thread);
      }
      auto arguments = std::make_unique<CEF_EA_CanZoomEventArgsClass>();
      arguments->Init(canZoom, ZoomTaskType, CallbackId);
      control.Invoke(kCodeCanZoom, arguments.release());
    }
  });
}

// A command, not a query: the host is only used inside the call, and no callback id is spent.
void CEF_Class::SetZoomLevel(double level) {
  WithHost(*this,
           {"CEF_Class.SetZoomLevel", false,
            "Failed to get zoom level, failed to get browser host window"},
           [&](std::unique_ptr<CEF_BrowserHostClass>& host) { host->set_zoom_level(level); });
}

void CEF_Class::Zoom(std::int32_t command) {
  WithHost(*this,
           {"CEF_Class.Zoom", false, "Failed to call Zoom, failed to get browser host window"},
           [&](std::unique_ptr<CEF_BrowserHostClass>& host) { host->Zoom(command); });
}

// The number returned is a callback id, not a level. The level arrives later in OnGetZoomLevel
// under the same id, so the caller has to keep the id to match them; 0 from a refused post means
// no answer will come.
std::int32_t CEF_Class::GetZoomLevel() {
  Log("getting zoom level");
  return ZoomQuery(*this,
                   {"CEF_Class.GetZoomLevel", false,
                    "Failed to get zoom level, failed to get browser host window"},
                   ZoomType::kZoomLevel);
}

std::int32_t CEF_Class::GetDefaultZoomLevel() {
  return ZoomQuery(*this,
                   {"CEF_Class.GetDefaultZoomLevel", false,
                    "Failed to get default zoom level, failed to get browser host window"},
                   ZoomType::kDefaultZoomLevel);
}

// Only the three zoom commands have a question; another number would be asked nothing and
// answered never.
std::int32_t CEF_Class::CanZoom(std::int32_t command) {
  constexpr std::string_view kMethod = "CEF_Class.CanZoom";
  // Left unset on purpose: the three accepted commands assign it and the default branch returns.
  // CEF_ZOOM_COMMAND_OUT, for example, becomes kCanZoomOut, and OnCanZoom receives that type, 3,
  // with the answer.
  ZoomType type;
  switch (command) {
    case CEF_ZOOM_COMMAND_IN: type = ZoomType::kCanZoomIn; break;
    case CEF_ZOOM_COMMAND_OUT: type = ZoomType::kCanZoomOut; break;
    case CEF_ZOOM_COMMAND_RESET: type = ZoomType::kCanZoomReset; break;
    default:
      ErrorTrap(kRefusedArgument, kMethod, "no such zoom command: " + std::to_string(command));
      return 0;
  }
  return ZoomQuery(*this,
                   {kMethod, false, "Failed to call canZoom, failed to get browser host window"},
                   type);
}
