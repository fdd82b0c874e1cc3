// Every wrapped operation against its fake: the member it reaches, the arguments it passes, the
// answer it hands back, and what it does on an empty wrapper.
#include <gtest/gtest.h>

#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/http_response.h"
#include "browser/core/menu_model.h"
#include "browser/core/request.h"
#include "tests/support/wrapper_rows.h"

namespace {

using core_test::CheckRows;
using core_test::Row;
using core_test::Str;

// A row holds a name, the call, the table member it must reach, the arguments as the fake sees
// them written as text, the answer the fake gives, and the results expected from a held and from
// an empty wrapper. Rows for calls without an answer end after the arguments.
TEST(CefWrapperCalls, Browser) {
  // Answers such as 77 and 3 differ from the 0 expected of an empty wrapper, so the two cases
  // can't be confused. Get_Frame is given no answer and thus yields null both times; its row
  // proves the name that is passed on.
  CheckRows<CEF_BrowserClass>({
      {"is_valid", ROW_CALL(is_valid()), "is_valid", {}, 1LL, "1", "0"},
      {"Can_Go_Back", ROW_CALL(Can_Go_Back()), "can_go_back", {}, 1LL, "1", "0"},
      {"Go_Back", ROW_CALL(Go_Back()), "go_back", {}},
      {"Can_Go_Forward", ROW_CALL(Can_Go_Forward()), "can_go_forward", {}, 1LL, "1", "0"},
      {"Go_Forward", ROW_CALL(Go_Forward()), "go_forward", {}},
      {"is_loading", ROW_CALL(is_loading()), "is_loading", {}, 1LL, "1", "0"},
      {"Reload", ROW_CALL(Reload()), "reload", {}},
      {"ReloadIgnoreCache", ROW_CALL(ReloadIgnoreCache()), "reload_ignore_cache", {}},
      {"StopLoad", ROW_CALL(StopLoad()), "stop_load", {}},
      {"Get_Identifier", ROW_CALL(Get_Identifier()), "get_identifier", {}, 77LL, "77", "0"},
      {"Is_Popup", ROW_CALL(Is_Popup()), "is_popup", {}, 1LL, "1", "0"},
      {"has_document", ROW_CALL(has_document()), "has_document", {}, 1LL, "1", "0"},
      {"Get_Frame_Count", ROW_CALL(Get_Frame_Count()), "get_frame_count", {}, 3LL, "3", "0"},
      {"Get_Frame", ROW_CALL(Get_Frame(Str("side"))), "get_frame_by_name", {"'side'"}, {}, "null",
       "null"},
      {"Get_Frame_Names", ROW_CALL(Get_Frame_Names(nullptr)), "get_frame_names", {"null"}},
  });
}

// Covers calls with several arguments, where a swapped pair would go unnoticed without distinct
// values, and results of other types such as fractional zoom levels and window handles.
TEST(CefWrapperCalls, BrowserHost) {
  // This and the two constants after it are static, so their addresses stay the same for as long
  // as the rows use them. OpenDevTools is checked by address, which shows that the wrapper passes
  // the caller's own structures on and not copies.
  static const cef_window_info_t info{};
  static const cef_browser_settings_t settings{};
  static const cef_point_t at{3, 4};
  // The find rows differ in argument order. The leading numbers 99 and 7 never reach CEF. Find(7,
  // n, 1, 1, 0) means forward 1, find-next 1, match-case 0 and must arrive as 1, 0, 1, while
  // find(99, needle, 0, 1, 0) already has CEF's order and arrives as 0, 1, 0.
  CheckRows<CEF_BrowserHostClass>({
      {"Close_Browser", ROW_CALL(Close_Browser(1)), "close_browser", {"1"}},
      {"SetFocus", ROW_CALL(SetFocus(1)), "set_focus", {"1"}},
      {"can_zoom", ROW_CALL(can_zoom(2)), "can_zoom", {"2"}, 1LL, "1", "0"},
      {"Zoom", ROW_CALL(Zoom(0)), "zoom", {"0"}},
      {"get_default_zoom_level", ROW_CALL(get_default_zoom_level()), "get_default_zoom_level",
       {}, 0.5, "0.5", "0"},
      {"get_zoom_level", ROW_CALL(get_zoom_level()), "get_zoom_level", {}, -1.25, "-1.25", "0"},
      {"set_zoom_level", ROW_CALL(set_zoom_level(2.5)), "set_zoom_level", {"2.5"}},
      {"stop_finding", ROW_CALL(stop_finding(1)), "stop_finding", {"1"}},
      {"get_runtime_style", ROW_CALL(get_runtime_style()), "get_runtime_style", {}, 2LL, "2",
       "0"},
      {"Get_Window_Handle", ROW_CALL(Get_Window_Handle()), "get_window_handle", {}, 4096LL,
       "4096", "0"},
      {"CloseDevTools", ROW_CALL(CloseDevTools()), "close_dev_tools", {}},
      {"PrintPage", ROW_CALL(PrintPage()), "print", {}},
      // The address keeps its trailing spaces.
      {"start_download", ROW_CALL(start_download("http://h/f  ")), "start_download",
       {"'http://h/f  '"}},
      {"find", ROW_CALL(find(Corvex("needle "), 1, 0, 1)), "find", {"'needle '", "1", "0", "1"}},
      {"find", ROW_CALL(find(99, Corvex("needle"), 0, 1, 0)), "find", {"'needle'", "0", "1", "0"}},
      // Find takes find-next before match-case and passes them in CEF's order.
      {"find", ROW_CALL(Find(7, Corvex("n"), 1, 1, 0)), "find", {"'n'", "1", "0", "1"}},
      {"OpenDevTools", ROW_CALL(OpenDevTools(&info, nullptr, &settings, &at)), "show_dev_tools",
       {core_test::Address(&info), "null", core_test::Address(&settings),
        core_test::Address(&at)}},
      {"was_resized", ROW_CALL(was_resized()), "was_resized", {}},
      {"set_audio_muted", ROW_CALL(set_audio_muted(1)), "set_audio_muted", {"1"}},
      {"is_fullscreen", ROW_CALL(is_fullscreen()), "is_fullscreen", {}, 1LL, "1", "0"},
      {"drag_source_ended_at", ROW_CALL(drag_source_ended_at(5, 6, 16u)), "drag_source_ended_at",
       {"5", "6", "16"}},
      {"get_opener_window_handle", ROW_CALL(get_opener_window_handle()),
       "get_opener_window_handle", {}, 12LL, "12", "0"},
      {"get_browser", ROW_CALL(get_browser()), "get_browser", {}, {}, "null", "null"},
  });
}

// Frame calls mix plain commands, texts going in and texts coming back. A returned text is shown
// in quotes, which sets it apart from the null that an empty wrapper gives.
TEST(CefWrapperCalls, Frame) {
  // The identifier is a text, and its sample 4294967297 is one more than 32 bits can count up to
  // from zero plus one, so cutting it down to a 32-bit number would show. Null messages and
  // requests are passed on as null, not stopped by the wrapper.
  CheckRows<CEF_FrameClass>({
      {"Send_Process_Message", ROW_CALL(Send_Process_Message(PID_RENDERER, nullptr)),
       "send_process_message", {"1", "null"}},
      {"Get_Url", ROW_CALL(Get_Url()), "get_url", {}, std::u16string(u"http://a/"),
       "'http://a/'", "null"},
      {"Execute_Java_Script", ROW_CALL(Execute_Java_Script(Str("go()"), Str("about:x"), 3)),
       "execute_java_script", {"'go()'", "'about:x'", "3"}},
      {"Load_Url", ROW_CALL(Load_Url(Str("http://b/"))), "load_url", {"'http://b/'"}},
      {"Load_Request", ROW_CALL(Load_Request(nullptr)), "load_request", {"null"}},
      {"Select_All", ROW_CALL(Select_All()), "select_all", {}},
      {"Del", ROW_CALL(Del()), "del", {}},
      {"PasteAndMatchStyle", ROW_CALL(Paste_And_Match_Style()), "paste_and_match_style", {}},
      {"Paste", ROW_CALL(Paste()), "paste", {}},
      {"Copy", ROW_CALL(Copy()), "copy", {}},
      {"Cut", ROW_CALL(Cut()), "cut", {}},
      {"Redo", ROW_CALL(Redo()), "redo", {}},
      {"Undo", ROW_CALL(Undo()), "undo", {}},
      {"is_main", ROW_CALL(is_main()), "is_main", {}, 1LL, "1", "0"},
      {"get_identifier", ROW_CALL(get_identifier()), "get_identifier", {},
       std::u16string(u"4294967297"), "'4294967297'", "null"},
  });
}

// The menu model and the response share one test, but each list runs against its own wrapper type
// and fake table.
TEST(CefWrapperCalls, MenuModelAndResponse) {
  // ClearModel hands back what clear answers, so an empty wrapper's 0 can be told from a
  // successful clear.
  CheckRows<CEF_MenuModelClass>({
      {"ClearModel", ROW_CALL(ClearModel()), "clear", {}, 1LL, "1", "0"},
  });
  // Status and MIME type can each be set under two spellings, and both must reach the same member.
  // The values differ, 404 and 500 for the status, so each row proves its own call.
  CheckRows<CEF_ResponseClass>({
      {"set_mimeType", ROW_CALL(set_mimeType(Corvex("text/html"))), "set_mime_type",
       {"'text/html'"}},
      {"set_status", ROW_CALL(set_status(404)), "set_status", {"404"}},
      {"set_status", ROW_CALL(Set_Status(500)), "set_status", {"500"}},
      {"set_mimeType", ROW_CALL(Set_MimeType(Corvex("a/b"))), "set_mime_type", {"'a/b'"}},
      {"get_status", ROW_CALL(get_status()), "get_status", {}, 200LL, "200", "0"},
      {"get_mime_type", ROW_CALL(get_mime_type()), "get_mime_type", {},
       std::u16string(u"image/png"), "'image/png'", "null"},
  });
}

// Covers a request, its body and a single body element, in the order in which one contains the
// next.
TEST(CefWrapperCalls, RequestAndBody) {
  // Trimming matters here because a method of "POST  " would go out as a different method. It
  // isn't a general rule of the wrappers: start_download and find pass their texts with the blanks
  // intact.
  CheckRows<CEF_RequestClass>({
      {"Set_Flags", ROW_CALL(Set_Flags(UR_FLAG_SKIP_CACHE)), "set_flags", {"1"}},
      // Trailing spaces go from the method and the address.
      {"Set_Method", ROW_CALL(Set_Method("POST  ")), "set_method", {"'POST'"}},
      {"Set_Url", ROW_CALL(Set_Url("http://c/ ")), "set_url", {"'http://c/'"}},
      {"get_flags", ROW_CALL(get_flags()), "get_flags", {}, 8LL, "8", "0"},
      {"get_resource_type", ROW_CALL(get_resource_type()), "get_resource_type", {}, 13LL, "13",
       "0"},
  });
  // The element added is an empty wrapper, so null is what arrives. The call still goes through to
  // the fake and its answer of 1 is returned. The temporary lives until the call expression ends.
  CheckRows<CEF_PostDataClass>({
      {"has_excluded_elements", ROW_CALL(get_element_count()), "get_element_count", {}, 2LL, "2",
       "0"},
      {"add_element", ROW_CALL(add_element(*std::make_unique<CEF_PostDataElementClass>())),
       "add_element", {"null"}, 1LL, "1", "0"},
  });
  // Both getters answer 0 on an empty wrapper, so a caller can't tell a missing element from one
  // with no bytes by the count alone.
  CheckRows<CEF_PostDataElementClass>({
      {"get_bytes_count", ROW_CALL(get_bytes_count()), "get_bytes_count", {}, 5LL, "5", "0"},
      {"get_type", ROW_CALL(get_type()), "get_type", {}, 1LL, "1", "0"},
  });
}

// These callbacks resume something CEF has paused, so what counts is that the right member is
// reached with unchanged arguments. None of the calls returns an answer.
TEST(CefWrapperCalls, ContinueCallbacks) {
  // Continue and cancel take no arguments; the rows make sure that the two don't end up at the
  // same member.
  CheckRows<CEF_CallbackClass>({
      {"cont", ROW_CALL(Continue()), "cont", {}},
      {"cancel", ROW_CALL(cancel()), "cancel", {}},
  });
  // Both forms, plain texts and Corvex objects, must pass the user name first and the password
  // second. A blank may be part of a password, so trimming "secret " could make a correct login
  // fail.
  CheckRows<CEF_AuthCallbackClass>({
      // User names and passwords keep their trailing spaces.
      {"cont", ROW_CALL(cont("user  ", "secret ")), "cont", {"'user  '", "'secret '"}},
      {"cont", ROW_CALL(cont(Corvex("u"), Corvex("p"))), "cont", {"'u'", "'p'"}},
  });
  // The path comes first and the number after it is CEF's choice whether to show a save dialog;
  // here 1 asks for it.
  CheckRows<CEF_BeforeDownloadCallbackClass>({
      {"cont", ROW_CALL(cont(Str("/tmp/f.saf"), 1)), "cont", {"'/tmp/f.saf'", "1"}},
  });
}

}  // namespace
