/*
 * Runs a script sent by the browser side and answers with a typed result or an error, and
 * announces that a document is ready. AnswerCallScript checks the command, takes the frame's
 * context and executes the text; PutResult then stores the value with its type name, using JsonOf
 * for values that have no type of their own.
 */
#include "browser/page/script_calls.h"

#include "browser/core/v8_context.h"
#include "browser/page/page_errors.h"
#include "browser/page/page_messaging.h"

namespace page_module {
namespace {

// The JSON text of a value, by the page's own JSON.stringify; empty when it has none.
std::string JsonOf(CEF_V8ContextClass& context, CEF_V8ValueClass& value) {
  CEF_V8ValueClass stringify;
  CEF_V8ExceptionClass exception;
  context.ExecuteJS(Corvex("JSON.stringify"), stringify, exception);
  CefRef<cef_v8value_t> function = stringify.NewReference();
  // The function is looked up in the page on each call, and the page may have replaced it, so it
  // is checked before use.
  if (!function || stringify.is_function() == 0) return {};
  cef_v8value_t* arguments[] = {value.NewReference().Release()};
  CEF_V8ValueClass json;
  json.Adopt(function.get()->execute_function(function.get(), nullptr, 1, arguments));
  Corvex text;
  // If stringify throws, as it does for an object that contains itself, there is no result to
  // adopt and the text is empty. An undefined result fails the string test with the same outcome.
  if (json.Inited == 0 || json.is_string() == 0 || json.get_string_value(text) == 0) return {};
  return std::string(text.UsedBytes());
}

void PutResult(CEF_ScriptMessageClass& response, CEF_V8ContextClass& context,
               CEF_V8ValueClass& result) {
  // The first matching test wins, so the narrower number types come before double: 5 is sent as
  // INT, 3000000000 is past the signed limit of 2147483647 and goes as UINT, and 1.5 goes as
  // DOUBLE.
  if (result.is_bool()) {
    response.SetValueType("BOOL");
    response.SetBoolValue(result.get_bool_value() != 0 ? 1 : 0);
  } else if (result.is_int()) {
    response.SetValueType("INT");
    response.SetIntValue(result.get_int_value());
  } else if (result.is_uint()) {
    response.SetValueType("UINT");
    response.SetUIntValue(result.get_uint_value());
  } else if (result.is_double()) {
    response.SetValueType("DOUBLE");
    response.SetDoubleValue(result.get_double_value());
  } else if (result.is_date()) {
    CefRef<cef_v8value_t> raw = result.NewReference();
    CEF_TimeClass date;
    date.Time_T = raw.get()->get_date_value(raw.get());
    response.SetValueType("DATE");
    response.SetDateValue(date);
  } else {
    response.SetValueType("STRING");
    Corvex text;
    // Strings are sent as they are; through JSON they would gain quotes and escapes.
    if (result.is_string()) result.get_string_value(text);
    std::unique_ptr<Corvex> value = Utf8(result.is_string() ? std::string(text.UsedBytes())
                                                            : JsonOf(context, result));
    response.SetStringValue(*value);
  }
}

}  // namespace

void AnswerCallScript(CEF_FrameClass& frame, CEF_ScriptMessageClass& request) {
  std::string command = request.GetCommand();
  CEF_ScriptMessageFactoryClass factory;
  CEF_ScriptMessageFactoryClass::Message response = factory.CreateGetScriptResponse(
      request.GetID(), command, request.GetDesiredEncoding(), request.GetDesiredCodePage());
  if (!response) return;
  CEF_V8ContextClass context;
  // The command is checked first, so an unknown one is reported as such even in a frame without a
  // context.
  if (command != "CallScript") {
    response->SetError(kUnknownCommand, "unknown script command: " + command);
  } else if (!context.Adopt(frame.get_v8_context())) {
    response->SetError(kNoScriptContext, "the frame runs no scripts");
  } else {
    std::unique_ptr<Corvex> script = Utf8(TextParameter(request, "Script"));
    CEF_V8ValueClass result;
    CEF_V8ExceptionClass exception;
    // A result is used only if the run succeeded and left a value in the wrapper; otherwise the
    // message and line number come from the exception object.
    if (context.ExecuteJS(*script, result, exception) != 0 && result.Inited != 0) {
      PutResult(*response, context, result);
    } else {
      Corvex message;
      exception.get_message(message);
      response->SetError(kScriptException, std::string(message.UsedBytes()));
      response->SetLineNumber(exception.get_line_number());
    }
  }
  SendToBrowser(frame, *response);
}

void SendEngineReady(CEF_FrameClass& frame, CEF_ScriptMessageFactoryClass& factory) {
  CEF_ScriptMessageFactoryClass::Message ready = factory.CreateV8EngineReady(0, -1);
  // If the factory makes no message, the announcement is skipped without an error.
  if (ready) SendToBrowser(frame, *ready);
}

}  // namespace page_module
