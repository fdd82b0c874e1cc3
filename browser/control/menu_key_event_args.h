// Event arguments of context menus (the model may be emptied after the event, on the calling
// thread) and of keys (the key code and key state in the runtime's form).
#pragma once

#include <cstdint>

#include "browser/control/event_args.h"
#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "browser/core/menu_model.h"
#include "platform/cef/include/cef_context_menu_handler.h"
#include "platform/cef/include/cef_key_event.h"

// Code 19. Freed by the interface method after _PreventContextMenuIfNeeded.
class CEF_EA_BeforeContextMenuEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_BeforeContextMenuEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_BeforeContextMenuEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, cef_context_menu_params_t* params,
            CEF_MenuModelClass* model);
  virtual void PreventContextMenu(std::uint8_t prevent) { bPreventContextMenu = prevent; }
  // Empties the model when asked to: the model's answer; 1 when nothing was asked.
  std::int32_t _PreventContextMenuIfNeeded();

  cef_context_menu_params_t* Cef_Context_Menu_Params_T = nullptr;
  CEF_MenuModelClass* MenuModel = nullptr;
  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  std::uint8_t bPreventContextMenu = 0;
};

// Code 20.
class CEF_EA_RunContextMenuEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_RunContextMenuEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_RunContextMenuEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, cef_context_menu_params_t* params,
            CEF_MenuModelClass* model, cef_run_context_menu_callback_t* callback);

  cef_context_menu_params_t* Cef_Context_Menu_Params_T = nullptr;
  cef_run_context_menu_callback_t* Cef_Context_Menu_Callback_T = nullptr;
  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  CEF_MenuModelClass* MenuModel = nullptr;
};

// Code 27. A copy of CEF's key event.
class CEF_EA_KeyEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_KeyEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_KeyEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, const cef_key_event_t& event, cef_event_handle_t osEvent);
  // CEF's event type; 0 is a raw key-down.
  std::int32_t GetType() { return Cef_Key_Event_T.type; }
  std::uint32_t WindowsKeyState() { return Cef_Key_Event_T.modifiers; }
  // The runtime's key state: its lock bits 800h, 2000h, 4000h, 8000h of the moment, plus caps
  // lock (1000h), shift (100h), control (200h) and alt (400h) from the event.
  std::int32_t KeyState();
  // The virtual-key code plus the event's shift, control and alt bits.
  std::int32_t KeyCode();

  cef_key_event_t Cef_Key_Event_T{};
  cef_event_handle_t OS_Event = nullptr;
  CEF_BrowserClass* Browser = nullptr;

 protected:
  explicit CEF_EA_KeyEventArgsClass(std::string_view name) : CEF_EA_BaseEventArgsClass(name) {}
};

// Code 26. The event may set CEF's is-keyboard-shortcut flag through `Is_Keyboard_Shortcut`.
class CEF_EA_PreKeyEventArgsClass : public CEF_EA_KeyEventArgsClass {
 public:
  CEF_EA_PreKeyEventArgsClass() : CEF_EA_KeyEventArgsClass("CEF_EA_PreKeyEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, const cef_key_event_t& event, cef_event_handle_t osEvent,
            int* isKeyboardShortcut) {
    CEF_EA_KeyEventArgsClass::Init(browser, event, osEvent);
    Is_Keyboard_Shortcut = isKeyboardShortcut;
  }

  int* Is_Keyboard_Shortcut = nullptr;
};
