/*
 * Turns an application's print record into CEF's PDF settings and reports the finished job. The
 * constructor puts the forwarding entry into the table CEF calls; SetSettings then fills Settings,
 * whose address is handed out by GetSettingsAddress, and CEF's call at the end is passed on to the
 * handlers in the order they were added.
 */
#include "browser/core/pdf_print_callback.h"

#include <string_view>

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The margin from points, then from inches, each only when given.
void SetMargin(double& margin, std::int32_t points, double inches) {
  // Inches win when both are given: 36 points alone make 0.5, but with 0.75 inches as well the
  // margin ends at 0.75. Two zeros leave it as it was.
  if (points != 0) margin = points / 72.0;
  if (inches != 0.0) margin = inches;
}

}  // namespace

CEF_PDFPrintCallbackClass::CEF_PDFPrintCallbackClass()
    : CEF_BuiltTableClass("CEF_PCB"),
      HeaderTemplate(std::make_unique<CEF_StringClass>()),
      FooterTemplate(std::make_unique<CEF_StringClass>()),
      PageRanges(std::make_unique<CEF_StringClass>()) {
  Table_T.table.on_pdf_print_finished = &Forward<&CEF_PDFPrintCallbackClass::on_pdf_print_finished>;
}

CEF_PDFPrintCallbackClass::~CEF_PDFPrintCallbackClass() {
  Log("destructing CEF_PDFPrintCallbackClass");
}

void CEF_PDFPrintCallbackClass::Init(std::int32_t callbackId) { CallbackId = callbackId; }

void CEF_PDFPrintCallbackClass::AddHandler(IPDFPrintCallbackHandler* handler) {
  // Only the pointer is kept, so a handler must outlive the print job.
  Handlers.push_back(handler);
}

void CEF_PDFPrintCallbackClass::SetSettings(const CEF_PdfPrintSettings& settings) {
  // The templates count only when header and footer are enabled; otherwise their texts are
  // ignored.
  if (settings.Header_Footer_Enabled != 0) {
    Settings.display_header_footer = 1;
    if (!Blank(settings.Header_Template)) {
      ShareText(*HeaderTemplate, settings.Header_Template, Settings.header_template);
    }
    if (!Blank(settings.Footer_Template)) {
      ShareText(*FooterTemplate, settings.Footer_Template, Settings.footer_template);
    }
  }
  // Micrometres become inches: 210000 / 25400 is about 8.27. The inch fields are applied
  // afterwards, so they override this.
  if (settings.Page_Width != 0) Settings.paper_width = settings.Page_Width / 25400.0;
  if (settings.Page_Height != 0) Settings.paper_height = settings.Page_Height / 25400.0;
  if (settings.Page_Width_Inches != 0.0) Settings.paper_width = settings.Page_Width_Inches;
  if (settings.Page_Height_Inches != 0.0) Settings.paper_height = settings.Page_Height_Inches;
  if (settings.Prefer_Page_Size_By_Css != 0) Settings.prefer_css_page_size = 1;
  // Percent becomes a factor, so 80 gives 0.8.
  Settings.scale = settings.Scale_Factor / 100.0;
  if (settings.Margin_Type == PDF_PRINT_MARGIN_CUSTOM) {
    SetMargin(Settings.margin_top, settings.Margin_Top, settings.Margin_Top_Inches);
    SetMargin(Settings.margin_right, settings.Margin_Right, settings.Margin_Right_Inches);
    SetMargin(Settings.margin_bottom, settings.Margin_Bottom, settings.Margin_Bottom_Inches);
    SetMargin(Settings.margin_left, settings.Margin_Left, settings.Margin_Left_Inches);
  }
  Settings.margin_type = static_cast<cef_pdf_print_margin_type_t>(settings.Margin_Type);
  Settings.landscape = settings.Landscape;
  Settings.print_background = settings.Backgrounds_Enabled;
  if (!Blank(settings.Page_Ranges))
    ShareText(*PageRanges, settings.Page_Ranges, Settings.page_ranges);
}

void CEF_PDFPrintCallbackClass::on_pdf_print_finished(const cef_string_t* path, int ok) {
  Log("!!on_pdf_print_finished");
  CEF_StringClass borrowed;
  // The path belongs to CEF, so it is wrapped as borrowed and converted to ANSI text before the
  // handlers see it.
  borrowed.SetValue(path, Borrowed);
  Corvex text;
  borrowed.GetValue(text, Corvex::kAnsi, -1);
  for (IPDFPrintCallbackHandler* handler : Handlers) {
    handler->on_pdf_print_finished(CallbackId, text, ok);
  }
}
