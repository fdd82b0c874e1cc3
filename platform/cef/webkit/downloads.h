// Downloads of a browser's pages as the download handler hears of them: WebKit's download (from
// a link, a response it cannot show, or the host's start_download) asks can_download (not for
// start_download), then on_before_download with the suggested name, and waits for the answer;
// each step of its progress, its end and a cancel are told through on_download_updated. With no
// path the file goes to the user's download folder under the suggested name made bare, safe and
// unique (download_names.h); a file a failed or cancelled download began is removed. GUI thread
// only.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_client.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/download_item.h"
#include "platform/cef/webkit/download_progress.h"
#include "platform/glib/ref.h"
#include "platform/glib/signal_connection.h"

namespace cef_webkit {

class BrowserView;

class DownloadJob {
 public:
  // Takes on a download WebKit started for `view`; `own`: asked for by start_download.
  static void Begin(BrowserView& view, WebKitDownload* download, bool own);
  ~DownloadJob();
  DownloadJob(const DownloadJob&) = delete;
  DownloadJob& operator=(const DownloadJob&) = delete;

  // The before-download answer: the file's path (empty: the layer chooses), or a save dialog
  // that starts at it.
  void Continue(const std::string& path, bool show_dialog);
  // The program gave no answer.
  void Refuse();
  void Cancel();

 private:
  DownloadJob(uint32_t id, BrowserView& view, WebKitDownload* download, bool own);

  static gboolean DecideDestination(WebKitDownload*, char* suggested, gpointer job);
  static void CreatedDestination(WebKitDownload*, char* destination, gpointer job);
  static void ReceivedData(WebKitDownload*, guint64, gpointer job);
  static void Failed(WebKitDownload*, GError* error, gpointer job);
  static void Finished(WebKitDownload*, gpointer job);
  static void DialogAnswered(GtkDialog* dialog, int response, gpointer job);

  void Ask();
  // WebKit's counts so far.
  void Measure();
  void ShowDialog(const std::string& path);
  void SetDestination(const std::string& path, bool overwrite);
  void Tell();
  cef_impl::Ref<cef_download_item_t> Item() const;
  cef_impl::Ref<cef_client_t> Client() const;

  const uint32_t id_;
  const bool own_;
  cef_impl::Ref<cef_browser_t> browser_;
  glib::Ref<WebKitDownload> download_;
  std::vector<glib::SignalConnection> signals_;
  glib::Ref<GtkWidget> dialog_;
  DownloadProgress progress_;
  std::string suggested_;
  int64_t start_time_ = 0;
  int64_t end_time_ = 0;
  cef_download_interrupt_reason_t interrupt_reason_ = CEF_DOWNLOAD_INTERRUPT_REASON_NONE;
  bool asked_ = false;    // on_before_download was called
  bool decided_ = false;  // the destination is set
  bool created_ = false;  // WebKit made the file
  bool failed_ = false;
};

// The job of a download still under way; nullptr once it ended.
DownloadJob* FindDownload(uint32_t id);
// Downloads `url` for the view's page (start_download).
void StartDownload(BrowserView& view, const std::string& url);

}  // namespace cef_webkit
