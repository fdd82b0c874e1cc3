// The settings records the program hands CEF, each with the holders of its texts:
// - CEF_SettingsClass: the process's settings for cef_initialize and the cache folder the
//   shut-down clean-up reads; set on the first thread before any window thread exists.
// - CEF_RequestContextSettingsClass: a browser's request-context settings.
// - CEF_BrowserSettingsClass: a browser's settings (all CEF's defaults), counted by the browser
//   object that owns it.
// A record shares its text buffers with the holders, so it is valid while its object lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "browser/core/base_ref_counted.h"
#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_settings.h"

class CEF_SettingsClass : public CEF_BaseClass {
 public:
  CEF_SettingsClass();

  // no_sandbox 1 and log severity 1.
  void Start();

  virtual void SetExternalMessagePump(std::int32_t value);
  virtual void SetMultiThreadedMessageLoop(std::uint8_t flag);
  // The program's folder, "/" and the file-name part of the argument.
  virtual void SetBrowserSubProcessPath(std::string_view fileName);
  // Texts lose their trailing spaces.
  virtual void SetRootCachePath(std::string_view path);
  virtual void SetCachePath(std::string_view path);
  // Both cache paths become the program's folder + "/cache_" + the process id, and the cache is
  // marked unique (the shut-down clean-up removes earlier runs' folders only then).
  virtual void SetUniqueCache();
  // The same under `root` (relative to the current folder unless it starts with "/").
  virtual void SetUniqueCache(std::string_view root);
  // Both cache paths become the folder; uniqueness unchanged.
  virtual void ReuseCache(std::string_view folder);
  virtual void SetUserAgent(std::string_view userAgent);
  virtual void SetLocale(std::string_view locale);
  virtual void SetLogFile(std::string_view file);
  // CEF's severities; 99 turns CEF's log off.
  virtual void SetLogSeverity(std::int32_t severity);
  virtual cef_settings_t* GetReference() { return &Settings; }
  virtual std::uint8_t GetCachePathIsUnique() { return CachePathIsUnique; }

  cef_settings_t Settings{};
  std::unique_ptr<CEF_StringClass> SubProcessPath, RootCachePath, CachePath, UserAgent, Locale,
      LogFile;
  std::uint8_t CachePathIsUnique = 0;

 private:
  void SetUnique(const std::string& path);
};

class CEF_RequestContextSettingsClass : public CEF_BaseClass {
 public:
  CEF_RequestContextSettingsClass();

  virtual void SetCachePath(std::string_view path);
  virtual void SetPersistSessionCookies(std::uint8_t flag);
  virtual cef_request_context_settings_t* GetReference() { return &RequestContextSettings; }

  cef_request_context_settings_t RequestContextSettings{};
  std::unique_ptr<CEF_StringClass> CachePath;
};

class CEF_BrowserSettingsClass : public CEF_BaseRefCountedClass {
 public:
  // Starts with the creator's reference.
  CEF_BrowserSettingsClass();
  // The record for CEF to copy; no reference is added (nothing would release it).
  cef_browser_settings_t* GetReference() { return &BrowserSettings; }

  cef_browser_settings_t BrowserSettings{};
};
