// The locator of a browse: letters typed in the list make a prefix of the sort order's first
// field, and the list moves to the first record at or after it. Backspace takes the last letter
// back; moving in the list in any other way starts a new prefix. Without case, the prefix is
// typed in capitals (on a key that compares without case this changes nothing). Made, used and
// destroyed on the window's thread.
#pragma once

#include <string>
#include <vector>

namespace appkit {

class StepLocatorClass {
 public:
  void Init(int field, bool nocase);

  int Field() const { return field_; }
  const std::string& Typed() const { return typed_; }
  // The key codes a locator takes: letters, digits, the space bar and backspace.
  static std::vector<int> Keys();
  // Takes a typed key; false when it is not one the locator takes.
  bool TakeKey(int key_code);
  void Clear() { typed_.clear(); }

 private:
  // The character a typed key code stands for; 0 for a key that is not typed into a locator.
  static char CharacterOf(int key_code);

  int field_ = 0;
  bool nocase_ = false;
  std::string typed_;
};

}  // namespace appkit
