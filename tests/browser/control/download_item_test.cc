// The download item and item callback wrappers: each operation reaches its member, and traps −1
// under its own name on an empty wrapper.
#include <gtest/gtest.h>

#include <string>

#include "browser/control/download_item.h"
#include "tests/support/fake_cef.h"
#include "tests/support/wrapper_rows.h"

namespace {

using core_test::CheckRows;

// A text operation shown as its answer and the target afterwards (which starts as "kept").
#define TEXT_CALL(operation)                                     \
  [](auto& w) {                                                  \
    Corvex target("kept");                                       \
    std::string answer = std::to_string(w.operation(target));    \
    return answer + " " + target.GetValue();                     \
  }

TEST(DownloadItem, OperationsReachTheirMembers) {
  CheckRows<CEF_DownloadItemClass>({
      {"is_valid", ROW_CALL(is_valid()), "is_valid", {}, 1LL, "1", "0"},
      {"is_in_progress", ROW_CALL(is_in_progress()), "is_in_progress", {}, 1LL, "1", "0"},
      {"is_complete", ROW_CALL(is_complete()), "is_complete", {}, 1LL, "1", "0"},
      {"is_canceled", ROW_CALL(is_canceled()), "is_canceled", {}, 1LL, "1", "0"},
      {"get_percent_complete", ROW_CALL(get_percent_complete()), "get_percent_complete", {}, 42LL,
       "42", "0"},
      {"get_id", ROW_CALL(get_id()), "get_id", {}, 9LL, "9", "0"},
      {"get_url", TEXT_CALL(get_url), "get_url", {}, std::u16string(u"http://h/f.zip"),
       "1 http://h/f.zip", "0 kept"},
      // No text from CEF: the target stays as it was.
      {"get_url", TEXT_CALL(get_url), "get_url", {}, {}, "0 kept", "0 kept"},
      // Converted to the runtime's code page (UTF-8 here).
      {"get_suggested_file_name", TEXT_CALL(get_suggested_file_name), "get_suggested_file_name",
       {}, std::u16string(u"caf\u00e9.zip"), "1 caf\xc3\xa9.zip", "0 kept"},
      {"get_full_path", TEXT_CALL(get_full_path), "get_full_path", {},
       std::u16string(u"/tmp/f.zip"), "1 /tmp/f.zip", "0 kept"},
      {"get_original_url", TEXT_CALL(get_original_url), "get_original_url", {},
       std::u16string(u"http://o/"), "1 http://o/", "0 kept"},
      {"get_content_disposition", TEXT_CALL(get_content_disposition), "get_content_disposition",
       {}, std::u16string(u"attachment"), "1 attachment", "0 kept"},
      {"get_mime_type", TEXT_CALL(get_mime_type), "get_mime_type", {},
       std::u16string(u"application/zip"), "1 application/zip", "0 kept"},
  });
  CheckRows<CEF_DownloadItemCallbackClass>({
      {"cancel", ROW_CALL(cancel()), "cancel", {}},
  });
}

TEST(DownloadItem, OnlyAStructureOfItsOwnSizeIsWrapped) {
  control_test::FakeCef cef;
  CEF_DownloadItemClass item;
  CEF_DownloadItemCallbackClass callback;
  EXPECT_EQ(item.Init(cef.Make<cef_download_item_t>(sizeof(cef_download_item_t) + 8)), 0);
  EXPECT_EQ(callback.Init(cef.Make<cef_download_item_callback_t>(8)), 0);
  EXPECT_EQ(cef.Held(), (std::vector<int>{1, 1}));  // refused: still the caller's
  item.Kill();
  callback.Kill();
  callback.cancel();  // after Kill: traps, reaches nothing
  EXPECT_EQ(callback.Error(),
            "CEF:ERROR: [CEF_DownloadItemCallbackClass.cancel] -1: CEF Object Not Initialized. []");
}

}  // namespace
