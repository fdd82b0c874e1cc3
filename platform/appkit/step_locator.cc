#include "platform/appkit/step_locator.h"

#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_properties.h"

namespace appkit {
namespace {

constexpr int kKeyBackspace = 0x08;

}  // namespace

void StepLocatorClass::Init(int control, int field, bool nocase) {
  control_ = control;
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
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (!shift && ((key >= '0' && key <= '9') || key == ' ')) return static_cast<char>(key);
  return 0;
}

bool StepLocatorClass::TakeKey(int key_code, runtime::Window& window) {
  if (key_code == kKeyBackspace) {
    if (!typed_.empty()) typed_.pop_back();
  } else if (char c = CharacterOf(key_code)) {
    typed_.push_back(nocase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  } else {
    return false;
  }
  Show(window);
  return true;
}

void StepLocatorClass::Clear(runtime::Window& window) {
  if (typed_.empty()) return;
  typed_.clear();
  Show(window);
}

void StepLocatorClass::Show(runtime::Window& window) const {
  if (control_ != 0) window.SetProperty(control_, runtime::kPropScreenText, std::string_view(typed_));
}

}  // namespace appkit
