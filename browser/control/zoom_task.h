// CEF_GetZoomTaskClass: a zoom query the control posts to CEF's UI thread, the only thread that
// may ask a host about zoom. It owns the host wrapper from its set-up until it has run, and
// answers through the control's link on the window thread: OnGetZoomLevel for levels, OnCanZoom
// for the can-zoom questions, each with the task's callback id. It frees itself after CEF's
// release.
#pragma once

#include <cstdint>
#include <memory>

#include "browser/control/control_link.h"
#include "browser/core/browser_host.h"
#include "browser/core/task.h"

class CEF_GetZoomTaskClass : public CEF_TaskClass {
 public:
  enum Type : std::int32_t {
    kZoomLevel = 0,
    kDefaultZoomLevel = 1,
    kCanZoomIn = 2,
    kCanZoomOut = 3,
    kCanZoomReset = 4,
  };

  // The window thread, before the task is posted.
  void SetUp(std::unique_ptr<CEF_BrowserHostClass> host, std::shared_ptr<ControlLink> control,
             Type type);
  // CEF's UI thread.
  void ExecuteTask() override;

  std::unique_ptr<CEF_BrowserHostClass> BH;
  std::shared_ptr<ControlLink> CEF;
  std::int32_t ZoomTaskType = kZoomLevel;
};
