// ReadPageValues: reads values out of the page: the value or an attribute of an element named by
// its id, that element's markup, or the markup of the document, its head or its body, each shown
// in the result box when the page's answer comes (answers are told apart by their command); a
// failed query shows a message box. A find box searches the page. Started on a thread of its own
// by the frame.
#pragma once

#include <cstddef>
#include <string>

namespace orvalt {
namespace read_page_values {

// The window's controls, in the order of its definition.
enum Control : int {
  kClose = 1,
  kLookupFile,
  kUrlPrompt,
  kUrl,
  kTitle,
  kRegion,
  kSearch,
  kSearchPrevious,
  kSearchNext,
  kElementIdPrompt,
  kElementId,
  kGetValue,
  kAttributeNamePrompt,
  kAttributeName,
  kGetAttribute,
  kResult,
  kGetHtml,
  kGetDocument,
  kGetHead,
  kGetBody,
};

// The longest answer the result box keeps.
inline constexpr std::size_t kResultLength = 16'384;

// The start page: the demo site's support form.
std::string StartAddress();

}  // namespace read_page_values

// The window procedure; its INI section is "ReadPageValues".
void ReadPageValues();

}  // namespace orvalt
