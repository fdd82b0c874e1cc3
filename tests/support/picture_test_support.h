// Shared by the picture engine's tests: a fixed clock and a recording picture service.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_format.h"

namespace picture_test {

// Wednesday 2024-02-14 10:30:00 local (the fixed clock runs in UTC).
inline std::chrono::system_clock::time_point FixedNow() {
  using namespace std::chrono;
  return sys_days{year{2024} / February / 14} + hours{10} + minutes{30};
}

class FixedClock {
 public:
  FixedClock() { runtime::FixClock(FixedNow()); }
  ~FixedClock() { runtime::UnfixClock(); }
};

// Records every hand-over to the runtime's picture services and answers as they do.
class RecordingPictures : public runtime::PictureServices {
 public:
  RecordingPictures() : previous_(runtime::InstallPictures(this)) {}
  ~RecordingPictures() override { runtime::InstallPictures(previous_); }

  std::string Format(double value, std::string_view picture) override {
    calls.push_back(runtime::NumberToText(value) + " by " + std::string(picture));
    return PictureServices::Format(value, picture);
  }
  std::string Format(std::string_view value, std::string_view picture) override {
    calls.push_back("'" + std::string(value) + "' by " + std::string(picture));
    return PictureServices::Format(value, picture);
  }
  std::string Deformat(std::string_view text, std::string_view picture) override {
    calls.push_back("read '" + std::string(text) + "' by " + std::string(picture));
    return PictureServices::Deformat(text, picture);
  }

  std::vector<std::string> calls;

 private:
  runtime::PictureServices* previous_;
};

}  // namespace picture_test
