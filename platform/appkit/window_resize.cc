/*
 * Records where the controls stand at the designed size and works out new places from that record
 * whenever the window is sized. Capture fills the record once, from Added or from the first Resize
 * that finds the window open, so whichever succeeds first fixes the designed size. TakeEvent
 * answers the sized event with Resize, which calls Place for each recorded control; Place splits a
 * rectangle into two Spans and lets Axis solve each by itself. Init clears both rules and record,
 * so it has to come before SetStrategy and SetParentDefaults.
 */
#include "platform/appkit/window_resize.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/window_manager.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_properties.h"

namespace appkit {
namespace {

using runtime::Window;

// Positions and sizes in pixels while it lives.
class InPixels {
 public:
  // The old setting is read before it is overwritten, and the destructor puts it back on every way
  // out of the scope.
  explicit InPixels(Window& window)
      : window_(window), before_(window.Property(0, runtime::kPropPixels).AsInteger()) {
    window_.SetProperty(0, runtime::kPropPixels, 1);
  }
  ~InPixels() { window_.SetProperty(0, runtime::kPropPixels, before_); }
  // A copy would put the setting back a second time when it went out of scope.
  InPixels(const InPixels&) = delete;
  InPixels& operator=(const InPixels&) = delete;

 private:
  Window& window_;
  std::int64_t before_;
};

int Geometry(const Window& window, int control, int property) {
  return static_cast<int>(window.Property(control, property).AsInteger());
}

bool IsTab(const Window& window, int control) {
  return window.ControlHandle(control) == nullptr &&
         Geometry(window, control, runtime::kPropType) ==
             static_cast<int>(runtime::ControlKind::Tab);
}

// A tab has no place of its own: its controls follow its sheet.
int PlacedParent(const Window& window, int control) {
  // Climbs until it meets something other than a tab: for control 7 on tab 5 of sheet 4 the answer
  // is 4. An answer of 0 stands for the window.
  int parent = Geometry(window, control, runtime::kPropParent);
  while (parent != 0 && IsTab(window, parent)) parent = Geometry(window, parent, runtime::kPropParent);
  return parent;
}

// The product is taken in double, so it cannot overflow int, and is rounded: 25 taken from 200 to
// 300 is 37.5, which gives 38. A reference without length has no ratio, so the value stays.
int Scaled(int value, int now, int was) {
  return was > 0 ? static_cast<int>(std::lround(static_cast<double>(value) * now / was)) : value;
}

enum class Follow { Strategy, Near, Far };
enum class Length { Strategy, Lock, Grow };

struct Span {
  int start, length;
};

// One axis of a control inside a reference (the window or its parent) whose length went from
// `was` to `now`; the control's start counts from the reference's start.
Span Axis(Span designed, int was, int now, Follow follow, Length length, int strategy) {
  int moved = now - was;
  bool scale = strategy == kResizeScale;
  Span placed = designed;
  // Grow is not settled here, because its length depends on the start chosen below.
  if (length == Length::Lock || (length == Length::Strategy && !scale)) {
    placed.length = designed.length;
  } else if (length == Length::Strategy) {
    placed.length = Scaled(designed.length, now, was);
  }
  switch (follow) {
    case Follow::Near:
      placed.start = designed.start;
      break;
    case Follow::Far:
      placed.start = designed.start + moved;
      break;
    case Follow::Strategy:
      if (scale || length == Length::Grow) {
        placed.start = Scaled(designed.start, now, was);
      } else {
        // The centre is scaled, not the start: start 40 and length 20 in 200 have their centre at
        // 50, which goes to 75 in 300, so the start becomes 65.
        placed.start = Scaled(designed.start + designed.length / 2, now, was) - placed.length / 2;
      }
      break;
  }
  // The end moves as far as the reference's end: start 10 and length 80 in 100, taken to 150 with
  // the start kept, give length 130 and leave the margin of 10.
  if (length == Length::Grow) placed.length = designed.start + designed.length + moved - placed.start;
  // A reference shrunk below the kept margins would otherwise give a negative length.
  placed.length = std::max(placed.length, 0);
  return placed;
}

// With both edges of an axis set, the near one wins.
Follow FollowOf(unsigned rules, unsigned near, unsigned far) {
  return (rules & near) != 0 ? Follow::Near : (rules & far) != 0 ? Follow::Far : Follow::Strategy;
}

// Lock wins over grow when both bits are set.
Length LengthOf(unsigned rules, unsigned lock, unsigned grow) {
  return (rules & lock) != 0 ? Length::Lock : (rules & grow) != 0 ? Length::Grow : Length::Strategy;
}

}  // namespace

void WindowResizeClass::Init(int strategy, bool minimum, bool maximum) {
  strategy_ = strategy == kResizeSpread ? kResizeSpread : kResizeScale;
  minimum_ = minimum;
  maximum_ = maximum;
  parent_defaults_ = false;
  rules_.clear();
  captured_ = false;
  designed_.clear();
}

void WindowResizeClass::SetParentDefaults() { parent_defaults_ = true; }

void WindowResizeClass::SetStrategy(int control, unsigned position, unsigned size) {
  rules_[control] = {position, size};
}

void WindowResizeClass::Added() { Capture(); }

bool WindowResizeClass::Capture() {
  // Sizes the user chooses later must not replace the designed one.
  if (captured_) return true;
  Window* window = Manager() != nullptr ? Manager()->Target() : nullptr;
  if (window == nullptr || !window->IsOpen()) return false;
  InPixels pixels(*window);
  window_ = {0, 0, Geometry(*window, 0, runtime::kPropWidth),
             Geometry(*window, 0, runtime::kPropHeight)};
  // The walk ends at the first number that is neither a control with a handle nor a tab. Tabs have
  // no handle, so without the second test the first tab would end it.
  for (int control = 1; window->ControlHandle(control) != nullptr || IsTab(*window, control);
       ++control) {
    if (IsTab(*window, control)) continue;
    // The parent is settled here, so SetParentDefaults must come before the capture; rules are
    // looked up at each placement and may be set later.
    designed_.push_back({control, parent_defaults_ ? PlacedParent(*window, control) : 0,
                         {Geometry(*window, control, runtime::kPropXPos),
                          Geometry(*window, control, runtime::kPropYPos),
                          Geometry(*window, control, runtime::kPropWidth),
                          Geometry(*window, control, runtime::kPropHeight)}});
  }
  captured_ = true;
  return true;
}

WindowResizeClass::Rect WindowResizeClass::Place(const Designed& control, const Rect& was,
                                                 const Rect& now) const {
  auto found = rules_.find(control.control);
  Rules rules = found != rules_.end() ? found->second : Rules{};
  Span x = Axis({control.rect.x - was.x, control.rect.width}, was.width, now.width,
                FollowOf(rules.position, kFixLeft, kFixRight),
                LengthOf(rules.size, kLockWidth, kGrowWidth), strategy_);
  Span y = Axis({control.rect.y - was.y, control.rect.height}, was.height, now.height,
                FollowOf(rules.position, kFixTop, kFixBottom),
                LengthOf(rules.size, kLockHeight, kGrowHeight), strategy_);
  return {now.x + x.start, now.y + y.start, x.length, y.length};
}

void WindowResizeClass::Resize() {
  if (!Capture()) return;
  Window& window = *Manager()->Target();
  {
    InPixels pixels(window);
    Rect now{0, 0, Geometry(window, 0, runtime::kPropWidth),
             Geometry(window, 0, runtime::kPropHeight)};
    // With both limits on, the window is held at its designed size.
    if (minimum_) {
      now.width = std::max(now.width, window_.width);
      now.height = std::max(now.height, window_.height);
    }
    if (maximum_) {
      now.width = std::min(now.width, window_.width);
      now.height = std::min(now.height, window_.height);
    }
    if (now.width != Geometry(window, 0, runtime::kPropWidth)) {
      window.SetProperty(0, runtime::kPropWidth, now.width);
    }
    if (now.height != Geometry(window, 0, runtime::kPropHeight)) {
      window.SetProperty(0, runtime::kPropHeight, now.height);
    }
    std::map<int, Rect> placed;  // by control, for the controls inside them
    // Each pass starts from the designed rectangles, not the present ones, so rounding does not
    // add up over many resizes.
    for (const Designed& control : designed_) {
      auto parent = std::find_if(designed_.begin(), designed_.end(),
                                 [&](const Designed& d) { return d.control == control.parent; });
      // A parent counts only if this pass has already placed it, that is, if its number is lower
      // than the control's. Otherwise the control is placed against the window.
      bool inside = parent != designed_.end() && placed.count(control.parent) != 0;
      Rect r = inside ? Place(control, parent->rect, placed[control.parent])
                      : Place(control, window_, now);
      placed[control.control] = r;
      window.SetProperty(control.control, runtime::kPropXPos, r.x);
      window.SetProperty(control.control, runtime::kPropYPos, r.y);
      window.SetProperty(control.control, runtime::kPropWidth, r.width);
      window.SetProperty(control.control, runtime::kPropHeight, r.height);
    }
  }
  // Posted after the inner block has closed, so the window's own unit setting is back by then.
  window.Post(runtime::kEventResizeDone);
}

int WindowResizeClass::TakeEvent() {
  Window* window = Manager()->Target();
  if (window != nullptr && window->Event() == runtime::kEventSized) Resize();
  return runtime::kAnswerGoOn;
}

}  // namespace appkit
