/*
 * Checks the structures that CEF receives when it starts and when it opens a browser: window
 * placement, global settings and request context settings. The window tests create real windows
 * and compare the coordinates, style and parent that Init derives from them. The settings tests
 * call the setters and read the texts back out of the raw structures, where trimming and path
 * building show. Paths depend on the program folder, the current directory and the process id, so
 * the expected values are put together at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/core/cef_string.h"
#include "browser/core/program_folder.h"
#include "browser/core/settings.h"
#include "browser/core/window_info.h"
#include "platform/win32/thread_id.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"

namespace {

// Reads a raw CEF string through a borrowed view, so the settings or window object under test
// keeps ownership of its text.
std::string Text(const cef_string_t& s) {
  CEF_StringClass view;
  view.SetValue(&s, Borrowed);
  return view.GetValue();
}

// Creates a visible window, as a child if a parent is given. Its visibility matters: the test
// later expects Init to have hidden the region.
HWND Window(HWND parent, int x, int y, int width, int height) {
  static const WNDCLASSA kind{0, &DefWindowProcA, "OrvaltCefWindowInfoTest"};
  // A static initializer runs once, so the class is registered on the first call only and later
  // calls reuse it.
  static const WORD registered = RegisterClassA(&kind);
  (void)registered;
  DWORD style = WS_VISIBLE | (parent != nullptr ? WS_CHILD : 0);
  return CreateWindowExA(0, kind.lpszClassName, "", style, x, y, width, height, parent, nullptr,
                         nullptr, nullptr);
}

// The region was mapped into the top window's coordinates while the browser's parent was the
// client-area child inside it, so the browser landed off by the child's own offset.
TEST(CefWindowClass, ChildOverARegionLiesWhereTheRegionIsInTheGivenParent) {
  // The region lies at 16,20 in client, and client at 4,30 in top. Measured from client the result
  // is 16,20; measured from top it would be 20,50.
  HWND top = Window(nullptr, 80, 150, 600, 400);
  HWND client = Window(top, 4, 30, 590, 360);
  HWND region = Window(client, 16, 20, 300, 100);
  CEF_WindowClass window;
  window.Init(region, client);
  const cef_window_info_t& info = *window.GetReference();
  EXPECT_EQ(info.x, 16);
  EXPECT_EQ(info.y, 20);
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 100);
  EXPECT_EQ(info.style, 0x56010000u);
  EXPECT_EQ(info.parent_window, reinterpret_cast<cef_window_handle_t>(client));
  EXPECT_EQ(info.runtime_style, CEF_RUNTIME_STYLE_EMBEDDED);
  EXPECT_FALSE(IsWindowVisible(region));
  EXPECT_EQ(info.window_name.str, nullptr);  // the child form leaves the title alone

  // In the top window directly: the Part's own example.
  HWND inTop = Window(top, 20, 50, 300, 100);
  window.Init(inTop, top);
  EXPECT_EQ(window.Window_T.x, 20);
  EXPECT_EQ(window.Window_T.y, 50);

  // A region that is gone: the default size, the place as it was.
  DestroyWindow(inTop);
  // The same object is filled again, so x still holds the 20 of the previous call, while the size
  // can no longer be measured and falls back.
  window.Init(inTop, top);
  EXPECT_EQ(window.Window_T.width, static_cast<int>(0x80000000u));
  EXPECT_EQ(window.Window_T.x, 20);
  // Destroying the top window also destroys client and region, its remaining descendants.
  DestroyWindow(top);
}

TEST(CefWindowClass, OwnWindowHasTheTitleAndTheDefaultPlace) {
  CEF_WindowClass window;
  window.Init();
  const cef_window_info_t& info = window.Window_T;
  EXPECT_EQ(Text(info.window_name), "Quorvane Glintra");
  // The structure points into WindowName's buffer, so WindowName must stay alive and unchanged for
  // as long as the structure is in use.
  EXPECT_EQ(info.window_name.str, window.WindowName->GetReference()->str);  // shared, not copied
  for (int value : {info.x, info.y, info.width, info.height}) {
    EXPECT_EQ(value, static_cast<int>(0x80000000u));
  }
  EXPECT_EQ(info.style, 0x16CF0000u);
  EXPECT_EQ(info.parent_window, 0u);
  EXPECT_EQ(info.runtime_style, CEF_RUNTIME_STYLE_EMBEDDED);
}

TEST(CefSettingsClass, DefaultsTextsAndTheUniqueCache) {
  CEF_SettingsClass settings;
  // Refers to the structure inside settings, so every setter called below shows up in s without
  // fetching it again.
  cef_settings_t& s = *settings.GetReference();
  EXPECT_EQ(s.size, sizeof(cef_settings_t));
  EXPECT_EQ(s.no_sandbox, 1);
  EXPECT_EQ(s.log_severity, 1);

  settings.SetCachePath("/tmp/cache  ");
  EXPECT_EQ(Text(s.cache_path), "/tmp/cache");
  // The process id in the folder name keeps programs running side by side out of each other's
  // cache.
  std::string unique = ProgramFolder() + "/cache_" + std::to_string(GetCurrentProcessId());
  settings.SetUniqueCache();
  EXPECT_EQ(Text(s.cache_path), unique);
  // Cache and root cache get the same path, here and in ReuseCache below.
  EXPECT_EQ(Text(s.root_cache_path), unique);
  EXPECT_EQ(settings.GetCachePathIsUnique(), 1);
  settings.ReuseCache("/var/keep ");
  EXPECT_EQ(Text(s.cache_path), "/var/keep");
  EXPECT_EQ(Text(s.root_cache_path), "/var/keep");
  EXPECT_EQ(settings.GetCachePathIsUnique(), 1);  // reuse leaves the flag alone

  // Only the file name of the given path is used; the folder is replaced by the program's own.
  settings.SetBrowserSubProcessPath("/elsewhere/GlintraProcess.so");
  EXPECT_EQ(Text(s.browser_subprocess_path), ProgramFolder() + "/GlintraProcess.so");

  settings.SetLogSeverity(99);
  settings.SetMultiThreadedMessageLoop(1);
  settings.SetExternalMessagePump(0);
  settings.SetUserAgent("Glintra/3");
  settings.SetLocale("de");
  settings.SetLogFile("/tmp/cef.log");
  EXPECT_EQ(s.log_severity, LOGSEVERITY_DISABLE);
  EXPECT_EQ(s.multi_threaded_message_loop, 1);
  EXPECT_EQ(Text(s.user_agent), "Glintra/3");
  EXPECT_EQ(Text(s.locale), "de");
  EXPECT_EQ(Text(s.log_file), "/tmp/cef.log");
}

TEST(CefSettingsClass, UniqueCacheUnderARoot) {
  std::string pid = std::to_string(GetCurrentProcessId());
  std::string here = std::filesystem::current_path().string();
  // The rows cover trailing blanks, a root that already ends in a slash, a bare relative name and
  // one starting with a dot. In the last only the dot is replaced by the current directory's path
  // and a slash, which is why two slashes follow it.
  const struct {
    const char* root;
    std::string expected;
  } rows[] = {
      {"/data/cache  ", "/data/cache/cache_" + pid},
      {"/data/cache/", "/data/cache/cache_" + pid},
      {"MyCache", here + "/MyCache/cache_" + pid},
      {"./Cache", here + "//Cache/cache_" + pid},
  };
  for (const auto& row : rows) {
    // Fresh for each row, so a path or flag set by the row before can't make a check pass.
    CEF_SettingsClass settings;
    settings.SetUniqueCache(row.root);
    EXPECT_EQ(Text(settings.Settings.cache_path), row.expected) << row.root;
    EXPECT_EQ(Text(settings.Settings.root_cache_path), row.expected) << row.root;
    EXPECT_EQ(settings.CachePathIsUnique, 1);
  }
}

// These settings have their own structure with its own size word, but their cache path loses
// trailing blanks just as the global one does.
TEST(CefSettingsClass, RequestContextSettings) {
  CEF_RequestContextSettingsClass settings;
  EXPECT_EQ(settings.GetReference()->size, sizeof(cef_request_context_settings_t));
  settings.SetCachePath("/tmp/ctx ");
  settings.SetPersistSessionCookies(1);
  EXPECT_EQ(Text(settings.RequestContextSettings.cache_path), "/tmp/ctx");
  EXPECT_EQ(settings.RequestContextSettings.persist_session_cookies, 1);
}

}  // namespace
