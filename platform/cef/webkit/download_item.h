// The objects a download hands to the download handler: the item, a snapshot of the download
// when it was handed over (so it reads the same on any thread), and the two callbacks, which
// answer the download on the GUI thread by its identifier: the before-download callback (where
// the file goes; released without an answer, it cancels the download) and the item callback
// (cancel; pause and resume do nothing, WebKit cannot pause a download).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_download_item.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/download_progress.h"

namespace cef_webkit {

class DownloadJob;

struct DownloadFacts {
  uint32_t id = 0;
  DownloadState state;
  cef_download_interrupt_reason_t interrupt_reason = CEF_DOWNLOAD_INTERRUPT_REASON_NONE;
  int64_t start_time = 0;  // microseconds since 1970; 0 for none
  int64_t end_time = 0;
  std::u16string url;  // the address answered, after redirects
  std::u16string original_url;
  std::u16string suggested_file_name;
  std::u16string content_disposition;
  std::u16string mime_type;
};

class DownloadItem : public cef_impl::CountedObject<cef_download_item_t, DownloadItem> {
 public:
  explicit DownloadItem(DownloadFacts facts);
  const DownloadFacts& facts() const { return facts_; }

 private:
  const DownloadFacts facts_;
};

// Runs `work` with the job of download `id` on the GUI thread, when it is still there.
using DownloadWork = std::function<void(DownloadJob&)>;
void WithDownload(uint32_t id, DownloadWork work);

class BeforeDownloadCallback
    : public cef_impl::CountedObject<cef_before_download_callback_t, BeforeDownloadCallback> {
 public:
  explicit BeforeDownloadCallback(uint32_t id);
  ~BeforeDownloadCallback() override;
  // The download was settled otherwise: the callback does nothing any more.
  void Settle() { answered_ = true; }

 private:
  static void CEF_CALLBACK Cont(cef_before_download_callback_t* t, const cef_string_t* path,
                                int show_dialog);
  const uint32_t id_;
  std::atomic<bool> answered_{false};
};

class DownloadItemCallback
    : public cef_impl::CountedObject<cef_download_item_callback_t, DownloadItemCallback> {
 public:
  explicit DownloadItemCallback(uint32_t id);

 private:
  static void CEF_CALLBACK Cancel(cef_download_item_callback_t* t);
  const uint32_t id_;
};

}  // namespace cef_webkit
