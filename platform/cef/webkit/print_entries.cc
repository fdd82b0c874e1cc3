// Printing: print runs WebKit's print dialog over the browser's window; print_to_pdf prints the
// page without a dialog to a PDF file (pdf_print_setup.h), WebKit's output drawn again with the
// header and footer on a file thread when they are asked for (pdf_stamper.h). The callback hears
// the outcome once, on the GUI thread: a job that cannot run, or is dropped because the browser
// closed, reports that it failed.
#include <glib/gstdio.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/host_parts.h"
#include "platform/cef/webkit/pdf_print_setup.h"
#include "platform/cef/webkit/pdf_stamper.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/cef/webkit/text.h"
#include "platform/glib/unique_ptr.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

GtkWindow* WindowOf(BrowserView& view) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view.web_view()));
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// An empty name when no temporary file can be made.
std::string NewTemporaryPdf() {
  char* name = nullptr;
  const int fd = g_file_open_tmp("orvalt-print-XXXXXX.pdf", &name, nullptr);
  if (fd < 0) return {};
  close(fd);
  glib::UniquePtr<char> held(name);
  return name;
}

class PdfJob : public std::enable_shared_from_this<PdfJob> {
 public:
  PdfJob(const cef_string_t* path, cef_impl::Ref<cef_pdf_print_callback_t> callback)
      : callback_(std::move(callback)) {
    const std::string given = Utf8(path);
    if (!given.empty()) {
      glib::UniquePtr<char> absolute(g_canonicalize_filename(given.c_str(), nullptr));
      target_ = absolute.get();
    }
  }
  ~PdfJob() {
    if (!temporary_.empty()) g_remove(temporary_.c_str());
    Answer(false);
  }

  // On the caller's thread, while its settings are valid; false when nothing can be printed.
  bool Plan(const cef_pdf_print_settings_t& settings) {
    if (target_.empty()) return false;
    if (settings.display_header_footer != 0) {
      temporary_ = NewTemporaryPdf();
      if (temporary_.empty()) return false;
    }
    plan_ = PlanPdfPrint(settings, temporary_.empty() ? target_ : temporary_);
    return plan_.valid;
  }

  // GUI thread.
  void Start(BrowserView& view) {
    operation_ = glib::Ref<WebKitPrintOperation>::Adopt(webkit_print_operation_new(view.web_view()));
    webkit_print_operation_set_print_settings(operation_.get(), plan_.print_settings.get());
    webkit_print_operation_set_page_setup(operation_.get(), plan_.page_setup.get());
    view_settings_ = glib::Ref<WebKitSettings>::Share(webkit_web_view_get_settings(view.web_view()));
    backgrounds_before_ = webkit_settings_get_print_backgrounds(view_settings_.get()) != FALSE;
    webkit_settings_set_print_backgrounds(view_settings_.get(), plan_.print_backgrounds);
    stamp_.header_template = plan_.header_template;
    stamp_.footer_template = plan_.footer_template;
    stamp_.title = Text(webkit_web_view_get_title(view.web_view()));
    stamp_.url = Text(webkit_web_view_get_uri(view.web_view()));
    stamp_.margins = plan_.margins;
    auto* self = new std::shared_ptr<PdfJob>(shared_from_this());
    g_signal_connect(operation_.get(), "failed", G_CALLBACK(&Failed), self);
    g_signal_connect_data(operation_.get(), "finished", G_CALLBACK(&Finished), self,
                          [](gpointer held, GClosure*) {
                            delete static_cast<std::shared_ptr<PdfJob>*>(held);
                          },
                          GConnectFlags(0));
    webkit_print_operation_print(operation_.get());
  }

  // Calls the callback once, with the target's name.
  void Answer(bool ok) {
    if (!callback_ || callback_.get()->on_pdf_print_finished == nullptr) return;
    const std::u16string path = Utf16(target_.c_str());
    cef_string_t path_arg = Borrowed(path);
    cef_impl::Ref<cef_pdf_print_callback_t> callback = std::move(callback_);
    callback.get()->on_pdf_print_finished(callback.get(), &path_arg, ok ? 1 : 0);
  }

 private:
  static std::string Text(const char* text) { return text != nullptr ? text : ""; }

  static void Failed(WebKitPrintOperation*, GError*, gpointer data) {
    (*static_cast<std::shared_ptr<PdfJob>*>(data))->failed_ = true;
  }

  static void Finished(WebKitPrintOperation*, gpointer data) {
    std::shared_ptr<PdfJob> job = *static_cast<std::shared_ptr<PdfJob>*>(data);
    webkit_settings_set_print_backgrounds(job->view_settings_.get(), job->backgrounds_before_);
    // The operation goes after its signal: that also frees the job's handlers.
    gui::PostToGuiThread([job] { job->operation_ = {}; });
    if (job->failed_ || job->temporary_.empty()) {
      job->Answer(!job->failed_);
      return;
    }
    const bool posted = PostWork(TID_FILE_USER_VISIBLE, [job] {
      const bool ok = StampPdf(job->temporary_, job->target_, job->stamp_, nullptr);
      gui::PostToGuiThread([job, ok] { job->Answer(ok); });
    });
    if (!posted) job->Answer(false);
  }

  cef_impl::Ref<cef_pdf_print_callback_t> callback_;
  std::string target_;     // absolute
  std::string temporary_;  // WebKit's output when the header and footer are stamped in after
  PdfPrintPlan plan_;
  StampSetup stamp_;
  glib::Ref<WebKitPrintOperation> operation_;
  glib::Ref<WebKitSettings> view_settings_;
  bool backgrounds_before_ = false;
  bool failed_ = false;
};

// Disconnecting lets the dialog's operation go (its handler's data holds it).
void LetOperationGo(WebKitPrintOperation* operation, gpointer held) {
  g_signal_handlers_disconnect_by_data(operation, held);
}

// The operation lives until printing finished, or the dialog was cancelled.
void RunPrintDialog(BrowserView& view) {
  auto operation = glib::Ref<WebKitPrintOperation>::Adopt(webkit_print_operation_new(view.web_view()));
  auto* held = new glib::Ref<WebKitPrintOperation>(operation);
  g_signal_connect_data(operation.get(), "finished", G_CALLBACK(&LetOperationGo), held,
                        [](gpointer data, GClosure*) {
                          auto* kept = static_cast<glib::Ref<WebKitPrintOperation>*>(data);
                          gui::PostToGuiThread([kept] { delete kept; });
                        },
                        GConnectFlags(0));
  if (webkit_print_operation_run_dialog(operation.get(), WindowOf(view)) ==
      WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    LetOperationGo(operation.get(), held);
  }
}

struct PrintEntries {
  static void CEF_CALLBACK print(cef_browser_host_t* t) {
    if (BrowserObject* self = BrowserObject::Of(t)) self->Post(&RunPrintDialog);
  }
  static void CEF_CALLBACK print_to_pdf(cef_browser_host_t* t, const cef_string_t* path,
                                        const cef_pdf_print_settings_t* settings,
                                        cef_pdf_print_callback_t* callback) {
    auto job = std::make_shared<PdfJob>(path, cef_impl::Ref<cef_pdf_print_callback_t>::Adopt(callback));
    BrowserObject* self = BrowserObject::Of(t);
    const cef_pdf_print_settings_t defaults{};
    if (self == nullptr || !job->Plan(settings != nullptr ? *settings : defaults)) {
      // The answer comes on the GUI thread, as every answer does.
      gui::PostToGuiThread([job] { job->Answer(false); });
      return;
    }
    if (!self->Post([job](BrowserView& view) { job->Start(view); })) {
      gui::PostToGuiThread([job] { job->Answer(false); });
    }
  }
};

}  // namespace

void FillPrintMembers(cef_browser_host_t& table) {
  table.print = &PrintEntries::print;
  table.print_to_pdf = &PrintEntries::print_to_pdf;
}

}  // namespace cef_webkit
