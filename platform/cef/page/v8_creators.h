// The creators of script values of the page side (cef_v8value_create_*): each makes its value
// in the calling thread's current context (current_context.h), and answers NULL when there is
// none.
#pragma once

namespace cef_page {

// Makes cef_v8value_create_* use the creators of the page side from now on.
void InstallV8Creators();

}  // namespace cef_page
