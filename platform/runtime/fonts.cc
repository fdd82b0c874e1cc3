#include "platform/runtime/fonts.h"

#include <strings.h>

namespace runtime {
namespace {

struct FallbackRow {
  std::string_view face;
  std::vector<std::string> families;  // after the face itself
};

const std::vector<FallbackRow>& Fallbacks() {
  // Built on the first call, which C++ makes safe between threads for a local static. The table is
  // never deleted, so it stays usable even while other statics are destroyed at exit.
  static const auto* rows = new std::vector<FallbackRow>{
      {"Segoe UI", {"Noto Sans", "DejaVu Sans", "Liberation Sans", "sans-serif"}},
      {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "sans-serif"}},
      {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans", "sans-serif"}},
      {"Arial", {"Liberation Sans", "DejaVu Sans", "sans-serif"}},
      {"Tahoma", {"DejaVu Sans", "Liberation Sans", "sans-serif"}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", "monospace"}},
      {"Consolas", {"DejaVu Sans Mono", "Liberation Mono", "monospace"}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "serif"}},
  };
  return *rows;
}

}  // namespace

std::vector<std::string> FontFamilies(std::string_view name) {
  std::vector<std::string> families{std::string(name)};
  for (const FallbackRow& row : Fallbacks()) {
    // Equal lengths are required first: strncasecmp then stays within both views, and a mere
    // beginning such as "Ari", or an empty name, does not match "Arial".
    if (row.face.size() == name.size() &&
        ::strncasecmp(row.face.data(), name.data(), name.size()) == 0) {
      families.insert(families.end(), row.families.begin(), row.families.end());
      return families;
    }
  }
  families.emplace_back("sans-serif");
  return families;
}

}  // namespace runtime
