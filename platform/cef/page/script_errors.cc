/*
 * Passes a document's script errors to a native callback by wrapping it in a script function and
 * giving that to the listener helper, which calls it with message, source, line and column in that
 * order.
 */
#include "platform/cef/page/script_errors.h"

#include <vector>

#include "platform/cef/page/native_function.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

std::string TextAt(const std::vector<JSCValue*>& arguments, size_t index) {
  // Missing arguments and failed conversions give empty text, so a report is made even when
  // details are absent.
  if (index >= arguments.size()) return {};
  glib::UniquePtr<char> text(jsc_value_to_string(arguments[index]));
  return text ? std::string(text.get()) : std::string();
}

int NumberAt(const std::vector<JSCValue*>& arguments, size_t index) {
  return index < arguments.size() ? jsc_value_to_int32(arguments[index]) : 0;
}

}  // namespace

void ListenForErrors(V8Context& context, std::function<void(const ScriptError&)> report) {
  glib::Ref<JSCValue> native = NewNative(
      context, "report",
      [report = std::move(report)](V8Context&, JSCValue*, const std::vector<JSCValue*>& args) {
        report({TextAt(args, 0), TextAt(args, 1), NumberAt(args, 2), NumberAt(args, 3)});
        return glib::Ref<JSCValue>();
      });
  context.helpers().Call(Helper::kListenForErrors, {native.get()});
}

}  // namespace cef_page
