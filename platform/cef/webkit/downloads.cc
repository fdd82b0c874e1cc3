/*
 * Runs each download as a job in one map, keyed by identifier and driven by WebKit's signals.
 * decide-destination puts the question to the client and leaves the download waiting; the answer
 * comes back through FindDownload and leads to a destination, a save dialog or a cancel.
 * created-destination and received-data then refresh the figures and tell the client, and failed
 * or finished settles the end. The map and the list of downloads the program started have no lock,
 * so everything here must stay on the GUI thread.
 */
#include "platform/cef/webkit/downloads.h"

#include <glib/gstdio.h>
#include <libsoup/soup.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/cef/include/cef_download_handler.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/download_names.h"
#include "platform/cef/webkit/handler_calls.h"
#include "platform/cef/webkit/host_parts.h"
#include "platform/cef/webkit/text.h"
#include "platform/glib/unique_ptr.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// Allocated once and not freed, so no job's destructor runs during static destruction at exit.
std::map<uint32_t, std::unique_ptr<DownloadJob>>& Jobs() {
  static auto* jobs = new std::map<uint32_t, std::unique_ptr<DownloadJob>>();
  return *jobs;
}

// Downloads start_download asked for, until WebKit tells of them (it does so later).
std::vector<glib::Ref<WebKitDownload>>& OwnDownloads() {
  static auto* own = new std::vector<glib::Ref<WebKitDownload>>();
  return *own;
}

// Removing the entry drops the list's reference as well; the job takes one of its own when it is
// constructed.
bool TakeOwnDownload(WebKitDownload* download) {
  return std::erase_if(OwnDownloads(), [download](const glib::Ref<WebKitDownload>& own) {
           return own.get() == download;
         }) > 0;
}

// Starts at 1, which leaves 0 to the empty facts that belong to no download.
uint32_t NextDownloadIdentifier() {
  static uint32_t next = 1;
  return next++;
}

std::u16string Text(const char* text) { return Utf16(text); }

// A destination as WebKit names it (an address or a path) as a path.
std::string PathOf(const char* destination) {
  if (destination == nullptr) return {};
  // An address that cannot be converted gives an empty path, and Failed then removes nothing.
  if (g_str_has_prefix(destination, "file:")) {
    glib::UniquePtr<char> path(g_filename_from_uri(destination, nullptr, nullptr));
    return path != nullptr ? path.get() : "";
  }
  return destination;
}

cef_download_interrupt_reason_t ReasonOf(const GError* error) {
  // The domain is checked before the code, since different error domains use the same numbers.
  if (error == nullptr || error->domain != WEBKIT_DOWNLOAD_ERROR)
    return CEF_DOWNLOAD_INTERRUPT_REASON_FILE_FAILED;
  switch (error->code) {
    case WEBKIT_DOWNLOAD_ERROR_NETWORK: return CEF_DOWNLOAD_INTERRUPT_REASON_NETWORK_FAILED;
    case WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER: return CEF_DOWNLOAD_INTERRUPT_REASON_USER_CANCELED;
    default: return CEF_DOWNLOAD_INTERRUPT_REASON_FILE_FAILED;
  }
}

DownloadJob& JobOf(gpointer data) { return *static_cast<DownloadJob*>(data); }

void DownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  BrowserView& view = ViewOf(data);
  // The signal comes from the web context, which several views may share, so each view takes only
  // the downloads of its own page.
  if (webkit_download_get_web_view(download) != view.web_view()) return;
  DownloadJob::Begin(view, download, TakeOwnDownload(download));
}

struct DownloadEntries {
  static void CEF_CALLBACK start_download(cef_browser_host_t* t, const cef_string_t* url) {
    BrowserObject* self = BrowserObject::Of(t);
    if (self == nullptr) return;
    self->Post([url = Utf8(url)](BrowserView& view) { StartDownload(view, url); });
  }
};

}  // namespace

void DownloadJob::Begin(BrowserView& view, WebKitDownload* download, bool own) {
  const uint32_t id = NextDownloadIdentifier();
  // make_unique cannot reach the private constructor, hence the plain new.
  Jobs().emplace(id, std::unique_ptr<DownloadJob>(new DownloadJob(id, view, download, own)));
}

DownloadJob::DownloadJob(uint32_t id, BrowserView& view, WebKitDownload* download, bool own)
    : id_(id),
      own_(own),
      browser_(cef_impl::Ref<cef_browser_t>::Adopt(view.object().NewBrowserReference())),
      download_(glib::Ref<WebKitDownload>::Share(download)),
      start_time_(g_get_real_time()) {
  // The handlers receive `this` as their data, so the job must keep its address: the map holds it
  // by pointer, and copying is deleted.
  signals_.emplace_back(download, "decide-destination", G_CALLBACK(&DecideDestination), this);
  signals_.emplace_back(download, "created-destination", G_CALLBACK(&CreatedDestination), this);
  signals_.emplace_back(download, "received-data", G_CALLBACK(&ReceivedData), this);
  signals_.emplace_back(download, "failed", G_CALLBACK(&Failed), this);
  signals_.emplace_back(download, "finished", G_CALLBACK(&Finished), this);
}

DownloadJob::~DownloadJob() {
  // The handlers go first, so that nothing emitted while the dialog is destroyed reaches a job
  // that is itself going away. The dialog needs an explicit destroy because GTK keeps a toplevel
  // window alive until then.
  signals_.clear();
  if (dialog_) gtk_widget_destroy(dialog_.get());
}

cef_impl::Ref<cef_client_t> DownloadJob::Client() const {
  BrowserObject* object = BrowserObject::Of(browser_.get());
  return object != nullptr ? object->state().Client() : cef_impl::Ref<cef_client_t>();
}

cef_impl::Ref<cef_download_item_t> DownloadJob::Item() const {
  DownloadFacts facts;
  facts.id = id_;
  facts.state = progress_.state();
  facts.interrupt_reason = interrupt_reason_;
  facts.start_time = start_time_;
  facts.end_time = end_time_;
  facts.suggested_file_name = Text(suggested_.c_str());
  WebKitURIRequest* request = webkit_download_get_request(download_.get());
  facts.original_url = Text(request != nullptr ? webkit_uri_request_get_uri(request) : nullptr);
  // Stands until a response names its own address. The response, that address and the headers can
  // each be missing, so each is checked separately.
  facts.url = facts.original_url;
  if (WebKitURIResponse* response = webkit_download_get_response(download_.get())) {
    if (const char* answered = webkit_uri_response_get_uri(response)) facts.url = Text(answered);
    facts.mime_type = Text(webkit_uri_response_get_mime_type(response));
    if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response)) {
      facts.content_disposition = Text(soup_message_headers_get_one(headers, "Content-Disposition"));
    }
  }
  return cef_impl::Ref<cef_download_item_t>::Adopt((new DownloadItem(std::move(facts)))->Leak());
}

// The download waits (TRUE) until the program's answer sets its destination or cancels it.
gboolean DownloadJob::DecideDestination(WebKitDownload*, char* suggested, gpointer data) {
  DownloadJob& job = JobOf(data);
  // Copied because the answer usually comes after this signal has returned, and Continue and
  // ShowDialog still need the name then.
  job.suggested_ = suggested != nullptr ? suggested : "";
  job.Ask();
  return TRUE;
}

void DownloadJob::Ask() {
  cef_impl::Ref<cef_client_t> client = Client();
  WebKitURIRequest* request = webkit_download_get_request(download_.get());
  if (!own_) {
    const std::u16string url = Text(request != nullptr ? webkit_uri_request_get_uri(request) : nullptr);
    const char* method = request != nullptr ? webkit_uri_request_get_http_method(request) : nullptr;
    const std::u16string method_text = Text(method != nullptr ? method : "GET");
    // Both texts sit in named locals so that they outlive the borrowed strings passed to the
    // handler.
    cef_string_t url_arg = Borrowed(url);
    cef_string_t method_arg = Borrowed(method_text);
    // The namespace is spelled out because the member function Ask hides the free function of that
    // name.
    if (cef_webkit::Ask(client.get(), &cef_client_t::get_download_handler,
                        &cef_download_handler_t::can_download, 1, Give<cef_browser_t>{browser_.get()},
                        &url_arg, &method_arg) == 0) {
      Cancel();
      return;
    }
  }
  cef_impl::Ref<cef_download_item_t> item = Item();
  auto* callback = new BeforeDownloadCallback(id_);
  // This reference keeps the callback alive through the call, so `callback` can still be settled
  // below even if the program has already released its own.
  auto held = cef_impl::Ref<cef_before_download_callback_t>::Adopt(callback->Leak());
  const std::u16string name = Text(suggested_.c_str());
  cef_string_t name_arg = Borrowed(name);
  // Set before the call, so that an end signalled while the handler runs is reported too. A
  // download refused by can_download never gets this far, and its end is not told.
  asked_ = true;
  const int answers = cef_webkit::Ask(
      client.get(), &cef_client_t::get_download_handler, &cef_download_handler_t::on_before_download,
      0, Give<cef_browser_t>{browser_.get()}, Give<cef_download_item_t>{item.get()}, &name_arg,
      Give<cef_before_download_callback_t>{held.get()});
  if (answers == 0) {
    // Settled before the cancel, so that the callback's release does not post a refusal as well.
    callback->Settle();
    Cancel();
  }
}

void DownloadJob::Continue(const std::string& path, bool show_dialog) {
  // Only the first answer counts. dialog_ is not reset once a dialog was made, so it bars further
  // answers even after the dialog was closed.
  if (decided_ || dialog_ || !progress_.state().in_progress) return;
  if (show_dialog) {
    ShowDialog(path);
    return;
  }
  std::string chosen;
  if (path.empty()) {
    chosen = DownloadPathFor(suggested_);
  } else {
    // A relative path is resolved against the current folder, because g_filename_to_uri accepts
    // only absolute ones. With /tmp current, "a/../b.txt" becomes "/tmp/b.txt".
    glib::UniquePtr<char> absolute(g_canonicalize_filename(path.c_str(), nullptr));
    chosen = absolute.get();
  }
  if (chosen.empty()) {
    Cancel();  // every numbered name is taken
    return;
  }
  // The program's own path may replace a file; one the layer chose never does.
  SetDestination(chosen, !path.empty());
}

void DownloadJob::Refuse() {
  // An open dialog will bring its own answer, so a refusal leaves it alone.
  if (!decided_ && !dialog_) Cancel();
}

void DownloadJob::Cancel() {
  // This only asks WebKit to stop. The state changes, and the client hears of it, when the failed
  // signal arrives.
  if (progress_.state().in_progress) webkit_download_cancel(download_.get());
}

void DownloadJob::SetDestination(const std::string& path, bool overwrite) {
  decided_ = true;
  progress_.SetFullPath(path);
  // Must come before the destination, since setting that lets the waiting download go on.
  webkit_download_set_allow_overwrite(download_.get(), overwrite);
  glib::UniquePtr<char> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  webkit_download_set_destination(download_.get(), uri != nullptr ? uri.get() : path.c_str());
}

void DownloadJob::ShowDialog(const std::string& path) {
  WebKitWebView* web_view = webkit_download_get_web_view(download_.get());
  // The view may be gone or may not sit in a window; the topmost widget is then no GtkWindow, and
  // the dialog opens without a parent.
  GtkWidget* top = web_view != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(web_view)) : nullptr;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      nullptr, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
      "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  dialog_ = glib::Ref<GtkWidget>::Share(dialog);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  const std::string start = path.empty() ? DownloadFolder() + "/" + SafeDownloadName(suggested_) : path;
  // The chooser takes folder and name separately because the file need not exist yet:
  // "/home/u/a.pdf" gives "/home/u" and "a.pdf".
  glib::UniquePtr<char> folder(g_path_get_dirname(start.c_str()));
  glib::UniquePtr<char> name(g_path_get_basename(start.c_str()));
  gtk_file_chooser_set_current_folder(chooser, folder.get());
  gtk_file_chooser_set_current_name(chooser, name.get());
  signals_.emplace_back(dialog, "response", G_CALLBACK(&DialogAnswered), this);
  // Returns at once instead of running a nested loop. The download keeps waiting until
  // DialogAnswered is called.
  gtk_widget_show(dialog);
}

void DownloadJob::DialogAnswered(GtkDialog* dialog, int response, gpointer data) {
  DownloadJob& job = JobOf(data);
  // Any response other than Save, closing the window included, leaves this null and so cancels the
  // download.
  glib::UniquePtr<char> chosen(response == GTK_RESPONSE_ACCEPT
                                   ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))
                                   : nullptr);
  // Only hidden, since the dialog is still emitting its response; the job's destructor destroys
  // it.
  gtk_widget_hide(GTK_WIDGET(dialog));
  if (chosen != nullptr) {
    job.SetDestination(chosen.get(), true);  // the dialog asked before replacing a file
  } else {
    job.Cancel();
  }
}

void DownloadJob::CreatedDestination(WebKitDownload*, char* destination, gpointer data) {
  DownloadJob& job = JobOf(data);
  // From here on the file at the path is this download's own, and Failed may remove it. Before
  // this, the path could name a file that was already there.
  job.created_ = true;
  job.progress_.SetFullPath(PathOf(destination));
  job.Measure();
  job.Tell();
}

void DownloadJob::ReceivedData(WebKitDownload*, guint64, gpointer data) {
  DownloadJob& job = JobOf(data);
  // The length of the new chunk is ignored: Measure reads WebKit's running totals, so there is no
  // sum of its own to drift.
  job.Measure();
  job.Tell();
}

void DownloadJob::Measure() {
  WebKitURIResponse* response = webkit_download_get_response(download_.get());
  // Without a response the expected length is 0, so 500 received bytes show a total of 0 and -1
  // percent.
  progress_.Update(webkit_download_get_received_data_length(download_.get()),
                   response != nullptr ? webkit_uri_response_get_content_length(response) : 0,
                   webkit_download_get_elapsed_time(download_.get()));
}

// A file the download began is incomplete: it goes.
void DownloadJob::Failed(WebKitDownload*, GError* error, gpointer data) {
  DownloadJob& job = JobOf(data);
  const bool cancelled = g_error_matches(error, WEBKIT_DOWNLOAD_ERROR,
                                         WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
  // WebKit emits finished after failed as well. This flag keeps Finished from setting the end time
  // again and telling the client a second time.
  job.failed_ = true;
  job.interrupt_reason_ = ReasonOf(error);
  job.end_time_ = g_get_real_time();
  job.progress_.Fail(cancelled);
  if (job.created_ && !job.progress_.state().full_path.empty()) {
    g_remove(job.progress_.state().full_path.c_str());
  }
  // Comes last because Item copies the state: the reason, the end time and the flags must already
  // be in place.
  if (job.asked_) job.Tell();
}

void DownloadJob::Finished(WebKitDownload*, gpointer data) {
  DownloadJob& job = JobOf(data);
  if (!job.failed_) {
    job.end_time_ = g_get_real_time();
    job.progress_.Finish();
    if (job.asked_) job.Tell();
  }
  const uint32_t id = job.id_;
  // Erasing the job here would destroy it and its connections inside its own signal handler. Until
  // the task runs, FindDownload still finds the job, but answers do nothing because it is no
  // longer in progress.
  gui::PostToGuiThread([id] { Jobs().erase(id); });
}

void DownloadJob::Tell() {
  // Each event gets a new item, so one the program kept from an earlier event does not change.
  cef_impl::Ref<cef_download_item_t> item = Item();
  auto callback = cef_impl::Ref<cef_download_item_callback_t>::Adopt(
      (new DownloadItemCallback(id_))->Leak());
  cef_webkit::Tell(Client().get(), &cef_client_t::get_download_handler,
                   &cef_download_handler_t::on_download_updated, Give<cef_browser_t>{browser_.get()},
                   Give<cef_download_item_t>{item.get()},
                   Give<cef_download_item_callback_t>{callback.get()});
}

DownloadJob* FindDownload(uint32_t id) {
  auto found = Jobs().find(id);
  return found != Jobs().end() ? found->second.get() : nullptr;
}

void StartDownload(BrowserView& view, const std::string& url) {
  auto download =
      glib::Ref<WebKitDownload>::Adopt(webkit_web_view_download_uri(view.web_view(), url.c_str()));
  // Listed before control returns to the main loop, where DownloadStarted looks for it. Otherwise
  // can_download would be asked about a download the program itself requested.
  if (download) OwnDownloads().push_back(std::move(download));
}

void ConnectDownloadEvents(BrowserView& view) {
  view.Connect("download-started", G_CALLBACK(&DownloadStarted),
               webkit_web_view_get_context(view.web_view()));
}

void FillDownloadMembers(cef_browser_host_t& table) {
  table.start_download = &DownloadEntries::start_download;
}

}  // namespace cef_webkit
