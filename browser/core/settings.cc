/*
 * Fills the C records CEF reads for the process, for a request context and for a browser. The text
 * setters go through ShareText, which works on a holder owned by the object and the record's
 * matching field. Both SetUniqueCache overloads build a per-process folder path and end in
 * SetUnique, which sets the flag and both cache paths together. Settings have to be made before
 * the record is handed to CEF.
 */
#include "browser/core/settings.h"

#include <filesystem>
#include <system_error>

#include "browser/core/clipped.h"
#include "browser/core/program_folder.h"
#include "platform/win32/thread_id.h"

namespace {

// Processes running at the same time have different ids and so get different folders; process 4321
// uses "cache_4321".
std::string CacheFolderName() { return "cache_" + std::to_string(GetCurrentProcessId()); }

std::string CurrentFolder() {
  std::error_code error;
  // The error_code overload reports failure instead of throwing, and a failure becomes an empty
  // string.
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

}  // namespace

CEF_SettingsClass::CEF_SettingsClass()
    : SubProcessPath(std::make_unique<CEF_StringClass>()),
      RootCachePath(std::make_unique<CEF_StringClass>()),
      CachePath(std::make_unique<CEF_StringClass>()),
      UserAgent(std::make_unique<CEF_StringClass>()),
      Locale(std::make_unique<CEF_StringClass>()),
      LogFile(std::make_unique<CEF_StringClass>()) {
  // CEF expects each record to state its own size, so this is set before the record can be used.
  Settings.size = sizeof(cef_settings_t);
  Start();
}

void CEF_SettingsClass::Start() {
  Settings.log_severity = LOGSEVERITY_VERBOSE;
  Settings.no_sandbox = 1;
}

void CEF_SettingsClass::SetExternalMessagePump(std::int32_t value) {
  Settings.external_message_pump = value;
}

void CEF_SettingsClass::SetMultiThreadedMessageLoop(std::uint8_t flag) {
  Settings.multi_threaded_message_loop = flag;
}

void CEF_SettingsClass::SetBrowserSubProcessPath(std::string_view fileName) {
  Corvex name;
  // Trailing spaces go first, then any folder in the argument, so the helper is looked for beside
  // the program.
  std::string path = ProgramFolder() + "/" + name.FileNameOnly(Clipped(fileName));
  ShareText(*SubProcessPath, path, Settings.browser_subprocess_path);
}

void CEF_SettingsClass::SetRootCachePath(std::string_view path) {
  ShareText(*RootCachePath, path, Settings.root_cache_path);
}

void CEF_SettingsClass::SetCachePath(std::string_view path) {
  ShareText(*CachePath, path, Settings.cache_path);
}

// CEF requires the cache path to equal the root cache path or lie below it, so both get the same
// folder.
void CEF_SettingsClass::SetUnique(const std::string& path) {
  CachePathIsUnique = 1;
  SetRootCachePath(path);
  SetCachePath(path);
}

void CEF_SettingsClass::SetUniqueCache() {
  std::string path = ProgramFolder() + "/" + CacheFolderName();
  if (Logging()) Log("cache: " + path);
  SetUnique(path);
}

// With the current folder "/work" and process 4321, "data" becomes "/work/data/cache_4321", while
// "/tmp/" becomes "/tmp/cache_4321".
void CEF_SettingsClass::SetUniqueCache(std::string_view root) {
  std::string path(Clipped(root));
  if (path.empty() || path.front() != '/') {
    std::string_view relative = path;
    if (!relative.empty() && relative.front() == '.') relative.remove_prefix(1);
    path = CurrentFolder() + "/" + std::string(relative);
  }
  // The path is never empty here, because the branch above has put in at least a "/", so back() is
  // valid.
  if (path.back() != '/') path += '/';
  SetUnique(path + CacheFolderName());
}

void CEF_SettingsClass::ReuseCache(std::string_view folder) {
  SetRootCachePath(Clipped(folder));
  SetCachePath(Clipped(folder));
}

void CEF_SettingsClass::SetUserAgent(std::string_view userAgent) {
  ShareText(*UserAgent, userAgent, Settings.user_agent);
}

void CEF_SettingsClass::SetLocale(std::string_view locale) {
  ShareText(*Locale, locale, Settings.locale);
}

void CEF_SettingsClass::SetLogFile(std::string_view file) {
  ShareText(*LogFile, file, Settings.log_file);
}

// The number is cast without a range check, so callers must pass one of CEF's severities.
void CEF_SettingsClass::SetLogSeverity(std::int32_t severity) {
  Settings.log_severity = static_cast<cef_log_severity_t>(severity);
}

CEF_RequestContextSettingsClass::CEF_RequestContextSettingsClass()
    : CachePath(std::make_unique<CEF_StringClass>()) {
  RequestContextSettings.size = sizeof(cef_request_context_settings_t);
}

void CEF_RequestContextSettingsClass::SetCachePath(std::string_view path) {
  ShareText(*CachePath, path, RequestContextSettings.cache_path);
}

void CEF_RequestContextSettingsClass::SetPersistSessionCookies(std::uint8_t flag) {
  RequestContextSettings.persist_session_cookies = flag;
}

CEF_BrowserSettingsClass::CEF_BrowserSettingsClass() {
  BrowserSettings.size = sizeof(cef_browser_settings_t);
  Init(std::string_view("CEF_BrowserSettingsClass"));
  add_ref();
}
