// Showing controls from their variables and copying the screen back, visibility, and what the
// display is told.
#include <algorithm>

#include "platform/runtime/icon_files.h"
#include "platform/runtime/line_endings.h"
#include "platform/runtime/picture_service.h"
#include "platform/runtime/utf8_cut.h"
#include "platform/runtime/window_state.h"
#include "platform/win32/window_geometry.h"

namespace runtime {
namespace {

constexpr size_t kCellBytes = 255;

// Kinds whose screen text is made from the variable. Text is among them for display, but
// UpdateControl never copies it back.
bool HoldsText(ControlKind kind) {
  return kind == ControlKind::Entry || kind == ControlKind::Text || kind == ControlKind::TextBox;
}

std::string Trimmed(std::string text, bool leading) {
  // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  if (leading) text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The screen form of the control's variable.
std::string ScreenForm(const ControlState& c) {
  const ControlDefinition& d = *c.definition;
  AnyValue value = d.variable.Value();
  if (c.Kind() == ControlKind::Check) return value.AsInteger() != 0 ? "1" : "0";
  // Trailing blanks always go, leading ones only for a numeric variable: "  42 " becomes "42",
  // while the text "  ab " keeps its indent as "  ab".
  std::string text = Trimmed(d.picture.empty() ? value.AsText() : FormatPicture(value, d.picture),
                             d.variable.Numeric());
  return c.Kind() == ControlKind::TextBox ? ScreenLines(text) : text;
}

}  // namespace

// The limit counts bytes as stored in the variable, so a text box is measured with CR LF line
// ends. With a limit of 4, "abc", LF, "def" is stored as 8 bytes and cut to "abc" and CR; the lone
// CR is dropped and "abc" remains. A limit of 0 or less leaves the text alone.
std::string WindowState::Limited(const ControlState& c, std::string text) const {
  if (c.max_length <= 0) return text;
  size_t max = static_cast<size_t>(c.max_length);
  if (c.Kind() != ControlKind::TextBox) return std::string(CutAtCharacter(text, max));
  std::string bound = CrLfLines(text);
  // Answers the text as it came, not converted there and back, so a caller comparing the two sees
  // a difference only when something was cut.
  if (bound.size() <= max) return text;
  std::string_view cut = CutAtCharacter(bound, max);
  if (!cut.empty() && cut.back() == '\r') cut.remove_suffix(1);  // half of a line end
  return ScreenLines(cut);
}

namespace {

// Reads the whole queue, one text per column and record. Get loads each record into the queue's
// buffer, where the cells are read, so the queue's state is saved first and held until the return.
// A list without a queue has no rows.
std::vector<std::vector<std::string>> Rows(const ControlState& c) {
  std::vector<std::vector<std::string>> rows;
  QueueBase* queue = c.definition->queue;
  if (queue == nullptr) return rows;
  std::unique_ptr<QueueBase::SavedState> saved = queue->SaveState();
  for (std::int32_t n = 1; n <= queue->Records(); ++n) {
    queue->Get(n);
    Group record = queue->BufferGroup();
    std::vector<std::string>& row = rows.emplace_back();
    for (const ListColumn& column : c.definition->columns) {
      std::string cell = Trimmed(record.Text(column.field), false);
      row.emplace_back(CutAtCharacter(cell, kCellBytes));
    }
  }
  return rows;
}

}  // namespace

// Does nothing until the window is shown or when no display is installed; the model has changed
// all the same, and View gives the full state.
void WindowState::Tell(ControlChange change) {
  WindowDisplay* display = CurrentWindowDisplay();
  if (shown && display != nullptr) display->Changed(handle, std::move(change));
}

// Every write by the program raises the generation. A screen report that still carries the old one
// is dropped in TakeScreenReports, so late typing can't undo the write. Clearing `edited` keeps
// Leave from queueing an accepted event for text the user did not type.
void WindowState::SetScreen(ControlState& c, std::string text) {
  c.screen = std::move(text);
  c.edited = false;
  ++c.generation;
  Tell({.what = ControlChange::What::Text,
        .control = c.Number(),
        .text = c.screen,
        .generation = c.generation});
}

void WindowState::DisplayControl(ControlState& c) {
  if (c.Kind() == ControlKind::List) {
    std::vector<std::vector<std::string>> rows = Rows(c);
    // Unchanged rows keep their generation too, so row reports already on their way stay valid.
    if (rows == c.rows) return;
    c.rows = std::move(rows);
    ++c.rows_generation;
    int count = static_cast<int>(c.rows.size());
    // Keeps the selection within the new rows: row 5 of a list that shrank to 3 becomes 3, and 0
    // becomes 1 once there are rows.
    c.choice = count == 0 ? 0 : std::clamp(c.choice, 1, count);
    Tell({.what = ControlChange::What::Rows,
          .control = c.Number(),
          .number = c.choice,
          .generation = c.rows_generation,
          .rows = c.rows});
    return;
  }
  const Variable& variable = c.definition->variable;
  if (!variable.Bound()) return;
  if (c.Kind() == ControlKind::Progress) {
    // Progress is a percentage on screen: 130 shows as 100, -5 as 0.
    int value = std::clamp<int>(static_cast<int>(variable.Value().AsInteger()), 0, 100);
    if (value == c.progress) return;
    c.progress = value;
    Tell({.what = ControlChange::What::Progress, .control = c.Number(), .number = value});
    return;
  }
  // Other kinds, such as buttons and prompts, show their caption and are not redisplayed from a
  // variable.
  if (!HoldsText(c.Kind()) && c.Kind() != ControlKind::Check) return;
  std::string form = Limited(c, ScreenForm(c));
  // Compares with the form last taken from the variable, not with the screen: with "a" displayed
  // and "ab" typed, the variable still gives "a" and the typing survives.
  if (c.has_displayed && form == c.displayed) return;  // unchanged: what is typed stays
  c.displayed = form;
  c.has_displayed = true;
  // Generation 0 means nothing was ever written, so the first display goes through even when the
  // form is empty like the initial screen.
  if (form != c.screen || c.generation == 0) SetScreen(c, std::move(form));
}

// Copies the screen into the variable, through the picture when there is one. A check box stores 1
// or 0; kinds the user can't edit are left alone.
void WindowState::UpdateControl(ControlState& c) {
  const ControlDefinition& d = *c.definition;
  if (!d.variable.Bound()) return;
  if (c.Kind() == ControlKind::Check) {
    d.variable.Assign(AnyValue(c.screen == "1" ? 1 : 0));
  } else if (c.Kind() == ControlKind::Entry || c.Kind() == ControlKind::TextBox) {
    std::string bound = c.Kind() == ControlKind::TextBox ? CrLfLines(c.screen) : c.screen;
    d.variable.Assign(d.picture.empty() ? AnyValue(std::string_view(bound))
                                        : DeformatPicture(bound, d.picture));
  } else {
    return;
  }
  // Records the raw screen text as displayed. If the variable reads back differently, the next
  // display corrects the screen: "abc " is stored, its form is "abc", the two differ and "abc" is
  // written.
  c.displayed = c.screen;
  c.has_displayed = true;
}

// A control shows when neither it nor any ancestor is hidden and each tab above it is its sheet's
// current one. A sheet's `choice` is the control number of the tab, not its position: with choice
// 3, everything on tab 5 is invisible.
bool WindowState::IsVisible(const ControlState& c) const {
  if (c.hidden) return false;
  const ControlState* parent = Find(c.numbered.parent);
  if (c.Kind() == ControlKind::Tab && parent != nullptr && parent->choice != c.Number())
    return false;
  return parent == nullptr || IsVisible(*parent);
}

void WindowState::ApplyVisibility() {
  for (ControlState& c : controls) {
    bool visible = IsVisible(c);
    // Tabs have no window of their own and are skipped, but they still decide whether the controls
    // on them show.
    if (c.handle == nullptr || visible == c.shown) continue;
    c.shown = visible;
    ShowWindow(c.handle, visible ? SW_SHOW : SW_HIDE);
  }
}

// The full list each time, not a difference; TellKeys sends it again whenever asked. Alerts of the
// whole window go under control 0.
std::vector<RoutedKey> WindowState::RoutedKeys() const {
  std::vector<RoutedKey> keys;
  for (const auto& [slot, key] : window_alerts) keys.push_back({0, key, false});
  for (const ControlState& c : controls) {
    for (const auto& [slot, key] : c.alerts) keys.push_back({c.Number(), key, false});
    if (c.hot_key != 0) keys.push_back({c.Number(), c.hot_key, true});
  }
  return keys;
}

void WindowState::TellKeys() { Tell({.what = ControlChange::What::Keys, .keys = RoutedKeys()}); }

// A snapshot of the model for the display. It carries the generations, which later reports must
// match to be accepted.
WindowView WindowState::View() const {
  WindowView view{.window = handle,
                  .owner = owner,
                  .thread = thread,
                  .caption = caption,
                  .font = definition.font,
                  .system_menu = definition.system_menu,
                  .resizable = definition.resizable,
                  .icon_path = FindIconFile(definition.icon),
                  .keys = RoutedKeys()};
  for (const ControlState& c : controls) {
    const ControlDefinition& d = *c.definition;
    ControlView& v = view.controls.emplace_back();
    v = {.number = c.Number(),
         .parent = c.numbered.parent,
         .kind = c.Kind(),
         .handle = c.handle,
         .caption = c.caption,
         .screen = c.screen,
         .generation = c.generation,
         .tip = c.tip,
         .icon_path = FindIconFile(c.icon),
         .font = d.font.value_or(definition.font),
         .read_only = c.read_only,
         .disabled = c.disabled,
         .masked = d.masked,
         .max_length = c.max_length,
         .choice = c.choice,
         .progress = c.progress,
         .rows = c.rows,
         .rows_generation = c.rows_generation};
    for (const ListColumn& column : d.columns) {
      v.column_widths.push_back(PixelsAcross(column.width));
      v.headings.push_back(column.heading);
    }
  }
  return view;
}

// Cheap to call after every event as far as the display goes, since DisplayControl sends only what
// changed; lists, however, read their whole queue again.
void Window::Display(int control) {
  WindowState& s = *state_;
  for (ControlState& c : s.controls) {
    if (control == 0 || c.Number() == control) s.DisplayControl(c);
  }
}

void Window::Update(int control) {
  WindowState& s = *state_;
  for (ControlState& c : s.controls) {
    if (control == 0 || c.Number() == control) s.UpdateControl(c);
  }
}

namespace {

void SetHidden(WindowState& s, int control, int last, bool hidden) {
  // The ends may come in either order, which toolbar ranges need: -2 to -5 becomes low -5, high
  // -2.
  int low = last == 0 ? control : std::min(control, last);
  int high = last == 0 ? control : std::max(control, last);
  for (ControlState& c : s.controls) {
    // Sets only the control's own flag. What is inside a hidden control disappears through
    // IsVisible and returns with it, unless it was hidden itself.
    if (c.Number() >= low && c.Number() <= high) c.hidden = hidden;
  }
  s.ApplyVisibility();
}

}  // namespace

void Window::Hide(int control, int last) { SetHidden(*state_, control, last, true); }
void Window::Unhide(int control, int last) { SetHidden(*state_, control, last, false); }

std::string Window::ScreenText(int control) const {
  const ControlState* c = state_->Find(control);
  return c != nullptr ? c->screen : std::string();
}

int Window::Choice(int control) const {
  const ControlState* c = state_->Find(control);
  return c != nullptr ? c->choice : 0;
}

int Window::Focus() const { return state_->focus; }

}  // namespace runtime
