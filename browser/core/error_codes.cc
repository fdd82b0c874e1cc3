// The texts of the library's error codes.
#include <iterator>

#include "browser/core/base_class.h"

namespace {

// Pairs a code with a string literal; the pointer stays valid for the whole run, so nothing is
// copied or freed.
struct ErrorText {
  int code;
  const char* text;
};

// Looked up by value and not by position, since the codes have gaps: -13 follows -3. The order is
// therefore free, but a code listed twice would only ever yield its first text. A code that a
// wrapper passes to InitTable, such as -94 or -98, needs an entry here to be shown as words. The
// texts go to Translate exactly as written, trailing spaces included, so editing one changes what
// is looked up.
constexpr ErrorText kErrorTexts[] = {
    {-1, "CEF Object Not Initialized"},
    {-2, "Failed To Get Name"},
    {-3, "Failed To Initialize Browser"},
    {-13, "Execute Process Returned Exitcode"},
    {-14, "Failed To Load URL"},
    {-15, "Failed To Initialize Frame"},
    {-16, "Failed To Initialize"},
    {-17, "Failed To Create BrowserHost"},
    {-18, "Failed To Subclass Window"},
    {-19, "Browser Already Initialized"},
    {-21, "Browser Not Created"},
    {-28, "Failed To Subclass The Window, New And Old Winproc Have the Same Address"},
    {-29, "Failed To Set The Class Address Proc Property To The Subclass Window "},
    {-30, "Main Frame Can't Go Back "},
    {-31, "Main Frame Can't Go Forward"},
    {-32, "Failed To Unsubclass Window"},
    {-33, "Failed To Remove Class Address Property To The Subclass Window"},
    {-34, "Frame not found"},
    {-35, "Failed to disable drag and drop"},
    {-36, "Child window not found"},
    {-37, "Failed to get browser host window"},
    {-65, "Wrapped Object Already Inited"},
    {-76, "Failed to create post data element"},
    {-77, "Failed to create post data"},
    {-78, "Failed To Get Browser Host"},
    {-79, "Process message not created"},
    {-84, "PostDataElement Is Already Initialized"},
    {-85, "PostData Is Already Initialized"},
    {-86, "UrlRequest Is Already Initialized"},
    {-87, "Request callback Is Already Initialized"},
    {-88, "DownloadItem callback Is Already Initialized"},
    {-89, "DownloadItem Is Already Initialized"},
    {-90, "BeforeDownloadCallback Is Already Initialized"},
    {-91, "Dictionary Is Already Initialized"},
    {-92, "ListValue Is Already Initialized"},
    {-93, "Value Is Already Initialized"},
    {-94, "DomNode Is Already Initialized"},
    {-95, "ProcessMessage Is Already Initialized"},
    {-96, "V8Context Is Already Initialized"},
    {-97, "Request Is Already Initialized"},
    {-98, "Frame Already Initialized"},
    {-99, "Browser Host Already Initialized"},
    {-100, "V8 value already initialized"},
    {-101, "Failed to create V8 value"},
    {-103, "Menu model already initialized"},
    {-104, "Auth callback already initialized"},
    {-114, "Command line already initialized"},
};

}  // namespace

// Searches from the top and translates the first match.
std::string CEF_BaseClass::InterpretError(int code) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) return Translate(entry.text);
  }
  // Codes without an entry still give a usable text, which is not translated: -50 becomes "Error:
  // -50".
  return "Error: " + std::to_string(code);
}
