// The browser's editing commands in a frame of the control's page: by the frame's identifier,
// or by its name (empty: the focused frame). 1 when the command went to a frame. Window thread.
#include "browser/control/frame_browser.h"

namespace {

// One editing command as data: the Edit overloads pick the label that fits how the frame was
// given, and Run calls `run` once a frame is found. A new command needs one constant and its two
// public forms.
struct EditCommand {
  std::string_view byIdentifier;  // the error label of each form
  std::string_view byName;
  // A plain function pointer, so the lambdas below must capture nothing; that also lets the
  // commands be constexpr.
  void (*run)(CEF_FrameClass& frame);
};

constexpr EditCommand kCut{"CEF_Class.Cut", "CEF_Class.Cut", [](CEF_FrameClass& f) { f.Cut(); }};
constexpr EditCommand kCopy{"CEF_Class.Copy", "CEF_Class.Copy",
                            [](CEF_FrameClass& f) { f.Copy(); }};
constexpr EditCommand kPaste{"CEF_Class.Paste", "CEF_Class.Paste",
                             [](CEF_FrameClass& f) { f.Paste(); }};
constexpr EditCommand kPasteAndMatchStyle{"CEF_Class.PasteAndMatchStyle",
                                          "CEF_Class.PasteAndMatchStyle",
                                          [](CEF_FrameClass& f) { f.Paste_And_Match_Style(); }};
constexpr EditCommand kUndo{"CEF_Class.Undo", "CEF_Class.Undo",
                            [](CEF_FrameClass& f) { f.Undo(); }};
constexpr EditCommand kRedo{"CEF_Class.Redo", "CEF_Class.Redo",
                            [](CEF_FrameClass& f) { f.Redo(); }};
constexpr EditCommand kSelectAll{"CEF_Class.SelectAll", "CEF_Class.Selectall",
                                 [](CEF_FrameClass& f) { f.Select_All(); }};
constexpr EditCommand kDel{"CEF_Class.Del", "CEF_Class.Del", [](CEF_FrameClass& f) { f.Del(); }};

// Owns the frame wrapper for the length of the call and releases it on return. A null frame gives
// 0 and runs nothing. Since `run` returns nothing, 1 says only that the command was issued, not
// that the page changed.
std::int32_t Run(const EditCommand& command, std::unique_ptr<CEF_FrameClass> frame) {
  if (frame == nullptr) return 0;
  command.run(*frame);
  return 1;
}

// FrameBrowser is called here only as a check, under the command's own label; the control then
// finds the frame itself. With no browser the lookup is never reached.
std::int32_t Edit(CEF_Class& control, const EditCommand& command, INT64 frame) {
  if (FrameBrowser(control, command.byIdentifier) == nullptr) return 0;
  return Run(command, control.GetFrame(frame));
}

std::int32_t Edit(CEF_Class& control, const EditCommand& command, std::string_view frameName) {
  if (FrameBrowser(control, command.byName) == nullptr) return 0;
  // The name is clipped only for this test, so a name of blanks alone, such as "  ", also means
  // the focused frame. Any other name goes to GetFrame as it was given.
  const bool focused = Corvex::Clipped(frameName).empty();
  return Run(command, focused ? control.GetFocusedFrame() : control.GetFrame(frameName));
}

}  // namespace

// The argument's type picks the lookup: Cut("") reaches the focused frame, while Cut(0) looks for
// a frame with identifier 0 and has no such fallback. The pairs below work alike.
std::int32_t CEF_Class::Cut(INT64 frame) { return Edit(*this, kCut, frame); }
std::int32_t CEF_Class::Cut(std::string_view frameName) { return Edit(*this, kCut, frameName); }
std::int32_t CEF_Class::Copy(INT64 frame) { return Edit(*this, kCopy, frame); }
std::int32_t CEF_Class::Copy(std::string_view frameName) { return Edit(*this, kCopy, frameName); }
std::int32_t CEF_Class::Paste(INT64 frame) { return Edit(*this, kPaste, frame); }
std::int32_t CEF_Class::Paste(std::string_view frameName) { return Edit(*this, kPaste, frameName); }
std::int32_t CEF_Class::PasteAndMatchStyle(INT64 frame) {
  return Edit(*this, kPasteAndMatchStyle, frame);
}
std::int32_t CEF_Class::PasteAndMatchStyle(std::string_view frameName) {
  return Edit(*this, kPasteAndMatchStyle, frameName);
}
std::int32_t CEF_Class::Undo(INT64 frame) { return Edit(*this, kUndo, frame); }
std::int32_t CEF_Class::Undo(std::string_view frameName) { return Edit(*this, kUndo, frameName); }
std::int32_t CEF_Class::Redo(INT64 frame) { return Edit(*this, kRedo, frame); }
std::int32_t CEF_Class::Redo(std::string_view frameName) { return Edit(*this, kRedo, frameName); }
std::int32_t CEF_Class::SelectAll(INT64 frame) { return Edit(*this, kSelectAll, frame); }
std::int32_t CEF_Class::SelectAll(std::string_view frameName) {
  return Edit(*this, kSelectAll, frameName);
}
std::int32_t CEF_Class::Del(INT64 frame) { return Edit(*this, kDel, frame); }
std::int32_t CEF_Class::Del(std::string_view frameName) { return Edit(*this, kDel, frameName); }
