/*
 * Forwards operations to a CEF browser host, turning text arguments into CEF strings and a
 * returned request context into a wrapper. Plain operations go through Call alone, while those
 * that prepare arguments or trace a result do so in a body given to Wrapped. The find variants all
 * end in the one without an identifier.
 */
#include "browser/core/browser_host.h"

#include <string>

std::uint8_t CEF_BrowserHostClass::Init(void* address) {
  return InitTable(address, {-99, "BrowserHost"});
}

void CEF_BrowserHostClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  CEF_WrappedTableClass::Log("BrowserHostClass: " + std::string(text), force);
}

void CEF_BrowserHostClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) {
    Log("!! probably wrong, size does not match: " + std::to_string(size) +
        " expected: " + std::to_string(sizeof(cef_browser_host_t)));
  }
}

double CEF_BrowserHostClass::get_zoom_level() {
  // The 0.0 handed to Wrapped is also a zoom level CEF can report, so by itself it does not tell a
  // caller that the call failed.
  return Wrapped(Label<"get_zoom_level">(), 0.0, [&] {
    double level = Call(Label<"get_zoom_level">(), &cef_browser_host_t::get_zoom_level);
    if (Logging()) {
      Log("get zoom: " +
          std::to_string(reinterpret_cast<std::uintptr_t>(TableCopy.get_zoom_level)) + " " +
          std::to_string(level));
    }
    return level;
  });
}

std::uintptr_t CEF_BrowserHostClass::Get_Window_Handle() {
  Log("getting window handle");
  return Call(Label<"Get_Window_Handle">(), &cef_browser_host_t::get_window_handle);
}

void CEF_BrowserHostClass::CloseDevTools() {
  Log("close dev tools");
  Call(Label<"CloseDevTools">(), &cef_browser_host_t::close_dev_tools);
}

void CEF_BrowserHostClass::PrintPage() {
  Log("printing ");
  Call(Label<"PrintPage">(), &cef_browser_host_t::print);
}

void CEF_BrowserHostClass::start_download(std::string_view url) {
  CEF_StringClass text;
  text.SetValue(Corvex(url));
  Call(Label<"start_download">(), &cef_browser_host_t::start_download,
       static_cast<const cef_string_t*>(text.GetReference()));
}

void CEF_BrowserHostClass::find(const Corvex& searchText, int forward, int matchCase,
                                int findNext) {
  // Declared outside the body so that it outlives the call, but filled inside it, so the text is
  // converted only when the body runs.
  CEF_StringClass text;
  Wrapped(Label<"find">(), 0, [&] {
    text.SetValue(searchText);
    Call(Label<"find">(), &cef_browser_host_t::find,
         static_cast<const cef_string_t*>(text.GetReference()), forward, matchCase, findNext);
    return 0;
  });
}

void CEF_BrowserHostClass::find(int, const Corvex& searchText, int forward, int matchCase,
                                int findNext) {
  find(searchText, forward, matchCase, findNext);
}

void CEF_BrowserHostClass::Find(int identifier, const Corvex& searchText, int forward,
                                int findNext, int matchCase) {
  // The last two flags change places: Find(7, text, 1, 0, 1) arrives as forward 1, matchCase 1,
  // findNext 0. All are ints, so the compiler would not notice a wrong order.
  find(identifier, searchText, forward, matchCase, findNext);
}

void CEF_BrowserHostClass::PrintPDF(std::string_view path, const CEF_PdfPrintSettings& settings,
                                    CEF_PDFPrintCallbackClass& callback) {
  CEF_StringClass file;
  if (Inited != 0) Log("printing pdf");
  Wrapped(Label<"PrintPDF">(), 0, [&] {
    file.SetValue(Corvex(path));
    // Has to be a statement of its own before the call: GetSettingsAddress supplies what is built
    // here, and the order in which arguments are evaluated is not fixed.
    callback.SetSettings(settings);
    // Printing finishes after this method returns, so CEF gets its own reference to keep the
    // callback alive until then.
    Call(Label<"PrintPDF">(), &cef_browser_host_t::print_to_pdf,
         static_cast<const cef_string_t*>(file.GetReference()), callback.GetSettingsAddress(),
         callback.NewReference());
    return 0;
  });
}

std::unique_ptr<CEF_RequestContextClass> CEF_BrowserHostClass::get_request_context() {
  auto context = std::make_unique<CEF_RequestContextClass>();
  // Only Adopt tells whether there is a context, so the wrapper is made first and discarded when
  // it holds nothing.
  bool held = context->Adopt(
      Operation(Label<"get_request_context">(), &cef_browser_host_t::get_request_context));
  return held ? std::move(context) : nullptr;
}
