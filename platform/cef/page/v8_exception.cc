/*
 * Copies what a JSCException tells into ExceptionFacts and serves the copy through the
 * cef_v8exception_t table. NewException runs the whole path: FactsOf reads the engine's exception,
 * the constructor keeps the facts and fills the table, and Leak hands the reference to the caller.
 * The table's members then read the facts and not the engine.
 */
#include "platform/cef/page/v8_exception.h"

#include "platform/cef/page/fact_readers.h"
#include "platform/cef/strings.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

// Null text, as for an exception without a source, becomes the empty string.
std::u16string Utf16(const char* text) {
  return text != nullptr ? cef_impl::FromUtf8(text) : std::u16string();
}

using Entries = FactReaders<V8Exception, cef_v8exception_t, ExceptionFacts>;

}  // namespace

// Positions within the script are not known; a column is known only where the error starts.
V8Exception::V8Exception(ExceptionFacts facts) : facts_(std::move(facts)) {
  cef_v8exception_t& t = *table();
  t.get_message = &Entries::TextOf<&ExceptionFacts::message>;
  t.get_source_line = &Entries::TextOf<&ExceptionFacts::source_line>;
  t.get_script_resource_name = &Entries::TextOf<&ExceptionFacts::script_resource_name>;
  t.get_line_number = &Entries::NumberOf<&ExceptionFacts::line_number>;
  t.get_start_position = &Entries::Unknown;
  t.get_end_position = &Entries::Unknown;
  t.get_start_column = &Entries::NumberOf<&ExceptionFacts::start_column>;
  // Both columns read start_column, so a start of 4 also answers an end of 4.
  t.get_end_column = &Entries::NumberOf<&ExceptionFacts::start_column>;
}

ExceptionFacts FactsOf(JSCException* exception) {
  ExceptionFacts facts;
  if (exception == nullptr) return facts;
  glib::UniquePtr<char> text(jsc_exception_to_string(exception));
  facts.message = Utf16(text.get());
  facts.script_resource_name = Utf16(jsc_exception_get_source_uri(exception));
  facts.line_number = static_cast<int>(jsc_exception_get_line_number(exception));
  guint column = jsc_exception_get_column_number(exception);
  // The engine counts columns from 1 and the facts from 0, so column 5 becomes 4. An unknown
  // column, 0, stays 0 instead of turning into -1.
  facts.start_column = column > 0 ? static_cast<int>(column) - 1 : 0;
  return facts;
}

cef_v8exception_t* NewException(JSCException* exception) {
  return (new V8Exception(FactsOf(exception)))->Leak();
}

}  // namespace cef_page
