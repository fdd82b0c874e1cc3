/*
 * Fills the C function tables through which a program reads a download and answers it. A getter
 * goes from the C pointer back to its DownloadItem and reads the facts copied in at construction,
 * without asking WebKit. Answers travel the other way: a callback object keeps the download's
 * identifier, not a pointer to the job, and posts its work to the GUI thread, where the job is
 * looked up. A callback may therefore outlive its download, and its work is then dropped.
 */
#include "platform/cef/webkit/download_item.h"

#include <utility>

#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"
#include "platform/cef/webkit/downloads.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

using Item = cef_download_item_t;

// When Ours gives null, one shared set of empty facts stands in, so the getters need no check of
// their own. in_progress is turned off in it because a DownloadState starts as in progress, and
// is_in_progress would otherwise answer 1.
const DownloadFacts& FactsOf(Item* t) {
  static const DownloadFacts none = [] {
    DownloadFacts facts;
    facts.state.in_progress = false;
    return facts;
  }();
  DownloadItem* self = DownloadItem::Ours(t);
  return self != nullptr ? self->facts() : none;
}
const DownloadState& StateOf(Item* t) { return FactsOf(t).state; }

cef_string_userfree_t Text(Item* t, std::u16string DownloadFacts::*member) {
  return cef_impl::NewUserFree(FactsOf(t).*member);
}

cef_basetime_t Time(int64_t microseconds) { return cef_basetime_t{microseconds}; }

struct ItemEntries {
  static int CEF_CALLBACK is_valid(Item* t) { return DownloadItem::Ours(t) != nullptr ? 1 : 0; }
  static int CEF_CALLBACK is_in_progress(Item* t) { return StateOf(t).in_progress ? 1 : 0; }
  static int CEF_CALLBACK is_complete(Item* t) { return StateOf(t).complete ? 1 : 0; }
  static int CEF_CALLBACK is_canceled(Item* t) { return StateOf(t).cancelled ? 1 : 0; }
  static int CEF_CALLBACK is_interrupted(Item* t) { return StateOf(t).interrupted ? 1 : 0; }
  static cef_download_interrupt_reason_t CEF_CALLBACK get_interrupt_reason(Item* t) {
    return FactsOf(t).interrupt_reason;
  }
  static int64_t CEF_CALLBACK get_current_speed(Item* t) { return StateOf(t).speed; }
  static int CEF_CALLBACK get_percent_complete(Item* t) { return StateOf(t).percent; }
  static int64_t CEF_CALLBACK get_total_bytes(Item* t) { return StateOf(t).total; }
  static int64_t CEF_CALLBACK get_received_bytes(Item* t) { return StateOf(t).received; }
  static cef_basetime_t CEF_CALLBACK get_start_time(Item* t) { return Time(FactsOf(t).start_time); }
  static cef_basetime_t CEF_CALLBACK get_end_time(Item* t) { return Time(FactsOf(t).end_time); }
  static cef_string_userfree_t CEF_CALLBACK get_full_path(Item* t) {
    // The path is held as a narrow string, unlike the other texts, so it cannot go through Text
    // and is converted at each call.
    return cef_impl::NewUserFree(Utf16(StateOf(t).full_path.c_str()));
  }
  static uint32_t CEF_CALLBACK get_id(Item* t) { return FactsOf(t).id; }
  static cef_string_userfree_t CEF_CALLBACK get_url(Item* t) { return Text(t, &DownloadFacts::url); }
  static cef_string_userfree_t CEF_CALLBACK get_original_url(Item* t) {
    return Text(t, &DownloadFacts::original_url);
  }
  static cef_string_userfree_t CEF_CALLBACK get_suggested_file_name(Item* t) {
    return Text(t, &DownloadFacts::suggested_file_name);
  }
  static cef_string_userfree_t CEF_CALLBACK get_content_disposition(Item* t) {
    return Text(t, &DownloadFacts::content_disposition);
  }
  static cef_string_userfree_t CEF_CALLBACK get_mime_type(Item* t) {
    return Text(t, &DownloadFacts::mime_type);
  }
};

}  // namespace

DownloadItem::DownloadItem(DownloadFacts facts) : facts_(std::move(facts)) {
  CEF_FILL_TABLE(*table(), ItemEntries, _cef_download_item_t, CEF_DOWNLOAD_ITEM_MEMBERS);
}

void WithDownload(uint32_t id, DownloadWork work) {
  gui::PostToGuiThread([id, work = std::move(work)] {
    if (DownloadJob* job = FindDownload(id)) work(*job);
  });
}

BeforeDownloadCallback::BeforeDownloadCallback(uint32_t id) : id_(id) { table()->cont = &Cont; }

BeforeDownloadCallback::~BeforeDownloadCallback() {
  // exchange returns the earlier value, so only the first of Cont and this destructor acts,
  // whichever threads they run on. After Settle the value is already true and the release refuses
  // nothing.
  if (!answered_.exchange(true)) WithDownload(id_, [](DownloadJob& job) { job.Refuse(); });
}

void CEF_CALLBACK BeforeDownloadCallback::Cont(cef_before_download_callback_t* t,
                                               const cef_string_t* path, int show_dialog) {
  BeforeDownloadCallback* self = Ours(t);
  if (self == nullptr || self->answered_.exchange(true)) return;
  // The path is converted into a string the task owns, because the caller's string need not last
  // until the GUI thread runs it.
  WithDownload(self->id_, [path = Utf8(path), show_dialog](DownloadJob& job) {
    job.Continue(path, show_dialog != 0);
  });
}

DownloadItemCallback::DownloadItemCallback(uint32_t id) : id_(id) {
  table()->cancel = &Cancel;
  // Empty functions instead of null entries, so a program that calls them unconditionally does not
  // jump through a null pointer.
  table()->pause = [](cef_download_item_callback_t*) {};
  table()->resume = [](cef_download_item_callback_t*) {};
}

void CEF_CALLBACK DownloadItemCallback::Cancel(cef_download_item_callback_t* t) {
  if (DownloadItemCallback* self = Ours(t)) {
    // No answered flag is needed here: a repeated cancel reaches DownloadJob::Cancel, which
    // ignores it once the download has ended.
    WithDownload(self->id_, [](DownloadJob& job) { job.Cancel(); });
  }
}

}  // namespace cef_webkit
