// CEF_DownloadItemClass: one download as CEF reports it (state, progress, identity, names), held
// for the time of a download callback. CEF_DownloadItemCallbackClass: the callback through which
// that download is cancelled. Any thread may call them; each call holds the wrapper's lock.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_download_item.h"
#include "text/corvex.h"

// A text of the item into `target`, ANSI in the runtime's code page: 1, or 0 with `target`
// unchanged when CEF gives none.
#define CEF_DOWNLOAD_ITEM_TEXT(member) \
  std::uint8_t member(Corvex& target) { return Text(Label<#member>(), &TableType::member, target); }

class CEF_DownloadItemClass
    : public CEF_WrappedTableClass<cef_download_item_t, "CEF_DownloadItemClass"> {
 public:
  std::uint8_t Init(void* address) override;

  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(is_in_progress, is_in_progress)
  CEF_WRAPPED_CALL(is_complete, is_complete)
  CEF_WRAPPED_CALL(is_canceled, is_canceled)
  CEF_WRAPPED_CALL(get_percent_complete, get_percent_complete)
  CEF_WRAPPED_CALL(get_id, get_id)
  CEF_DOWNLOAD_ITEM_TEXT(get_full_path)
  CEF_DOWNLOAD_ITEM_TEXT(get_url)
  CEF_DOWNLOAD_ITEM_TEXT(get_original_url)
  CEF_DOWNLOAD_ITEM_TEXT(get_suggested_file_name)
  CEF_DOWNLOAD_ITEM_TEXT(get_content_disposition)
  CEF_DOWNLOAD_ITEM_TEXT(get_mime_type)

 private:
  std::uint8_t Text(std::string_view method,
                    cef_string_userfree_t (CEF_CALLBACK* TableType::*member)(TableType*),
                    Corvex& target);
};

class CEF_DownloadItemCallbackClass
    : public CEF_WrappedTableClass<cef_download_item_callback_t,
                                   "CEF_DownloadItemCallbackClass"> {
 public:
  std::uint8_t Init(void* address) override;
  CEF_WRAPPED_CALL(cancel, cancel)
};
