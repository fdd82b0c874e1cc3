/*
 * Switches on the header, footer and backgrounds and hands over the HTML templates; other fields
 * keep their values.
 */
#include "app/pdf_print_settings.h"

namespace orvalt {
namespace {

// The print engine fills elements of class "title" and "pageNumber" itself, so the templates leave
// them empty.
constexpr char kHeaderTemplate[] =
    R"(<div style="font-size: 12pt;width:100%;text-align:center" class="title"></div>)";
constexpr char kFooterTemplate[] =
    R"(<div style="font-size: 10pt;width:100%;text-align:center">Printed By Glintra Demo)"
    R"(<span class=pageNumber style="float:right; margin-right:2em"></span></div>)";

}  // namespace

void SetPrintedByHeaderAndFooter(CEF_PdfPrintSettings& settings) {
  settings.Header_Footer_Enabled = 1;
  settings.Backgrounds_Enabled = 1;
  settings.Header_Template = kHeaderTemplate;
  settings.Footer_Template = kFooterTemplate;
}

}  // namespace orvalt
