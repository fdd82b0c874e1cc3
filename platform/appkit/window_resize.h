// The window resizer: places a window's controls again when the window changes size, each by its
// own layout rules, or by the whole-window strategy on an axis without a rule. With the parent
// defaults, a control inside another (on a sheet's tab) follows that control instead of the
// window. The designed size may be the window's minimum or maximum. Added to a window manager,
// it resizes whenever the user has sized the window; each placement ends with the resize-done
// event. Made, used and destroyed on the window's thread.
#pragma once

#include <map>
#include <vector>

#include "platform/appkit/window_component.h"

namespace appkit {

// Whole-window strategies.
inline constexpr int kResizeScale = 1;   // place and size follow the window in proportion
inline constexpr int kResizeSpread = 2;  // the centre follows in proportion; the size stays

// Position rules, one bit per axis at most: keeps its distance to that edge.
inline constexpr unsigned kFixLeft = 0x01;
inline constexpr unsigned kFixRight = 0x02;
inline constexpr unsigned kFixTop = 0x04;
inline constexpr unsigned kFixBottom = 0x08;
inline constexpr unsigned kFixTopLeft = kFixTop | kFixLeft;
inline constexpr unsigned kFixTopRight = kFixTop | kFixRight;
inline constexpr unsigned kFixBottomLeft = kFixBottom | kFixLeft;
inline constexpr unsigned kFixBottomRight = kFixBottom | kFixRight;

// Size rules: fixed, or growing so that the right (bottom) margin stays.
inline constexpr unsigned kLockWidth = 0x01;
inline constexpr unsigned kGrowWidth = 0x02;
inline constexpr unsigned kLockHeight = 0x04;
inline constexpr unsigned kGrowHeight = 0x08;
inline constexpr unsigned kLockSize = kLockWidth | kLockHeight;
inline constexpr unsigned kGrowSize = kGrowWidth | kGrowHeight;

class WindowResizeClass : public WindowComponent {
 public:
  // `minimum` and `maximum`: the designed size is the smallest (largest) the window may have.
  void Init(int strategy, bool minimum, bool maximum);
  // Controls inside another follow it.
  void SetParentDefaults();
  // The rules of one control; 0 for an axis leaves it to the strategy.
  void SetStrategy(int control, unsigned position, unsigned size);
  // Places the controls for the window's present size and posts the resize-done event.
  void Resize();

  int TakeEvent() override;

 protected:
  void Added() override;

 private:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Rules {
    unsigned position = 0, size = 0;
  };
  struct Designed {
    int control;
    int parent;  // the control it follows; 0: the window
    Rect rect;
  };

  // Takes the designed places once the window is open; answers whether they are known.
  bool Capture();
  Rect Place(const Designed& control, const Rect& was, const Rect& now) const;

  int strategy_ = kResizeScale;
  bool minimum_ = false;
  bool maximum_ = false;
  bool parent_defaults_ = false;
  std::map<int, Rules> rules_;
  bool captured_ = false;
  Rect window_;  // designed: its size
  std::vector<Designed> designed_;
};

}  // namespace appkit
