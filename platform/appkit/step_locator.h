// The locator of a browse: letters typed in the list make a prefix of the sort order's first
// field, and the list moves to the first record at or after it. Backspace takes the last letter
// back; moving in the list in any other way starts a new prefix. Without case, the prefix is
// typed in capitals (on a key that compares without case this changes nothing). A locator control
// (an entry) shows the prefix; 0 for none. Made, used and destroyed on the window's thread.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/window.h"

namespace appkit {

class StepLocatorClass {
 public:
  void Init(int control, int field, bool nocase);

  int Field() const { return field_; }
  const std::string& Typed() const { return typed_; }
  // The key codes a locator takes: letters, digits, the space bar and backspace.
  static std::vector<int> Keys();
  // Takes a typed key; false when it is not one the locator takes.
  bool TakeKey(int key_code, runtime::Window& window);
  void Clear(runtime::Window& window);

 private:
  // The character a typed key code stands for; 0 for a key that is not typed into a locator.
  static char CharacterOf(int key_code);
  void Show(runtime::Window& window) const;

  int control_ = 0;
  int field_ = 0;
  bool nocase_ = false;
  std::string typed_;
};

}  // namespace appkit
