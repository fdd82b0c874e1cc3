// IContextMenuHandler and its adapter CEF_ContextMenuHandlerClass: the menu of a right click
// before it shows, showing it, the command chosen and its end. Handlers are called on CEF's UI
// thread; the menu parameters and the run callback come raw, held by the adapter for the call.
#pragma once

#include <cstdint>

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "browser/core/menu_model.h"
#include "platform/cef/include/cef_context_menu_handler.h"

class IContextMenuHandler {
 public:
  virtual ~IContextMenuHandler() = default;
  // The model may be changed (cleared: no menu).
  virtual void on_before_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                      cef_context_menu_params_t* params,
                                      CEF_MenuModelClass& model) = 0;
  virtual std::int32_t run_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                        cef_context_menu_params_t* params,
                                        CEF_MenuModelClass& model,
                                        cef_run_context_menu_callback_t* callback) = 0;
  virtual std::int32_t on_context_menu_command(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                               cef_context_menu_params_t* params, int command_id,
                                               cef_event_flags_t event_flags) = 0;
  virtual void on_context_menu_dismissed(CEF_BrowserClass& browser, CEF_FrameClass& frame) = 0;
};

class CEF_ContextMenuHandlerClass
    : public CEF_HandlerAdapterClass<CEF_ContextMenuHandlerClass, cef_context_menu_handler_t,
                                     IContextMenuHandler> {
 public:
  CEF_ContextMenuHandlerClass();
};
