// The frame that a page script or a DOM request of the control goes to. The lookup reports
// nothing: each caller tells a missing frame in its own way. Window thread.
#pragma once

#include <memory>
#include <string_view>

#include "browser/core/browser.h"

// The frame of that name (ANSI, trailing blanks dropped; blank: the main frame), or none.
std::unique_ptr<CEF_FrameClass> PageFrame(CEF_BrowserClass& browser, std::string_view name);
