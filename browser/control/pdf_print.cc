// Printing the page to a PDF file: the name given, or one chosen in the save dialog; the answer
// comes later as OnPDFPrintFinished with the print's callback id. Window thread.
#include <string>

#include "browser/control/control_link.h"
#include "browser/control/host_command.h"
#include "platform/runtime/file_dialog.h"

namespace {

constexpr std::size_t kLongestPdfName = 255;

}  // namespace

std::int32_t CEF_Class::PrintPDF(std::string_view fileName, const CEF_PdfPrintSettings& settings) {
  constexpr std::string_view kMethod = "CEF_Class.PrintPDF";
  return WithHost(*this, {kMethod}, [&](std::unique_ptr<CEF_BrowserHostClass>& host) {
    std::string name(Corvex::Clipped(fileName));
    if (name.empty()) {
      runtime::FileDialog("Print to PDF", runtime::Variable(name), "*.pdf|*.pdf",
                          runtime::kFileSave | runtime::kFileKeepFolder | runtime::kFileLongNames |
                              runtime::kFileAddExtension);
      if (name.empty()) return 0;
    }
    // A name cut to the limit would write another file.
    if (name.size() > kLongestPdfName) {
      ErrorTrap(kRefusedArgument, kMethod,
                "file name of " + std::to_string(name.size()) + " bytes is longer than " +
                    std::to_string(kLongestPdfName));
      return 0;
    }
    auto* callback = new LinkedCallback<CEF_PDFPrintCallbackClass>(_Link);
    const std::int32_t id = ++LastCallbackId;
    callback->Init(id);
    PrintPDFCallbacks->Buffer = {callback, id};
    PrintPDFCallbacks->Add();
    host->PrintPDF(name, settings, *callback);
    return id;
  });
}
