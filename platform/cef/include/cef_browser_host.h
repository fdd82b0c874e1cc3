// The host of a browser: its window, focus and closing, zoom, find, printing and PDF output,
// developer tools, downloads, input for windowless views, and its request context.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/cef/include/cef_values.h"
#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_geometry.h"
#include "platform/cef/include/cef_pdf_print.h"
#include "platform/cef/include/cef_request_context.h"
#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_types.h"
#include "platform/cef/include/cef_window_info.h"
#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defined with the parts that use them.
typedef struct _cef_client_t cef_client_t;
// Incomplete here, like the types below: this header only passes pointers to them, so code that
// builds or reads one must also include its definition. The callback handed to run_file_dialog
// carries one reference that the API takes over.
typedef struct _cef_run_file_dialog_callback_t cef_run_file_dialog_callback_t;
// Goes with download_image, which returns nothing itself, so the outcome can reach the caller only
// through this object.
typedef struct _cef_download_image_callback_t cef_download_image_callback_t;
// Handed over with one reference when it is added; the registration below is what the caller gets
// in return.
typedef struct _cef_dev_tools_message_observer_t cef_dev_tools_message_observer_t;
// Result of add_dev_tools_message_observer, carrying one reference that the caller must release.
typedef struct _cef_registration_t cef_registration_t;
// Receives the entries that get_navigation_entries reports; that call has no result of its own.
// For just the visible entry, get_visible_navigation_entry answers the object directly.
typedef struct _cef_navigation_entry_visitor_t cef_navigation_entry_visitor_t;
typedef struct _cef_navigation_entry_t cef_navigation_entry_t;
// The key, mouse and touch events are passed as const pointers to plain records, so no reference
// changes hands, unlike with the callback and drag objects.
typedef struct _cef_key_event_t cef_key_event_t;
typedef struct _cef_mouse_event_t cef_mouse_event_t;
typedef struct _cef_touch_event_t cef_touch_event_t;
// Passed only to drag_target_drag_enter. The later over, leave and drop calls carry no data, so
// what a drag brings has to be given on entry.
typedef struct _cef_drag_data_t cef_drag_data_t;
// Passed to ime_set_composition as an array whose length is underlines_count, so pointer and count
// must agree.
typedef struct _cef_composition_underline_t cef_composition_underline_t;

// An action for can_zoom and zoom, not a level. The numbers do not carry over: CEF_ZOOM_COMMAND_IN
// is 2, whereas a zoom level of 2 is 1.2 × 1.2 = 1.44, or 144%, and a level of -1 is 1 / 1.2,
// about 83%.
typedef enum {
  // Being 0, this is what a zeroed command means; there is no value for "do nothing".
  CEF_ZOOM_COMMAND_OUT = 0,
  CEF_ZOOM_COMMAND_RESET = 1,
  CEF_ZOOM_COMMAND_IN = 2,
} cef_zoom_command_t;

// One mode per call, not bits to combine. Only the first value is written out and the rest count
// up to FILE_DIALOG_SAVE = 3, so a new mode belongs at the end; one put in the middle would
// renumber those after it for callers already built.
typedef enum {
  FILE_DIALOG_OPEN = 0,
  FILE_DIALOG_OPEN_MULTIPLE,
  FILE_DIALOG_OPEN_FOLDER,
  FILE_DIALOG_SAVE,
} cef_file_dialog_mode_t;

// Names the surface that invalidate asks to have painted again. In windowless rendering a popup
// widget, such as an open select list, is painted apart from the view, so each has its own value.
typedef enum {
  PET_VIEW = 0,
  PET_POPUP,
} cef_paint_element_type_t;

// Counts from 0 in the order left, middle, right, as the DOM's button property does. X11 counts
// these buttons from 1, so its button 3 becomes MBT_RIGHT = 2; its wheel buttons have no value
// here, since scrolling goes through send_mouse_wheel_event. Press and release are separate calls,
// told apart by mouse_up.
typedef enum {
  MBT_LEFT = 0,
  MBT_MIDDLE,
  MBT_RIGHT,
} cef_mouse_button_type_t;

// Bits: 1 copy, 2 link, 4 generic, 8 private, 16 move, 32 delete.
typedef uint32_t cef_drag_operations_mask_t;

// Where a navigation or popup asks to open.
typedef int cef_window_open_disposition_t;
// Unnamed because the type is a plain int: C++ callers can pass a number without a cast, and the
// compiler does not reject one outside this list. The values run without gaps from 0 to
// CEF_WOD_IGNORE_ACTION = 9, so the order is part of the interface.
enum {
  // Zero, so a disposition that was merely zero-initialized reads as unknown and not as a request
  // for the current tab.
  CEF_WOD_UNKNOWN = 0,
  CEF_WOD_CURRENT_TAB,
  // Asks for a tab already showing the address to be used again instead of opening a duplicate.
  CEF_WOD_SINGLETON_TAB,
  // Differs from the next value only in focus: this tab is brought to the front, while a
  // background tab leaves the current one in view.
  CEF_WOD_NEW_FOREGROUND_TAB,
  CEF_WOD_NEW_BACKGROUND_TAB,
  CEF_WOD_NEW_POPUP,
  CEF_WOD_NEW_WINDOW,
  // From here on the values do not pick a tab or window in the usual way: the target is saved as a
  // file, opened in a private session, or not opened at all.
  CEF_WOD_SAVE_TO_DISK,
  CEF_WOD_OFF_THE_RECORD,
  CEF_WOD_IGNORE_ACTION,
};

// Const pointers are borrowed records or strings; non-const object pointers, such as the client of
// show_dev_tools or the params of execute_dev_tools_method, each carry one reference that the call
// takes over, even on failure. Object results carry one that the caller releases.
// send_dev_tools_message takes a byte count, so its message needs no terminating zero. Flags are
// ints, with non-zero meaning yes. As in the browser's list, order fixes the position of each
// function pointer, so a new member must not be placed among existing ones.
#define CEF_BROWSER_HOST_MEMBERS(M, T)                                                             \
  M(T, cef_browser_t*, get_browser)                                                                \
  /* Asks the page first unless `force_close`. */                                                  \
  M(T, void, close_browser, int force_close)                                                       \
  M(T, int, try_close_browser)                                                                     \
  M(T, int, is_ready_to_be_closed)                                                                 \
  M(T, void, set_focus, int focus)                                                                 \
  M(T, cef_window_handle_t, get_window_handle)                                                     \
  M(T, cef_window_handle_t, get_opener_window_handle)                                              \
  M(T, int, get_opener_identifier)                                                                 \
  M(T, int, has_view)                                                                              \
  M(T, cef_client_t*, get_client)                                                                  \
  M(T, cef_request_context_t*, get_request_context)                                                \
  M(T, int, can_zoom, cef_zoom_command_t command)                                                  \
  M(T, void, zoom, cef_zoom_command_t command)                                                     \
  /* Zoom levels: 0 is 100%, each step of 1 a factor of 1.2. */                                    \
  M(T, double, get_default_zoom_level)                                                             \
  M(T, double, get_zoom_level)                                                                     \
  M(T, void, set_zoom_level, double zoom_level)                                                    \
  M(T, void, run_file_dialog, cef_file_dialog_mode_t mode, const cef_string_t* title,              \
    const cef_string_t* default_file_path, cef_string_list_t accept_filters,                       \
    cef_run_file_dialog_callback_t* callback)                                                      \
  M(T, void, start_download, const cef_string_t* url)                                              \
  M(T, void, download_image, const cef_string_t* image_url, int is_favicon,                        \
    uint32_t max_image_size, int bypass_cache, cef_download_image_callback_t* callback)            \
  M(T, void, print)                                                                                \
  M(T, void, print_to_pdf, const cef_string_t* path, const cef_pdf_print_settings_t* settings,     \
    cef_pdf_print_callback_t* callback)                                                            \
  M(T, void, find, const cef_string_t* search_text, int forward, int match_case, int find_next)    \
  M(T, void, stop_finding, int clear_selection)                                                    \
  /* `inspect_element_at` NULL: no element. */                                                     \
  M(T, void, show_dev_tools, const cef_window_info_t* window_info, cef_client_t* client,           \
    const cef_browser_settings_t* settings, const cef_point_t* inspect_element_at)                 \
  M(T, void, close_dev_tools)                                                                      \
  M(T, int, has_dev_tools)                                                                         \
  M(T, int, send_dev_tools_message, const void* message, size_t message_size)                      \
  M(T, int, execute_dev_tools_method, int message_id, const cef_string_t* method,                  \
    cef_dictionary_value_t* params)                                                                \
  M(T, cef_registration_t*, add_dev_tools_message_observer,                                        \
    cef_dev_tools_message_observer_t* observer)                                                    \
  M(T, void, get_navigation_entries, cef_navigation_entry_visitor_t* visitor, int current_only)    \
  M(T, void, replace_misspelling, const cef_string_t* word)                                        \
  M(T, void, add_word_to_dictionary, const cef_string_t* word)                                     \
  M(T, int, is_window_rendering_disabled)                                                          \
  M(T, void, was_resized)                                                                          \
  M(T, void, was_hidden, int hidden)                                                               \
  M(T, void, notify_screen_info_changed)                                                           \
  M(T, void, invalidate, cef_paint_element_type_t type)                                            \
  M(T, void, send_external_begin_frame)                                                            \
  M(T, void, send_key_event, const cef_key_event_t* event)                                         \
  M(T, void, send_mouse_click_event, const cef_mouse_event_t* event, cef_mouse_button_type_t type, \
    int mouse_up, int click_count)                                                                 \
  M(T, void, send_mouse_move_event, const cef_mouse_event_t* event, int mouse_leave)               \
  M(T, void, send_mouse_wheel_event, const cef_mouse_event_t* event, int delta_x, int delta_y)     \
  M(T, void, send_touch_event, const cef_touch_event_t* event)                                     \
  M(T, void, send_capture_lost_event)                                                              \
  M(T, void, notify_move_or_resize_started)                                                        \
  M(T, int, get_windowless_frame_rate)                                                             \
  M(T, void, set_windowless_frame_rate, int frame_rate)                                            \
  M(T, void, ime_set_composition, const cef_string_t* text, size_t underlines_count,               \
    const cef_composition_underline_t* underlines, const cef_range_t* replacement_range,           \
    const cef_range_t* selection_range)                                                            \
  M(T, void, ime_commit_text, const cef_string_t* text, const cef_range_t* replacement_range,      \
    int relative_cursor_pos)                                                                       \
  M(T, void, ime_finish_composing_text, int keep_selection)                                        \
  M(T, void, ime_cancel_composition)                                                               \
  M(T, void, drag_target_drag_enter, cef_drag_data_t* drag_data, const cef_mouse_event_t* event,   \
    cef_drag_operations_mask_t allowed_ops)                                                        \
  M(T, void, drag_target_drag_over, const cef_mouse_event_t* event,                                \
    cef_drag_operations_mask_t allowed_ops)                                                        \
  M(T, void, drag_target_drag_leave)                                                               \
  M(T, void, drag_target_drop, const cef_mouse_event_t* event)                                     \
  M(T, void, drag_source_ended_at, int x, int y, cef_drag_operations_mask_t op)                    \
  M(T, void, drag_source_system_drag_ended)                                                        \
  M(T, cef_navigation_entry_t*, get_visible_navigation_entry)                                      \
  M(T, void, set_accessibility_state, cef_state_t accessibility_state)                             \
  M(T, void, set_auto_resize_enabled, int enabled, const cef_size_t* min_size,                     \
    const cef_size_t* max_size)                                                                    \
  M(T, void, set_audio_muted, int mute)                                                            \
  M(T, int, is_audio_muted)                                                                        \
  M(T, int, is_fullscreen)                                                                         \
  M(T, void, exit_fullscreen, int will_cause_resize)                                               \
  M(T, int, can_execute_browser_command, int command_id)                                           \
  M(T, void, execute_browser_command, int command_id, cef_window_open_disposition_t disposition)   \
  M(T, int, is_render_process_unresponsive)                                                        \
  M(T, cef_runtime_style_t, get_runtime_style)
// cef_browser.h has already declared this tag and typedef for get_host. Both names must stay
// identical here, or get_host would return a type that is never completed.
CEF_TABLE(_cef_browser_host_t, cef_browser_host_t, CEF_BROWSER_HOST_MEMBERS)

// Creates a browser in `windowInfo`'s parent window at its bounds and answers at once (1, or 0
// when the browser side is not running); the browser arrives through the client's life-span
// handler, on the UI thread. The records are copied; `client`, `extra_info` and
// `request_context` (each may be NULL) carry one reference that the call takes over, also when
// it fails.
int cef_browser_host_create_browser(const cef_window_info_t* windowInfo, cef_client_t* client,
                                    const cef_string_t* url,
                                    const cef_browser_settings_t* settings,
                                    cef_dictionary_value_t* extra_info,
                                    cef_request_context_t* request_context);
// The same on the UI thread, answering the browser (with one reference) or NULL.
cef_browser_t* cef_browser_host_create_browser_sync(const cef_window_info_t* windowInfo,
                                                    cef_client_t* client, const cef_string_t* url,
                                                    const cef_browser_settings_t* settings,
                                                    cef_dictionary_value_t* extra_info,
                                                    cef_request_context_t* request_context);

#ifdef __cplusplus
}
#endif
