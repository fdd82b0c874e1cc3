// Icon files, named as the windows name them: the names differ in letter case from the files
// ("cefBrowserBack.Ico" for cefbrowserback.ico), so the last part of a name is matched without
// regard to case.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The path of the icon `name`, looked for as given (from the current folder), then in the
// program's folder; empty when there is none.
std::string FindIconFile(std::string_view name);

}  // namespace runtime
