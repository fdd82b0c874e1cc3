// The runtime's per-thread error state: the current error code and its text.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

int ErrorCode();
const std::string& ErrorText();
void SetError(int code, std::string_view text);
void ClearError();

}  // namespace runtime
