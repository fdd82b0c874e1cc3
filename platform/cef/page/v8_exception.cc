#include "platform/cef/page/v8_exception.h"

#include "platform/cef/strings.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

std::u16string Utf16(const char* text) {
  return text != nullptr ? cef_impl::FromUtf8(text) : std::u16string();
}

struct V8ExceptionEntries {
  static const ExceptionFacts* Facts(cef_v8exception_t* self) {
    V8Exception* exception = V8Exception::Ours(self);
    return exception != nullptr ? &exception->facts() : nullptr;
  }
  template <std::u16string ExceptionFacts::*Text>
  static cef_string_userfree_t CEF_CALLBACK TextOf(cef_v8exception_t* self) {
    const ExceptionFacts* facts = Facts(self);
    return facts != nullptr ? cef_impl::NewUserFree(facts->*Text) : nullptr;
  }
  template <int ExceptionFacts::*Number>
  static int CEF_CALLBACK NumberOf(cef_v8exception_t* self) {
    const ExceptionFacts* facts = Facts(self);
    return facts != nullptr ? facts->*Number : 0;
  }
  // Positions within the script are not known.
  static int CEF_CALLBACK Unknown(cef_v8exception_t*) { return 0; }
  static int CEF_CALLBACK end_column(cef_v8exception_t* self) {
    return NumberOf<&ExceptionFacts::start_column>(self);
  }
};

}  // namespace

V8Exception::V8Exception(ExceptionFacts facts) : facts_(std::move(facts)) {
  using E = V8ExceptionEntries;
  cef_v8exception_t& t = *table();
  t.get_message = &E::TextOf<&ExceptionFacts::message>;
  t.get_source_line = &E::TextOf<&ExceptionFacts::source_line>;
  t.get_script_resource_name = &E::TextOf<&ExceptionFacts::script_resource_name>;
  t.get_line_number = &E::NumberOf<&ExceptionFacts::line_number>;
  t.get_start_position = &E::Unknown;
  t.get_end_position = &E::Unknown;
  t.get_start_column = &E::NumberOf<&ExceptionFacts::start_column>;
  t.get_end_column = &E::end_column;
}

ExceptionFacts FactsOf(JSCException* exception) {
  ExceptionFacts facts;
  if (exception == nullptr) return facts;
  glib::UniquePtr<char> text(jsc_exception_to_string(exception));
  facts.message = Utf16(text.get());
  facts.script_resource_name = Utf16(jsc_exception_get_source_uri(exception));
  facts.line_number = static_cast<int>(jsc_exception_get_line_number(exception));
  guint column = jsc_exception_get_column_number(exception);
  facts.start_column = column > 0 ? static_cast<int>(column) - 1 : 0;
  return facts;
}

cef_v8exception_t* NewException(JSCException* exception) {
  return (new V8Exception(FactsOf(exception)))->Leak();
}

}  // namespace cef_page
