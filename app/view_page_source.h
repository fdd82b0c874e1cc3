// ViewPageSource: loads an address and fetches the loaded page's HTML source or its text into a
// text box. Started on a thread of its own by the frame.
#pragma once

namespace orvalt {
namespace view_page_source {

// The window's controls, in the order of its definition.
enum Control : int {
  kClose = 1,
  kSomeString,
  kUrlPrompt,
  kUrl,
  kFileLookup,  // "...": no action
  kRegion,
  kGetHtmlSource,
  kGetTextSource,
};

}  // namespace view_page_source

// The window procedure; its INI section is "ViewPageSource".
void ViewPageSource();

}  // namespace orvalt
