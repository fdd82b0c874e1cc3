/*
 * Maps toolbar control numbers to the procedures that the main frame starts. The frame searches
 * the table by control number, so the order of the rows does not matter, but each number must
 * agree with the frame's definition. For example, accepting control -10 finds the kFrameDownload
 * row and yields Download, while -6 yields nullptr and starts nothing.
 */
#include "app/frame_buttons.h"

#include "app/browse_web.h"
#include "app/close_window_from_javascript.h"
#include "app/command_line_switches.h"
#include "app/custom_resources.h"
#include "app/download.h"
#include "app/load_from_string.h"
#include "app/read_page_values.h"
#include "app/view_page_source.h"
#include "app/zooming.h"

namespace orvalt {
namespace {

// Each window's procedure goes in place of its nullptr.
constexpr FrameButton kDemonstrationWindows[] = {
    {kFrameBrowseProducts, "BrowseProducts", nullptr},
    {kFrameWebBrowser, "BrowseWeb", &BrowseWeb},
    {kFrameLoadFromString, "LoadFromString", &LoadFromString},
    {kFrameViewPageSource, "ViewPageSource", &ViewPageSource},
    {kFrameDownload, "Download", &Download},
    {kFrameCustomResources, "CustomResources", &CustomResources},
    {kFrameHtmlEditor, "HtmlFileEditor", nullptr},
    {kFrameDrive, "DriveWebSite", nullptr},
    {kFramePost, "BrowserPost", nullptr},
    {kFramePostIntercept, "BrowserPostIntercept", nullptr},
    {kFrameReadPageValues, "ReadPageValues", &ReadPageValues},
    {kFrameJavaScript, "JavaScript", nullptr},
    {kFrameBasicAuth, "BasicAuthDemo", nullptr},
    {kFrameCloseWindow, "CloseWindowFromJavaScript", &CloseWindowFromJavaScript},
    {kFrameZooming, "Zooming", &Zooming},
    {kFrameCommandLine, "CommandLineSwitches", &CommandLineSwitches},
};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it for the whole run.
FrameButtons DemonstrationWindows() { return kDemonstrationWindows; }

}  // namespace orvalt
