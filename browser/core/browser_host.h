// CEF_BrowserHostClass: wraps the host of one CEF browser: closing, focus, its window, zoom,
// find, printing and PDF output, developer tools, downloads and its request context. The
// browser's Get_Host makes one for a caller, which owns it. Any thread may call it; each call
// holds the wrapper's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "browser/core/pdf_print_callback.h"
#include "browser/core/request_context.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_browser_host.h"

class CEF_BrowserHostClass
    : public CEF_WrappedTableClass<cef_browser_host_t, "CEF_BrowserHostClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Prefixes "BrowserHostClass: ".
  void Log(std::string_view text, int force = 0) override;

  CEF_WRAPPED_CALL(Close_Browser, close_browser)
  CEF_WRAPPED_CALL(SetFocus, set_focus)
  CEF_WRAPPED_CALL(can_zoom, can_zoom)
  // Zoom (0 out, 1 reset, 2 in).
  CEF_WRAPPED_CALL(Zoom, zoom)
  CEF_WRAPPED_CALL(get_default_zoom_level, get_default_zoom_level)
  CEF_WRAPPED_CALL(set_zoom_level, set_zoom_level)
  CEF_WRAPPED_CALL(stop_finding, stop_finding)
  // OpenDevTools (window info, CefRef<cef_client_t>, browser settings, point or nullptr).
  CEF_WRAPPED_CALL(OpenDevTools, show_dev_tools)
  CEF_WRAPPED_CALL(get_runtime_style, get_runtime_style)

  double get_zoom_level();
  std::uintptr_t Get_Window_Handle();
  void CloseDevTools();
  void PrintPage();
  // The text as ANSI in the default code page, trailing spaces kept.
  void start_download(std::string_view url);
  void find(const Corvex& searchText, int forward, int matchCase, int findNext);
  // The identifier is not passed on.
  void find(int identifier, const Corvex& searchText, int forward, int matchCase, int findNext);
  // The browser control's order of the flags.
  void Find(int identifier, const Corvex& searchText, int forward, int findNext, int matchCase);
  // The callback builds CEF's settings from the record and CEF takes a reference to it; nothing
  // of the callback is touched when this wrapper holds no host.
  void PrintPDF(std::string_view path, const CEF_PdfPrintSettings& settings,
                CEF_PDFPrintCallbackClass& callback);
  // A new wrapper of the host's request context; none when the host has none (or this wrapper
  // holds no host: −1).
  std::unique_ptr<CEF_RequestContextClass> get_request_context();

  // The members no part of the program uses yet, called through like the rest.
  CEF_WRAPPED_CALL(get_browser, get_browser)
  CEF_WRAPPED_CALL(try_close_browser, try_close_browser)
  CEF_WRAPPED_CALL(is_ready_to_be_closed, is_ready_to_be_closed)
  CEF_WRAPPED_CALL(get_opener_window_handle, get_opener_window_handle)
  CEF_WRAPPED_CALL(get_opener_identifier, get_opener_identifier)
  CEF_WRAPPED_CALL(has_view, has_view)
  CEF_WRAPPED_CALL(get_client, get_client)
  CEF_WRAPPED_CALL(run_file_dialog, run_file_dialog)
  CEF_WRAPPED_CALL(download_image, download_image)
  CEF_WRAPPED_CALL(has_dev_tools, has_dev_tools)
  CEF_WRAPPED_CALL(send_dev_tools_message, send_dev_tools_message)
  CEF_WRAPPED_CALL(execute_dev_tools_method, execute_dev_tools_method)
  CEF_WRAPPED_CALL(add_dev_tools_message_observer, add_dev_tools_message_observer)
  CEF_WRAPPED_CALL(get_navigation_entries, get_navigation_entries)
  CEF_WRAPPED_CALL(replace_misspelling, replace_misspelling)
  CEF_WRAPPED_CALL(add_word_to_dictionary, add_word_to_dictionary)
  CEF_WRAPPED_CALL(is_window_rendering_disabled, is_window_rendering_disabled)
  CEF_WRAPPED_CALL(was_resized, was_resized)
  CEF_WRAPPED_CALL(was_hidden, was_hidden)
  CEF_WRAPPED_CALL(notify_screen_info_changed, notify_screen_info_changed)
  CEF_WRAPPED_CALL(invalidate, invalidate)
  CEF_WRAPPED_CALL(send_external_begin_frame, send_external_begin_frame)
  CEF_WRAPPED_CALL(send_key_event, send_key_event)
  CEF_WRAPPED_CALL(send_mouse_click_event, send_mouse_click_event)
  CEF_WRAPPED_CALL(send_mouse_move_event, send_mouse_move_event)
  CEF_WRAPPED_CALL(send_mouse_wheel_event, send_mouse_wheel_event)
  CEF_WRAPPED_CALL(send_touch_event, send_touch_event)
  CEF_WRAPPED_CALL(send_capture_lost_event, send_capture_lost_event)
  CEF_WRAPPED_CALL(notify_move_or_resize_started, notify_move_or_resize_started)
  CEF_WRAPPED_CALL(get_windowless_frame_rate, get_windowless_frame_rate)
  CEF_WRAPPED_CALL(set_windowless_frame_rate, set_windowless_frame_rate)
  CEF_WRAPPED_CALL(ime_set_composition, ime_set_composition)
  CEF_WRAPPED_CALL(ime_commit_text, ime_commit_text)
  CEF_WRAPPED_CALL(ime_finish_composing_text, ime_finish_composing_text)
  CEF_WRAPPED_CALL(ime_cancel_composition, ime_cancel_composition)
  CEF_WRAPPED_CALL(drag_target_drag_enter, drag_target_drag_enter)
  CEF_WRAPPED_CALL(drag_target_drag_over, drag_target_drag_over)
  CEF_WRAPPED_CALL(drag_target_drag_leave, drag_target_drag_leave)
  CEF_WRAPPED_CALL(drag_target_drop, drag_target_drop)
  CEF_WRAPPED_CALL(drag_source_ended_at, drag_source_ended_at)
  CEF_WRAPPED_CALL(drag_source_system_drag_ended, drag_source_system_drag_ended)
  CEF_WRAPPED_CALL(get_visible_navigation_entry, get_visible_navigation_entry)
  CEF_WRAPPED_CALL(set_accessibility_state, set_accessibility_state)
  CEF_WRAPPED_CALL(set_auto_resize_enabled, set_auto_resize_enabled)
  CEF_WRAPPED_CALL(set_audio_muted, set_audio_muted)
  CEF_WRAPPED_CALL(is_audio_muted, is_audio_muted)
  CEF_WRAPPED_CALL(is_fullscreen, is_fullscreen)
  CEF_WRAPPED_CALL(exit_fullscreen, exit_fullscreen)
  CEF_WRAPPED_CALL(can_execute_browser_command, can_execute_browser_command)
  CEF_WRAPPED_CALL(execute_browser_command, execute_browser_command)
  CEF_WRAPPED_CALL(is_render_process_unresponsive, is_render_process_unresponsive)

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
