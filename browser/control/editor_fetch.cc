// The editor control's text coming back: the fetch, the reply that is its answer, storing the
// text in the bound source and what follows (a save, EditorSavedEvent, a close); the page's
// first load; and the signs that the editor's text may have changed. Window thread.
#include <string>

#include "browser/control/editor_class.h"
#include "platform/runtime/window_events.h"

namespace {

int Resolved(int codePage) {
  Corvex system;
  return codePage == 0 || codePage == -1 ? system.GetCodePageFromCharset() : codePage;
}

// The text converted to the encoding and code page (0 ANSI in it, 1 UTF-8, 2 UTF-16).
void ConvertTo(Corvex& text, int encoding, int codePage) {
  const bool sameAnsi = encoding == Corvex::kAnsi && text.Encoding == Corvex::kAnsi &&
                        Resolved(codePage) == Resolved(text.CodePage);
  if (sameAnsi || (encoding != Corvex::kAnsi && encoding == text.Encoding)) return;
  if (encoding == Corvex::kAnsi) {
    text.ToUnicode(Corvex::kUtf8, text.CodePage);
    text.ToAnsi(Corvex::kUtf8, Resolved(codePage));
  } else {
    text.ToUnicode(encoding, text.CodePage);
  }
  text.CodePage = codePage;
}

}  // namespace

void CEF_EditorClass::OnSaved() {}

void CEF_EditorClass::SetThen(std::int32_t bits) { _Then |= bits; }

std::int32_t CEF_EditorClass::UpdateFromHtml() {
  const std::int32_t id = CallScript("editorSaveText();", {}, Corvex::kAnsi, -1);
  if (id == 0) return 1;
  Dirty = 1;
  State = id;
  _ChangedWhileFetching = 0;
  return 0;
}

// A cut name would save over another file.
std::int32_t CEF_EditorClass::SaveFile(std::string_view fileName, std::int32_t then) {
  fileName = Corvex::Clipped(fileName);
  if (fileName.size() > kFileNameLength) {
    ErrorTrap(kRefusedArgument, "CEF_EditorClass.SaveFile",
              "a file name longer than " + std::to_string(kFileNameLength) + " characters");
    return 1;
  }
  _FileName = fileName;
  _Then = then | kThenSaveFile;
  return UpdateFromHtml();
}

bool CEF_EditorClass::_SaveToDisk(Corvex& text, std::string_view fileName) {
  const bool written = text.SaveFile(fileName, 0) != 0;
  if (!written) ErrorTrap(kSaveFailed, "CEF_EditorClass._SaveToDisk", fileName);
  OnSaved();
  return written;
}

// A failed save posts nothing: the window must not close as if the text were saved.
void CEF_EditorClass::UpdateSource(const Corvex& text) {
  State = 0;
  Corvex stored;
  stored.SetValue(text);
  ConvertTo(stored, _SourceEncoding, _SourceCodePage);
  CEF_Class::UpdateSource(stored);
  Dirty = _ChangedWhileFetching;
  _ChangedWhileFetching = 0;
  const std::int32_t then = _Then;
  _Then = 0;
  if ((then & kThenSaveFile) != 0 && !_SaveToDisk(stored, _FileName)) return;
  runtime::Window* window = GetWindow();
  if (window == nullptr) return;
  if ((then & kThenSavedEvent) != 0) {
    window->Post(EditorSavedEvent);
  } else if ((then & kThenClose) != 0) {
    window->Post(runtime::kEventCloseWindow);
  }
}

void CEF_EditorClass::StoreFetched(Corvex& text) {
  text.XmlDecode();
  Trace("CEF_EditorClass.OnScriptResponse " + text.GetValue());
  UpdateSource(text);
}

// Only the reply to the pending fetch, with a text: the page's ready notice and the replies to
// other scripts carry ids of their own counters, which may equal the fetch's.
void CEF_EditorClass::OnScriptResponse(std::int32_t id, CEF_ScriptResponseClass& reply) {
  CEF_Class::OnScriptResponse(id, reply);
  if (State <= 0 || id != State || reply.GetCommand() != "CallScript") return;
  Corvex text;
  if (!reply.GetStringValue(text)) return;
  StoreFetched(text);
  State = -1;
}

void CEF_EditorClass::Done(CEF_EA_VisitEventArgsClass& args) {
  if (PendingVisitId != 0 && args.GetCallbackId() == PendingVisitId) {
    PendingVisitId = 0;
    Corvex text;
    args.GetBuffer(text);
    StoreFetched(text);
  }
  CEF_Class::Done(args);
}

std::int32_t CEF_EditorClass::TakeEvent() {
  runtime::Window* window = GetWindow();
  if (window != nullptr && window->Event() == runtime::kEventCompleted && Dirty != 0) {
    UpdateFromHtml();
  }
  return CEF_Class::TakeEvent();
}

std::int32_t CEF_EditorClass::Resize() {
  if (CEF_Class::Resize() != 0) return 1;
  _SetHeight();
  return 0;
}

// Later loads of the page change nothing here.
void CEF_EditorClass::OnLoaded() {
  if (EditorLoaded != 0) return;
  EditorLoaded = 1;
  _SetHeight();
  if (runtime::Window* window = GetWindow()) window->Post(ShowSourceEvent, Control);
  CEF_Class::OnLoaded();
}

std::int32_t CEF_EditorClass::OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) {
  TextMayHaveChanged();
  return CEF_Class::OnPreKeyEvent(args);
}

void CEF_EditorClass::OnGotFocus(CEF_EA_GotFocusEventArgsClass& args) {
  TextMayHaveChanged();
  CEF_Class::OnGotFocus(args);
}

void CEF_EditorClass::TextMayHaveChanged() {
  Dirty = 1;
  if (State > 0) _ChangedWhileFetching = 1;
}
