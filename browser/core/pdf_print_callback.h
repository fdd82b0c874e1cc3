// CEF_PDFPrintCallbackClass: the library-built callback of one PDF print job. It builds CEF's
// PDF settings from the application's record and, when CEF has written the file (on its own
// thread), calls every handler with its callback id, the path and CEF's success flag. Its owner
// disposes it; handlers are registered before it is handed to CEF.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/built_table.h"
#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_pdf_print.h"

// The application's PDF settings. Sizes: micrometres or inches, margins: points (1/72 inch) or
// inches, 0 for not given; texts are padded with spaces (blank: not given).
struct CEF_PdfPrintSettings {
  std::int32_t Page_Width = 0;
  std::int32_t Page_Height = 0;
  std::int32_t Scale_Factor = 0;  // percent
  std::int32_t Margin_Top = 0;
  std::int32_t Margin_Right = 0;
  std::int32_t Margin_Bottom = 0;
  std::int32_t Margin_Left = 0;
  std::int32_t Margin_Type = 0;  // 2: the margins given here
  std::uint8_t Header_Footer_Enabled = 0;
  std::uint8_t Landscape = 0;
  std::uint8_t Backgrounds_Enabled = 0;
  double Page_Width_Inches = 0;
  double Page_Height_Inches = 0;
  std::uint8_t Prefer_Page_Size_By_Css = 0;
  double Margin_Top_Inches = 0;
  double Margin_Right_Inches = 0;
  double Margin_Bottom_Inches = 0;
  double Margin_Left_Inches = 0;
  std::string Page_Ranges;      // 100 characters
  std::string Header_Template;  // 512 characters
  std::string Footer_Template;  // 512 characters
};

class IPDFPrintCallbackHandler {
 public:
  virtual ~IPDFPrintCallbackHandler() = default;
  virtual void on_pdf_print_finished(std::int32_t callbackId, Corvex& path, std::int32_t ok) = 0;
};

class CEF_PDFPrintCallbackClass
    : public CEF_BuiltTableClass<CEF_PDFPrintCallbackClass, cef_pdf_print_callback_t> {
 public:
  CEF_PDFPrintCallbackClass();
  ~CEF_PDFPrintCallbackClass() override;

  using CEF_BuiltTableClass::Init;
  void Init(std::int32_t callbackId);
  void AddHandler(IPDFPrintCallbackHandler* handler);
  cef_pdf_print_settings_t* GetSettingsAddress() { return &Settings; }
  // Fills the members the record gives; the others keep their values (one job per callback).
  void SetSettings(const CEF_PdfPrintSettings& settings);
  virtual void on_pdf_print_finished(const cef_string_t* path, int ok);

  std::vector<IPDFPrintCallbackHandler*> Handlers;
  std::int32_t CallbackId = 0;
  std::unique_ptr<CEF_StringClass> HeaderTemplate, FooterTemplate, PageRanges;
  cef_pdf_print_settings_t Settings{};
};
