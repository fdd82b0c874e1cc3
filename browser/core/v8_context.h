// CEF_V8ContextClass: wraps the script context of one frame in a page process
// (cef_v8context_t). Used on the page's main thread.
#pragma once

#include <cstdint>

#include "browser/core/v8_exception.h"
#include "browser/core/v8_value.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_v8.h"

class CEF_V8ContextClass : public CEF_WrappedTableClass<cef_v8context_t, "CEF_V8ContextClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Runs the code (converted by the object's own encoding) and hands CEF's result and exception
  // to the caller's wrappers, which adopt them; answers eval's answer.
  virtual int ExecuteJS(const Corvex& code, CEF_V8ValueClass& result,
                        CEF_V8ExceptionClass& exception);

  // eval (code, script URL, start line, result cell, exception cell): CEF writes the result or
  // the exception, each with one reference, into the cells.
  CEF_WRAPPED_CALL(eval, eval)

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
