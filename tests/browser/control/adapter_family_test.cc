// What every adapter shares: its table (size word, which members are served), registration
// (duplicates, removal), the owner lookup, the arguments made for handlers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"
#include "tests/support/wrapper_rows.h"

namespace {

using control_test::Adapters;
using control_test::CallLog;
using control_test::FakeCef;
using control_test::Recorder;
using core_test::Str;

// Expanded once for each entry of a member list. It relies on `table` and `nulls` being in scope,
// which NULL_MEMBERS sees to, and uses the entry's name alone: `table.name` picks the field and
// `#name` gives the text stored in the set.
#define NULL_MEMBER_NAME(Tag, Result, name, ...) \
  if (table.name == nullptr) nulls.insert(#name);

// The members a table leaves null.
#define NULL_MEMBERS(adapter, MEMBERS)          \
  [&] {                                         \
    auto& table = *adapter.GetReference(0);     \
    std::set<std::string> nulls;                \
    MEMBERS(NULL_MEMBER_NAME, ignored)          \
    return nulls;                               \
  }()

// A template because GetReference gives a different table type for each adapter, all with the size
// word in `base`. The argument 0 leaves the reference count as it was; GetReference(1) would add a
// reference that somebody has to release.
template <typename Adapter>
std::size_t SizeWord(Adapter& adapter) {
  return adapter.GetReference(0)->base.size;
}

TEST(AdapterTables, SizeWordCountsTheOwnerAndOnlyTheUnservedMembersAreNull) {
  CallLog log;
  Adapters x(log);
  using Nulls = std::set<std::string>;
  EXPECT_EQ(NULL_MEMBERS(x.display, CEF_DISPLAY_HANDLER_MEMBERS), Nulls{});
  EXPECT_EQ(NULL_MEMBERS(x.load, CEF_LOAD_HANDLER_MEMBERS), Nulls{});
  EXPECT_EQ(NULL_MEMBERS(x.focus, CEF_FOCUS_HANDLER_MEMBERS), Nulls{});
  EXPECT_EQ(NULL_MEMBERS(x.keyboard, CEF_KEYBOARD_HANDLER_MEMBERS), Nulls{});
  EXPECT_EQ(NULL_MEMBERS(x.find, CEF_FIND_HANDLER_MEMBERS), Nulls{});
  EXPECT_EQ(NULL_MEMBERS(x.download, CEF_DOWNLOAD_HANDLER_MEMBERS), Nulls{});
  // The set is in parentheses because the commas between its texts would otherwise split it into
  // several macro arguments. Sets of one text need none.
  EXPECT_EQ(NULL_MEMBERS(x.contextMenu, CEF_CONTEXT_MENU_HANDLER_MEMBERS),
            (Nulls{"run_quick_menu", "on_quick_menu_command", "on_quick_menu_dismissed"}));
  EXPECT_EQ(NULL_MEMBERS(x.lifeSpan, CEF_LIFE_SPAN_HANDLER_MEMBERS),
            Nulls{"on_before_dev_tools_popup"});
  EXPECT_EQ(NULL_MEMBERS(x.request, CEF_REQUEST_HANDLER_MEMBERS),
            (Nulls{"on_render_process_unresponsive", "on_render_process_responsive",
                   "on_document_available_in_main_frame"}));
  EXPECT_EQ(NULL_MEMBERS(x.resourceRequest, CEF_RESOURCE_REQUEST_HANDLER_MEMBERS),
            Nulls{"get_resource_response_filter"});
  // Handler kinds the library does not serve; CEF treats a null getter as no handler.
  EXPECT_EQ(NULL_MEMBERS(x.client, CEF_CLIENT_MEMBERS),
            (Nulls{"get_audio_handler", "get_command_handler", "get_dialog_handler",
                   "get_drag_handler", "get_frame_handler", "get_permission_handler",
                   "get_jsdialog_handler", "get_print_handler", "get_render_handler"}));

  // One pointer is added because the adapter's owner pointer follows the table in memory. The size
  // word is how a callback tells that the pointer is there, so a table that reported just CEF's
  // own size would reach no handler.
  EXPECT_EQ(SizeWord(x.display), sizeof(cef_display_handler_t) + sizeof(void*));
  EXPECT_EQ(SizeWord(x.lifeSpan), sizeof(cef_life_span_handler_t) + sizeof(void*));
  EXPECT_EQ(SizeWord(x.client), sizeof(cef_client_t) + sizeof(void*));
  EXPECT_EQ(x.request.ObjectName.substr(0, 7), "CEF_RH ");
  EXPECT_EQ(x.display.RefCount, 1);  // the creator's
}

// The handler list keeps duplicates: an event reaches the handler once for each time it was added,
// but RemoveHandler drops every entry for it. Code that adds a handler twice can't undo just one
// of the two.
TEST(AdapterHandlers, AHandlerTwiceIsCalledTwiceAndOneRemovalTakesBoth) {
  CallLog log;
  FakeCef cef;
  Recorder handler("H", log);
  CEF_LoadHandlerClass load;
  load.AddHandler(&handler);
  load.AddHandler(&handler);
  auto* table = load.GetReference(0);
  table->on_loading_state_change(table, cef.Browser(1), 1, 0, 0);
  EXPECT_EQ(log.Take(),
            (std::vector<std::string>{"H on_loading_state_change", "H on_loading_state_change"}));
  load.RemoveHandler(&handler);
  // No handler is left, but the browser reference passed with this call still has to be released,
  // which the last check covers.
  table->on_loading_state_change(table, cef.Browser(1), 0, 0, 0);
  EXPECT_TRUE(log.Take().empty());
  cef.ExpectEachReleasedOnce();
}

TEST(AdapterHandlers, ATableOfAnotherSizeReachesNothing) {
  CallLog log;
  FakeCef cef;
  Adapters x(log);
  // The assignment copies CEF's fields only, so the function pointers are still the adapter's
  // while no owner pointer follows `copy`. Leaving the size word as copied would promise a pointer
  // there and send the callbacks to read past the end of `copy`.
  cef_display_handler_t copy = *x.display.GetReference(0);
  copy.base.size = sizeof(cef_display_handler_t);  // without the owner pointer
  cef_browser_t* browser = cef.Browser(1);
  EXPECT_EQ(copy.on_console_message(&copy, browser, LOGSEVERITY_INFO, Str("m"), Str("s"), 1), 0);
  // Counting goes through the same owner lookup: the release answers 0 and leaves the adapter's
  // own count at 1.
  EXPECT_EQ(copy.base.release(&copy.base), 0);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(x.display.RefCount, 1);
  EXPECT_EQ(cef.Held(), std::vector<int>{1});  // the call was not ours: nothing taken
}

// Looks at the arguments the handlers get.
struct Inspector : Recorder {
  using Recorder::Recorder;
  std::int32_t on_pre_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                cef_event_handle_t, int* is_keyboard_shortcut) override {
    event.windows_key_code = 0;  // the handler's copy only
    *is_keyboard_shortcut = 1;   // CEF's own flag
    seen.push_back(browser.IsInitialized() ? "browser" : "no browser");
    return Note("on_pre_key_event");
  }
  std::int32_t can_download(CEF_BrowserClass&, Corvex& url, Corvex& method) override {
    seen.push_back(url.GetValue() + " " + method.GetValue());
    return Note("can_download");
  }
  void on_resource_load_complete(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                 CEF_RequestClass& request, CEF_ResponseClass&,
                                 cef_urlrequest_status_t, std::int64_t length) override {
    seen.push_back(std::string(browser.IsInitialized() ? "browser" : "no browser") +
                   (frame.IsInitialized() ? " frame" : " no frame") +
                   (request.IsInitialized() ? " request " : " no request ") +
                   std::to_string(length));
  }
  // The callback is used up before the method returns, so the adapter may release it right after
  // the call. on_certificate_error answers later and needs a reference of its own.
  std::int32_t on_before_resource_load(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                                       CEF_CallbackClass& callback) override {
    callback.Continue();  // answered during the call
    return RV_CONTINUE_ASYNC;
  }
  std::int32_t on_certificate_error(CEF_BrowserClass&, cef_errorcode_t, const cef_string_t*,
                                    cef_sslinfo_t*, CEF_CallbackClass& callback) override {
    callback.Add_Ref();  // kept to answer later
    kept = static_cast<cef_callback_t*>(callback.ObjectAddress);
    return 1;
  }
  std::vector<std::string> seen;
  cef_callback_t* kept = nullptr;
};

TEST(AdapterArguments, HandlersGetWrappersCopiesAndTextsAsTheirParametersSay) {
  CallLog log;
  FakeCef cef;
  Inspector handler("H", log);
  CEF_KeyboardHandlerClass keyboard;
  CEF_DownloadHandlerClass download;
  CEF_ResourceRequestHandlerClass resources;
  CEF_RequestHandlerClass requests;
  // One handler serves four adapters, so `seen` gathers their arguments in the order of the calls
  // below and one comparison checks them together.
  keyboard.AddHandler(&handler);
  download.AddHandler(&handler);
  resources.AddHandler(&handler);
  requests.AddHandler(&handler);

  cef_key_event_t event{};
  event.windows_key_code = 0x7B;
  int shortcut = 0;
  auto* keys = keyboard.GetReference(0);
  keys->on_pre_key_event(keys, cef.Browser(1), &event, nullptr, &shortcut);
  EXPECT_EQ(event.windows_key_code, 0x7B);
  EXPECT_EQ(shortcut, 1);

  // Texts reach download handlers in the runtime's code page (UTF-8 here).
  static const std::u16string url = u"http://h/caf\u00e9.zip";
  cef_string_t urlRecord = cef_test::S(url);
  auto* downloads = download.GetReference(0);
  // The é goes in as the single UTF-16 unit 00E9 and must come out as the two bytes C3 A9.
  EXPECT_EQ(downloads->can_download(downloads, cef.Browser(1), &urlRecord, Str("GET")), 0);

  auto* resource = resources.GetReference(0);
  // Null for browser and frame doesn't stop the call: the handler gets wrappers that are not
  // initialized. The length is above 2^32, so passing it through 32 bits would show up as
  // 705032704.
  resource->on_resource_load_complete(resource, nullptr, nullptr, cef.Make<cef_request_t>(),
                                      cef.Make<cef_response_t>(), UR_SUCCESS, 5000000000);

  cef_callback_t* callback = cef.Make<cef_callback_t>();
  EXPECT_EQ(resource->on_before_resource_load(resource, cef.Browser(1), cef.Make<cef_frame_t>(),
                                              cef.Make<cef_request_t>(), callback),
            RV_CONTINUE_ASYNC);
  // at(0) throws when nothing was recorded, so a Continue that never reached CEF's callback fails
  // the test here.
  EXPECT_EQ(core_test::FakeTable<cef_callback_t>::Of(callback)->Log().at(0).member, "cont");

  EXPECT_EQ(handler.seen, (std::vector<std::string>{
                              "browser", "http://h/caf\xc3\xa9.zip GET",
                              "no browser no frame request 5000000000"}));
  cef.ExpectEachReleasedOnce();

  // A handler that keeps a callback holds its own reference after the call.
  FakeCef later;
  auto* request = requests.GetReference(0);
  cef_callback_t* certificate = later.Make<cef_callback_t>();
  EXPECT_EQ(request->on_certificate_error(request, later.Browser(1), -200, Str("https://h/"),
                                          nullptr, certificate),
            1);
  EXPECT_EQ(handler.kept, certificate);
  // One count for each object in the order made: the callback came first and keeps the handler's
  // reference, the browser came with the call and was given back.
  EXPECT_EQ(later.Held(), (std::vector<int>{1, 0}));  // the callback, the browser
  cef_test::Release(certificate);
}

TEST(AdapterArguments, ADownloadWhoseItemCannotBeWrappedReachesNoHandler) {
  CallLog log;
  FakeCef cef;
  Recorder handler("H", log);
  CEF_DownloadHandlerClass download;
  download.AddHandler(&handler);
  auto* table = download.GetReference(0);
  // The size word is 8 bytes short of the structure, so the wrapper refuses the item.
  cef_download_item_t* item = cef.Make<cef_download_item_t>(sizeof(cef_download_item_t) - 8);
  // The answer is 1 although no handler ran, and the unused browser and callback are released like
  // the item.
  EXPECT_EQ(table->on_before_download(table, cef.Browser(1), item, Str("f.zip"),
                                      cef.Make<cef_before_download_callback_t>()),
            1);
  table->on_download_updated(table, cef.Browser(1), nullptr,
                             cef.Make<cef_download_item_callback_t>());
  EXPECT_TRUE(log.Take().empty());
  cef.ExpectEachReleasedOnce();  // the refused item's reference too
}

}  // namespace
