/*
 * Builds control definitions and works out their numbers. Each factory fills in the kind, the name
 * and whatever else its kind needs and returns the definition by value, so the chained setters of
 * ControlDefinition can complete it before it goes into a table. NumberControls later walks that
 * finished table depth first and records, for each control, its number, its parent's number and a
 * pointer back into the table.
 */
#include "platform/runtime/window_definition.h"

#include <utility>

namespace runtime {
namespace {

ControlDefinition Make(ControlKind kind, std::string_view name, std::string_view caption = {}) {
  ControlDefinition control;
  control.kind = kind;
  control.name = name;
  control.caption = caption;
  return control;
}

// Two independent counters: a table of Button, Toolbar{A, B}, Sheet{Tab{Entry}} gives 1, then -1,
// -2, -3, then 2, 3, 4.
struct Numbering {
  std::vector<NumberedControl> controls;
  int next_positive = 1;
  int next_negative = -1;

  void Add(const ControlDefinition& control, int parent, bool in_toolbar) {
    // Passed on to the children, so everything nested in a toolbar at any depth draws from the
    // negative counter.
    in_toolbar = in_toolbar || control.kind == ControlKind::Toolbar;
    int number = in_toolbar ? next_negative-- : next_positive++;
    // Points into the definition's own vectors; adding or removing controls there afterwards would
    // leave it dangling.
    controls.push_back({number, parent, in_toolbar, &control});
    for (const ControlDefinition& child : control.children) Add(child, number, in_toolbar);
  }
};

}  // namespace

ControlDefinition Button(std::string_view name, std::string_view caption) {
  return Make(ControlKind::Button, name, caption);
}
ControlDefinition IconButton(std::string_view name, std::string_view icon) {
  return Make(ControlKind::Button, name).Icon(icon);
}
ControlDefinition Entry(std::string_view name) { return Make(ControlKind::Entry, name); }
ControlDefinition Prompt(std::string_view name, std::string_view caption) {
  return Make(ControlKind::Prompt, name, caption);
}
ControlDefinition Text(std::string_view name, std::string_view caption) {
  return Make(ControlKind::Text, name, caption);
}
ControlDefinition TextBox(std::string_view name) { return Make(ControlKind::TextBox, name); }
ControlDefinition List(std::string_view name, QueueBase& queue, std::vector<ListColumn> columns) {
  ControlDefinition control = Make(ControlKind::List, name);
  // The list keeps the address of the caller's queue, which must therefore outlive the definition.
  control.queue = &queue;
  control.columns = std::move(columns);
  return control;
}
ControlDefinition Sheet(std::string_view name, std::vector<ControlDefinition> tabs) {
  return Make(ControlKind::Sheet, name).Contains(std::move(tabs));
}
ControlDefinition Tab(std::string_view name, std::string_view caption,
                      std::vector<ControlDefinition> on_tab) {
  return Make(ControlKind::Tab, name, caption).Contains(std::move(on_tab));
}
ControlDefinition Region(std::string_view name) { return Make(ControlKind::Region, name); }
ControlDefinition Progress(std::string_view name) { return Make(ControlKind::Progress, name); }
ControlDefinition Check(std::string_view name, std::string_view caption) {
  return Make(ControlKind::Check, name, caption);
}
ControlDefinition Line(std::string_view name) { return Make(ControlKind::Line, name); }
ControlDefinition Toolbar(std::string_view name, std::vector<ControlDefinition> contents) {
  return Make(ControlKind::Toolbar, name).Contains(std::move(contents));
}

std::vector<NumberedControl> NumberControls(const WindowDefinition& definition) {
  Numbering numbering;
  for (const ControlDefinition& control : definition.controls) numbering.Add(control, 0, false);
  // A member of a local is not moved implicitly; without the move the vector would be copied.
  return std::move(numbering.controls);
}

}  // namespace runtime
