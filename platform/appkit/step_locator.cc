/*
 * Builds the prefix from key codes: TakeKey handles backspace itself and asks CharacterOf about
 * the rest. Keys lists the same set of keys that TakeKey accepts, so a change to one needs the
 * same change in the other.
 */
#include "platform/appkit/step_locator.h"

#include "platform/runtime/key_codes.h"

namespace appkit {
namespace {

constexpr int kKeyBackspace = 0x08;

}  // namespace

void StepLocatorClass::Init(int field, bool nocase) {
  field_ = field;
  nocase_ = nocase;
  typed_.clear();
}

std::vector<int> StepLocatorClass::Keys() {
  std::vector<int> keys{' ', kKeyBackspace};
  for (int key = '0'; key <= '9'; ++key) keys.push_back(key);
  for (int key = 'A'; key <= 'Z'; ++key) {
    keys.push_back(key);
    keys.push_back(key + runtime::kKeyShift);
  }
  return keys;
}

char StepLocatorClass::CharacterOf(int key_code) {
  int key = key_code & ~runtime::kKeyShift;
  bool shift = (key_code & runtime::kKeyShift) != 0;
  // Letter codes are capitals whatever the shift state: 'A' alone gives 'a', and with kKeyShift
  // 'A'.
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (!shift && ((key >= '0' && key <= '9') || key == ' ')) return static_cast<char>(key);
  return 0;
}

bool StepLocatorClass::TakeKey(int key_code) {
  if (key_code == kKeyBackspace) {
    // Backspace counts as taken even when the prefix is empty.
    if (!typed_.empty()) typed_.pop_back();
    return true;
  }
  char c = CharacterOf(key_code);
  if (c == 0) return false;
  typed_.push_back(nocase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return true;
}

}  // namespace appkit
