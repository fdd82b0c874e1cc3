// The context menu handler: the menu for a right click before it shows, showing it, the command
// chosen and its end. Called on the UI thread; the browser, frame, params, model and callback
// arguments carry one reference each.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_geometry.h"
#include "platform/cef/include/cef_key_event.h"
#include "platform/cef/include/cef_menu_model.h"
#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Command ids of the built-in menu items; the program's own items use the user range.
enum {
  MENU_ID_BACK = 100,
  MENU_ID_FORWARD = 101,
  MENU_ID_RELOAD = 102,
  MENU_ID_RELOAD_NOCACHE = 103,
  MENU_ID_STOPLOAD = 104,
  MENU_ID_UNDO = 110,
  MENU_ID_REDO = 111,
  MENU_ID_CUT = 112,
  MENU_ID_COPY = 113,
  MENU_ID_PASTE = 114,
  MENU_ID_DELETE = 115,
  MENU_ID_SELECT_ALL = 116,
  MENU_ID_FIND = 130,
  MENU_ID_PRINT = 131,
  MENU_ID_VIEW_SOURCE = 132,
  MENU_ID_USER_FIRST = 26500,
  MENU_ID_USER_LAST = 28500,
};

// What was clicked; the flags add up.
typedef enum {
  CM_TYPEFLAG_NONE = 0,
  CM_TYPEFLAG_PAGE = 1 << 0,
  CM_TYPEFLAG_FRAME = 1 << 1,
  CM_TYPEFLAG_LINK = 1 << 2,
  CM_TYPEFLAG_MEDIA = 1 << 3,
  CM_TYPEFLAG_SELECTION = 1 << 4,
  CM_TYPEFLAG_EDITABLE = 1 << 5,
} cef_context_menu_type_flags_t;

typedef enum {
  CM_MEDIATYPE_NONE = 0,
  CM_MEDIATYPE_IMAGE,
  CM_MEDIATYPE_VIDEO,
  CM_MEDIATYPE_AUDIO,
  CM_MEDIATYPE_CANVAS,
  CM_MEDIATYPE_FILE,
  CM_MEDIATYPE_PLUGIN,
} cef_context_menu_media_type_t;

// States of a clicked media element (paused, muted, looping, ...); they add up.
typedef uint32_t cef_context_menu_media_state_flags_t;

// What an editable field under the click can do; the flags add up.
typedef enum {
  CM_EDITFLAG_NONE = 0,
  CM_EDITFLAG_CAN_UNDO = 1 << 0,
  CM_EDITFLAG_CAN_REDO = 1 << 1,
  CM_EDITFLAG_CAN_CUT = 1 << 2,
  CM_EDITFLAG_CAN_COPY = 1 << 3,
  CM_EDITFLAG_CAN_PASTE = 1 << 4,
  CM_EDITFLAG_CAN_DELETE = 1 << 5,
  CM_EDITFLAG_CAN_SELECT_ALL = 1 << 6,
  CM_EDITFLAG_CAN_TRANSLATE = 1 << 7,
  CM_EDITFLAG_CAN_EDIT_RICHLY = 1 << 8,
} cef_context_menu_edit_state_flags_t;

// The same flags for a touch selection's quick menu.
typedef uint32_t cef_quick_menu_edit_state_flags_t;

// Where and on what the menu was asked for. Coordinates are the view's.
#define CEF_CONTEXT_MENU_PARAMS_MEMBERS(M, T)                                            \
  M(T, int, get_xcoord)                                                                  \
  M(T, int, get_ycoord)                                                                  \
  M(T, cef_context_menu_type_flags_t, get_type_flags)                                    \
  M(T, cef_string_userfree_t, get_link_url)                                              \
  M(T, cef_string_userfree_t, get_unfiltered_link_url)                                   \
  M(T, cef_string_userfree_t, get_source_url)                                            \
  M(T, int, has_image_contents)                                                          \
  M(T, cef_string_userfree_t, get_title_text)                                            \
  M(T, cef_string_userfree_t, get_page_url)                                              \
  M(T, cef_string_userfree_t, get_frame_url)                                             \
  M(T, cef_string_userfree_t, get_frame_charset)                                         \
  M(T, cef_context_menu_media_type_t, get_media_type)                                    \
  M(T, cef_context_menu_media_state_flags_t, get_media_state_flags)                      \
  M(T, cef_string_userfree_t, get_selection_text)                                        \
  M(T, cef_string_userfree_t, get_misspelled_word)                                       \
  /* Appends the suggestions for the misspelled word; 0 when there are none. */           \
  M(T, int, get_dictionary_suggestions, cef_string_list_t suggestions)                   \
  M(T, int, is_editable)                                                                 \
  M(T, int, is_spell_check_enabled)                                                      \
  M(T, cef_context_menu_edit_state_flags_t, get_edit_state_flags)                        \
  M(T, int, is_custom_menu)
CEF_TABLE(_cef_context_menu_params_t, cef_context_menu_params_t,
          CEF_CONTEXT_MENU_PARAMS_MEMBERS)

// Ends a menu the program shows itself: the chosen command, or none.
#define CEF_RUN_CONTEXT_MENU_CALLBACK_MEMBERS(M, T)               \
  M(T, void, cont, int command_id, cef_event_flags_t event_flags) \
  M(T, void, cancel)
CEF_TABLE(_cef_run_context_menu_callback_t, cef_run_context_menu_callback_t,
          CEF_RUN_CONTEXT_MENU_CALLBACK_MEMBERS)

#define CEF_RUN_QUICK_MENU_CALLBACK_MEMBERS(M, T)                 \
  M(T, void, cont, int command_id, cef_event_flags_t event_flags) \
  M(T, void, cancel)
CEF_TABLE(_cef_run_quick_menu_callback_t, cef_run_quick_menu_callback_t,
          CEF_RUN_QUICK_MENU_CALLBACK_MEMBERS)

#define CEF_CONTEXT_MENU_HANDLER_MEMBERS(M, T)                                                 \
  /* The model may be changed (cleared: no menu). */                                           \
  M(T, void, on_before_context_menu, cef_browser_t* browser, cef_frame_t* frame,               \
    cef_context_menu_params_t* params, cef_menu_model_t* model)                                \
  /* Non-zero: the program shows the menu and answers through `callback`. */                  \
  M(T, int, run_context_menu, cef_browser_t* browser, cef_frame_t* frame,                      \
    cef_context_menu_params_t* params, cef_menu_model_t* model,                                \
    cef_run_context_menu_callback_t* callback)                                                 \
  /* Non-zero: the program carried the command out. */                                        \
  M(T, int, on_context_menu_command, cef_browser_t* browser, cef_frame_t* frame,               \
    cef_context_menu_params_t* params, int command_id, cef_event_flags_t event_flags)          \
  M(T, void, on_context_menu_dismissed, cef_browser_t* browser, cef_frame_t* frame)            \
  M(T, int, run_quick_menu, cef_browser_t* browser, cef_frame_t* frame,                        \
    const cef_point_t* location, const cef_size_t* size,                                       \
    cef_quick_menu_edit_state_flags_t edit_state_flags, cef_run_quick_menu_callback_t* callback) \
  M(T, int, on_quick_menu_command, cef_browser_t* browser, cef_frame_t* frame, int command_id, \
    cef_event_flags_t event_flags)                                                             \
  M(T, void, on_quick_menu_dismissed, cef_browser_t* browser, cef_frame_t* frame)
CEF_TABLE(_cef_context_menu_handler_t, cef_context_menu_handler_t,
          CEF_CONTEXT_MENU_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
