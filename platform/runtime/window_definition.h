// A window declared in one table: its caption, designed place and size in dialog units, font and
// frame, and its controls in order. Controls are numbered from 1 in table order; the toolbar and
// everything in it from -1 downwards. A control's children (the tabs of a sheet, the controls on
// a tab or in the toolbar) follow it in the numbering. Rectangles are in the client area's units;
// inside the toolbar they are in the toolbar's.
//
//   WindowDefinition def{
//       .caption = "Web Browser", .at = {0, 0, 400, 250}, .resizable = true,
//       .controls = {
//           Button("?CLOSE", "Close").At(350, 230, 45, 14),
//           Entry("?CEFURL").Use(url).Picture("s255").At(30, 4, 300, 10).Alert(kKeyEnter),
//           Region("?CEFCONTROL").At(4, 18, 392, 200),
//       }};
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/bound_variable.h"
#include "platform/runtime/dialog_units.h"
#include "platform/runtime/fonts.h"
#include "platform/runtime/queue.h"

namespace runtime {

enum class ControlKind {
  Button,   // with a caption, or an icon and no caption
  Entry,    // one line of text
  Prompt,   // a label; several lines
  Text,     // shows a variable or a fixed text
  TextBox,  // several lines of text; CR LF in the variable, LF on screen
  List,     // rows of a queue
  Sheet,    // tabs; its children are Tab controls
  Tab,
  Region,  // an area of its own (a browser goes over it)
  Progress,
  Check,  // bound to a LONG or a BYTE: 1 ticked, 0 not
  Line,
  Toolbar,
};

struct ListColumn {
  std::string heading{};
  int width = 0;  // dialog units
  int field = 1;  // field number in the queue's record
};

struct ControlDefinition {
  ControlKind kind = ControlKind::Prompt;
  std::string name{};
  std::string caption{};  // exactly as given: blanks and "&" mnemonics kept
  Variable variable{};
  QueueBase* queue = nullptr;
  std::vector<ListColumn> columns{};
  DesignRect at{};
  bool hidden = false;
  bool read_only = false;
  bool masked = false;
  bool std_close = false;       // pressing it closes the window
  bool default_button = false;  // Enter presses it
  int max_length = 0;           // bytes of the bound text; 0: the variable's capacity
  std::string picture{};
  std::string tip{};
  std::string icon{};
  int hot_key = 0;
  std::vector<int> alerts{};
  std::optional<Font> font{};
  std::vector<ControlDefinition> children{};

  ControlDefinition& At(int x, int y, int width, int height) {
    return Set<&ControlDefinition::at>(DesignRect{x, y, width, height});
  }
  ControlDefinition& Use(Variable bound) {
    return Set<&ControlDefinition::variable>(std::move(bound));
  }
  ControlDefinition& Caption(std::string_view text) {
    return Set<&ControlDefinition::caption>(std::string(text));
  }
  ControlDefinition& Picture(std::string_view text) {
    return Set<&ControlDefinition::picture>(std::string(text));
  }
  ControlDefinition& Tip(std::string_view text) {
    return Set<&ControlDefinition::tip>(std::string(text));
  }
  ControlDefinition& Icon(std::string_view file) {
    return Set<&ControlDefinition::icon>(std::string(file));
  }
  ControlDefinition& HotKey(int key_code) { return Set<&ControlDefinition::hot_key>(key_code); }
  ControlDefinition& MaxLength(int bytes) { return Set<&ControlDefinition::max_length>(bytes); }
  ControlDefinition& WithFont(Font f) {
    return Set<&ControlDefinition::font>(std::optional<Font>(std::move(f)));
  }
  ControlDefinition& Hidden() { return Set<&ControlDefinition::hidden>(true); }
  ControlDefinition& ReadOnly() { return Set<&ControlDefinition::read_only>(true); }
  ControlDefinition& Masked() { return Set<&ControlDefinition::masked>(true); }
  ControlDefinition& StdClose() { return Set<&ControlDefinition::std_close>(true); }
  ControlDefinition& Default() { return Set<&ControlDefinition::default_button>(true); }
  ControlDefinition& Columns(std::vector<ListColumn> list) {
    return Set<&ControlDefinition::columns>(std::move(list));
  }
  ControlDefinition& Contains(std::vector<ControlDefinition> list) {
    return Set<&ControlDefinition::children>(std::move(list));
  }
  ControlDefinition& Alert(int key_code) {
    alerts.push_back(key_code);
    return *this;
  }

 private:
  template <auto kField, typename Value>
  ControlDefinition& Set(Value&& value) {
    this->*kField = std::forward<Value>(value);
    return *this;
  }
};

ControlDefinition Button(std::string_view name, std::string_view caption);
ControlDefinition IconButton(std::string_view name, std::string_view icon);
ControlDefinition Entry(std::string_view name);
ControlDefinition Prompt(std::string_view name, std::string_view caption);
ControlDefinition Text(std::string_view name, std::string_view caption = {});
ControlDefinition TextBox(std::string_view name);
ControlDefinition List(std::string_view name, QueueBase& queue, std::vector<ListColumn> columns);
ControlDefinition Sheet(std::string_view name, std::vector<ControlDefinition> tabs);
ControlDefinition Tab(std::string_view name, std::string_view caption,
                      std::vector<ControlDefinition> on_tab = {});
ControlDefinition Region(std::string_view name);
ControlDefinition Progress(std::string_view name);
ControlDefinition Check(std::string_view name, std::string_view caption);
ControlDefinition Line(std::string_view name);
ControlDefinition Toolbar(std::string_view name, std::vector<ControlDefinition> contents);

struct WindowDefinition {
  std::string caption{};
  DesignRect at{};       // x and y count only when not centred
  bool centered = true;  // placed in the middle of the screen
  Font font{};
  bool system_menu = true;
  bool resizable = false;
  std::string icon{};
  std::vector<ControlDefinition> controls{};
};

// A control of a definition with its number and its parent's (0: none).
struct NumberedControl {
  int number = 0;
  int parent = 0;
  bool in_toolbar = false;
  const ControlDefinition* definition = nullptr;
};

// The controls of `definition` in table order, numbered. The definition must outlive the answer.
std::vector<NumberedControl> NumberControls(const WindowDefinition& definition);

}  // namespace runtime
