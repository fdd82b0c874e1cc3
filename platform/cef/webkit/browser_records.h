// The plain records a browser is made from, copied with their texts.
#pragma once

#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_window_info.h"
#include "platform/cef/webkit/owned_record.h"

namespace cef_webkit {

using WindowInfoCopy = OwnedRecord<cef_window_info_t, &cef_window_info_t::window_name>;
using BrowserSettingsCopy =
    OwnedRecord<cef_browser_settings_t, &cef_browser_settings_t::standard_font_family,
                &cef_browser_settings_t::fixed_font_family,
                &cef_browser_settings_t::serif_font_family,
                &cef_browser_settings_t::sans_serif_font_family,
                &cef_browser_settings_t::cursive_font_family,
                &cef_browser_settings_t::fantasy_font_family,
                &cef_browser_settings_t::default_encoding>;

}  // namespace cef_webkit
