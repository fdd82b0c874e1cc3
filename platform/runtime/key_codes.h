// Key codes and key states in the runtime's form. A key code is a Windows virtual-key code plus
// 100h for shift, 200h for control and 400h for alt. A key-state word holds the same three bits
// for the modifiers held and the keyboard's lock states above them.
#pragma once

namespace runtime {

inline constexpr int kKeyShift = 0x100;
inline constexpr int kKeyControl = 0x200;
inline constexpr int kKeyAlt = 0x400;
inline constexpr int kKeyModifiers = kKeyShift | kKeyControl | kKeyAlt;

inline constexpr int kKeyEnter = 0x0D;
inline constexpr int kKeyEsc = 0x1B;
inline constexpr int kKeyF11 = 0x7A;
inline constexpr int kKeyF12 = 0x7B;
inline constexpr int kKeyCtrlF = kKeyControl + 'F';  // 246h
inline constexpr int kKeyCtrlH = kKeyControl + 'H';  // 248h

// Key-state bits beside the modifiers.
inline constexpr int kKeyStateCapsLock = 0x1000;
inline constexpr int kKeyStateNumLock = 0x2000;
inline constexpr int kKeyStateScrollLock = 0x4000;

// The key code of a virtual key with the modifier bits of a key-state word.
constexpr int KeyCodeOf(int virtual_key, int key_state) {
  return virtual_key + (key_state & kKeyModifiers);
}

// Any thread: the keyboard's state as of the last key the display saw (modifiers and locks).
int CurrentKeyState();
void SetCurrentKeyState(int key_state);

}  // namespace runtime
