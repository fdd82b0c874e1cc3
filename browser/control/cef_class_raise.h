// How a handler interface method of the control raises its event (included by the files that
// hold those methods).
#pragma once

#include <memory>
#include <utility>

#include "browser/control/cef_class.h"

template <typename Args, typename... Values>
LRESULT CEF_Class::Raise(int code, Values&&... values) {
  auto arguments = std::make_unique<Args>();
  arguments->Init(std::forward<Values>(values)...);
  LRESULT result = 0;
  // The object goes with the event, or Invoke frees it when the event did not run.
  Invoke(code, arguments.release(), result);
  return result;
}
