// The cef_v8exception_t of the page side: what a script threw, copied when it was thrown, so it
// outlives its context. Any thread may read it.
#pragma once

#include <jsc/jsc.h>

#include <string>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/ref_counted.h"

namespace cef_page {

struct ExceptionFacts {
  std::u16string message;      // "TypeError: ..." for an error, the thrown value's text otherwise
  std::u16string source_line;  // empty: the engine does not give it
  std::u16string script_resource_name;
  int line_number = 0;   // from 1; 0 when unknown
  int start_column = 0;  // from 0
};

class V8Exception : public cef_impl::CountedObject<cef_v8exception_t, V8Exception> {
 public:
  explicit V8Exception(ExceptionFacts facts);
  const ExceptionFacts& facts() const { return facts_; }

 private:
  ExceptionFacts facts_;
};

ExceptionFacts FactsOf(JSCException* exception);
// A new exception with one reference for the caller.
cef_v8exception_t* NewException(JSCException* exception);

}  // namespace cef_page
