// CEF_EditorClass: a browser control whose page is a text editor, one of the editor pages beside
// the program (the HTML editors, the code editor). It drives the page through the functions
// every editor page defines (editorInit, editorLoadText, editorSaveText, …): it shows the bound
// source in the editor, sets the editor's theme, mode, options and height, inserts and replaces
// text, and fetches the edited text back into the bound source, then saves it to a file or
// tells the window (EditorSavedEvent) as asked.
//
// Texts go to the page functions as JavaScript string literals of their own characters; the
// editor's text travels as Base64 of percent-encoded UTF-8, and comes back with the five XML
// entities, which are decoded once. `Dirty` is 1 whenever the bound source may differ from the
// editor's text: from construction, and again after anything that may change the editor's text
// (a text the control sends, a key or the focus reaching the page).
//
// Window thread, like the control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/control/cef_class.h"

// What happens once the next fetched text has been stored (bits of SetThen and SaveFile).
enum EditorThenFlags : std::int32_t {
  kThenSaveFile = 1,   // write it to the file of SaveFile
  kThenClose = 2,      // post the window's close event (not with kThenSavedEvent)
  kThenSavedEvent = 4  // post EditorSavedEvent
};

class CEF_EditorClass : public CEF_Class {
 public:
  // A file that could not be written.
  static constexpr std::int32_t kSaveFailed = -121;
  // The longest file name SaveFile takes.
  static constexpr std::size_t kFileNameLength = 255;

  CEF_EditorClass();

  // Called after every save to disk, written or not.
  virtual void OnSaved();
  // Fetches the editor's text, then writes it to the file and does what `then` adds. A name of
  // more than 255 characters is refused (kRefusedArgument) and nothing is fetched. 0 when the
  // fetch went, 1 otherwise.
  virtual std::int32_t SaveFile(std::string_view fileName, std::int32_t then);
  // Writes the text over the file; false (reported, kSaveFailed) when it could not. OnSaved
  // follows in both cases.
  virtual bool _SaveToDisk(Corvex& text, std::string_view fileName);
  // Tells the page the region's height in pixels less 10, once the page and its script engine
  // are there: 0 when told, 1 otherwise.
  virtual std::int32_t _SetHeight();
  // Asks the page for the editor's text, which arrives later as a script reply: 0 asked, 1 not
  // (no browser, no script engine yet).
  virtual std::int32_t UpdateFromHtml();
  // The texts are read in the encoding and code page; InsertHtml drops the trailing blanks.
  virtual void InsertHtml(std::string_view html, int encoding, int codePage);
  virtual void InsertText(std::string_view text, int encoding, int codePage);
  // Replaces the first occurrence, or every one (`all`), ignoring case with `noCase`.
  virtual void ReplaceText(std::string_view search, std::string_view replace, std::int32_t noCase,
                           std::int32_t all, int encoding, int codePage);
  // The page calls below answer Script's answer: 0 when the page got it, 1 otherwise.
  virtual std::int32_t PrintContent();
  // Once, after the page's first load: the theme (the HTML editor's skin) and the language (the
  // code editor's mode). 0 when nothing was sent.
  virtual std::int32_t InitEditor(std::string_view theme, std::string_view language);
  // A value that is a number goes as the number; "^true", "^false" and "^" with a number go as
  // that value; any other "^" value is refused (kRefusedArgument, 1); the rest goes as a text.
  virtual std::int32_t SetOption(std::string_view option, std::string_view value);
  virtual std::int32_t SetTheme(std::string_view theme);
  virtual std::int32_t SetMode(std::string_view mode);
  virtual std::int32_t SetLanguage(std::string_view language);
  // Adds EditorThenFlags for the next fetched text.
  virtual void SetThen(std::int32_t bits);

  // The completed event fetches the text first when it may have changed.
  std::int32_t TakeEvent() override;
  // The control's resize, then the page's height; 1 while the browser is not there.
  std::int32_t Resize() override;
  // Stores the text in the bound source (in the binding's encoding and code page), then does what
  // SetThen asked.
  void UpdateSource(const Corvex& text) override;
  using CEF_Class::UpdateSource;
  // Shows the bound source in the editor (an empty text when nothing is bound).
  std::int32_t UpdateHtml() override;
  // The reply to the pending fetch, and only that, is the editor's text. A failed fetch stays
  // pending (Dirty stays 1): the next completed event fetches again.
  void OnScriptResponse(std::int32_t id, CEF_ScriptResponseClass& reply) override;
  // The page's first load: its height, then the bound source (ShowSourceEvent).
  void OnLoaded() override;
  // A page source asked for the editor (PendingVisitId) is taken as the editor's text.
  void Done(CEF_EA_VisitEventArgsClass& args) override;
  // Keys and the focus reaching the page may change the editor's text.
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override;
  void OnGotFocus(CEF_EA_GotFocusEventArgsClass& args) override;

  std::uint8_t Dirty = 1;
  std::uint8_t EditorLoaded = 0;
  std::uint8_t EditorInitialized = 0;
  std::int32_t _Then = 0;
  std::string _FileName;  // 255 characters at most
  // The callback id of a page source (GetHtmlSource, GetTextSource) whose text the application
  // wants taken as the editor's; 0 for none. The pending fetch's id is in State.
  std::int32_t PendingVisitId = 0;

 private:
  // Something may have changed the editor's text.
  void TextMayHaveChanged();
  // Calls the page function with the arguments, already written as JavaScript.
  std::int32_t CallPage(std::string_view function, std::string_view arguments, bool statement);
  // A fetched text, its entities decoded, stored.
  void StoreFetched(Corvex& text);

  // A change came while the fetch was on its way: its text may be old already.
  std::uint8_t _ChangedWhileFetching = 0;
};
