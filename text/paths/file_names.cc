// Taking a Windows path apart: folder, file name and extension. "\" is the separator when the
// text holds one; "/" only when it holds none.
#include <string>

#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

using corvex_detail::ArgumentOrValue;

constexpr std::size_t kNone = std::string_view::npos;

// Once a backslash is present a slash is an ordinary character: "C:\a/b.txt" splits right after
// "C:".
std::size_t LastSeparator(std::string_view path) {
  std::size_t backslash = path.rfind('\\');
  return backslash != kNone ? backslash : path.rfind('/');
}

}  // namespace

std::string Corvex::PathOnly(std::string_view fPath) {
  std::string_view path = ArgumentOrValue(*this, fPath);
  std::size_t separator = LastSeparator(path);
  // The separator itself is dropped: "C:\dir\a.txt" gives "C:\dir", and a bare file name gives an
  // empty folder.
  return separator == kNone ? std::string() : std::string(path.substr(0, separator));
}

std::string Corvex::FileNameOnly(std::string_view fPath, int pIncludeExtension) {
  std::string_view path = ArgumentOrValue(*this, fPath);
  if (path.empty() || path.back() == '/' || path.back() == '\\') return {};
  std::size_t separator = LastSeparator(path);
  std::string_view name = separator == kNone ? path : path.substr(separator + 1);
  if (pIncludeExtension != 0) return std::string(name);
  // A dot that starts the name after a separator does not begin an extension; without a
  // separator it leaves nothing.
  std::size_t dot = name.rfind('.');
  if (dot == kNone || (dot == 0 && separator != kNone)) return std::string(name);
  return std::string(name.substr(0, dot));
}

std::string Corvex::ExtensionOnly(std::string_view fPath) {
  std::string_view path = ArgumentOrValue(*this, fPath);
  if (path.empty() || path.back() == '/' || path.back() == '\\' || path.back() == '.') return {};
  // Looking for a dot or a separator in one search keeps a dot in a folder name out: "C:\a.b\file"
  // meets the backslash first and has no extension. For a one-character path the subtraction wraps
  // round to npos, which searches the whole text.
  std::size_t mark = path.find_last_of("./\\", path.size() - 2);
  return mark != kNone && path[mark] == '.' ? std::string(path.substr(mark + 1)) : std::string();
}

std::string Corvex::CleanFileName(std::string_view pFullPath, std::string_view pReplaceChar,
                                  std::uint8_t pAllowPath) {
  const char replacement = pReplaceChar.empty() ? '_' : pReplaceChar[0];
  std::string allowed = ".,=+-_!@ #$%(){}[]^~;'";
  if (pAllowPath != 0) allowed.push_back('\\');
  Corvex copy;
  // Without an argument the object's own value is cleaned in place; with one, the work is done on
  // a copy and the object keeps its value.
  Corvex& target = pFullPath.empty() ? *this : copy;
  if (!pFullPath.empty()) copy.SetValue(Clipped(pFullPath));
  if (target._DataEnd == 0) return {};
  // The colon is not in the allowed list, so KeepChars would replace it. A drive colon is noted
  // first and put back afterwards at the same index, which needs the replacement to be one
  // character for one: "C:\a?b" becomes "C:\a_b".
  const bool drive = pAllowPath != 0 && target._DataEnd > 1 && target.Value.Address[1] == ':';
  target.KeepChars(allowed, std::string_view(&replacement, 1), 1);
  if (drive) target.Value.Address[1] = ':';
  return target.GetValue();
}
