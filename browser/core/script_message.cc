/*
 * Carries a script, its typed result and the engine-ready notice between processes as named
 * message parameters. The factory's public methods get a message from _Create or _CreateResponse,
 * either of which may return null, and then add the command and any script. Each setter stores
 * under a fixed key that the getter of the same name reads back. On the receiving side,
 * CEF_ScriptResponseClass::Init reads the type name first and then the one value that belongs to
 * it. The response's getters afterwards answer from its own fields, without the message.
 */
#include "browser/core/script_message.h"

#include <charconv>

#include "text/corvex.h"

bool CEF_ScriptMessageClass::InitFromProcessMessage(CEF_ProcessMessageClass& message) {
  if (!CEF_IPCMessageClass::InitFromProcessMessage(message)) return false;
  // A bit test rather than an equality test, so responses pass too: their type is kIpcScript |
  // kIpcResponse, and 5 & 4 is still 4.
  if ((IPCMessageType & kIpcScript) == 0) {
    Log("not a SCRIPT message");
    return false;
  }
  Inited = 1;
  return true;
}

bool CEF_ScriptMessageClass::SetScript(const Corvex& script) {
  return AddParameter("Script", script);
}
bool CEF_ScriptMessageClass::GetScript(Corvex& script) { return GetParameter("Script", script); }
bool CEF_ScriptMessageClass::SetLineNumber(std::int32_t line) {
  return AddParameter("LineNumber", line);
}
std::int32_t CEF_ScriptMessageClass::GetLineNumber() { return Number<std::int32_t>("LineNumber"); }
bool CEF_ScriptMessageClass::SetValueType(std::string_view type) {
  return AddParameter("ValueType", type);
}
std::string CEF_ScriptMessageClass::GetValueType() {
  std::string type;
  GetParameter("ValueType", type);
  return type;
}
// The boolean travels as a 32-bit integer and is not reduced to 0 or 1.
bool CEF_ScriptMessageClass::SetBoolValue(std::int32_t value) {
  return AddParameter("BoolValue", value);
}
std::int32_t CEF_ScriptMessageClass::GetBoolValue() { return Number<std::int32_t>("BoolValue"); }
bool CEF_ScriptMessageClass::SetIntValue(std::int32_t value) {
  return AddParameter("IntValue", value);
}
std::int32_t CEF_ScriptMessageClass::GetIntValue() { return Number<std::int32_t>("IntValue"); }
bool CEF_ScriptMessageClass::SetUIntValue(std::uint32_t value) {
  return AddParameter("UIntValue", value);
}
std::uint32_t CEF_ScriptMessageClass::GetUIntValue() { return Number<std::uint32_t>("UIntValue"); }
bool CEF_ScriptMessageClass::SetDoubleValue(double value) {
  return AddParameter("DoubleValue", value);
}
double CEF_ScriptMessageClass::GetDoubleValue() { return Number<double>("DoubleValue"); }
// The date crosses as a double of epoch seconds. GetDateValue therefore returns seconds, and the
// response rebuilds the broken-down time with FromEpoch.
bool CEF_ScriptMessageClass::SetDateValue(CEF_TimeClass& date) {
  double seconds = 0;
  date.ToEpoch(seconds);
  return AddParameter("DateValue", seconds);
}
double CEF_ScriptMessageClass::GetDateValue() { return Number<double>("DateValue"); }
bool CEF_ScriptMessageClass::SetStringValue(const Corvex& value) {
  return AddParameter("StringValue", value);
}
bool CEF_ScriptMessageClass::GetStringValue(Corvex& value) {
  return GetParameter("StringValue", value);
}

using ScriptMessage = CEF_ScriptMessageFactoryClass::Message;

// Both outcomes are logged and a null message is handed on, so callers test the pointer before
// setting anything on it.
ScriptMessage CEF_ScriptMessageFactoryClass::_Create(int desiredEncoding, int desiredCodePage) {
  ScriptMessage message = NextRequest(kIpcScript, desiredEncoding, desiredCodePage);
  Log(message ? "created script message" : "failed to init script message request");
  return message;
}

// The caller supplies the request id, unlike in _Create, because the answer has to be matched to
// the request it belongs to.
ScriptMessage CEF_ScriptMessageFactoryClass::_CreateResponse(int requestId,
                                                             std::string_view command,
                                                             int desiredEncoding,
                                                             int desiredCodePage) {
  ScriptMessage message =
      NextResponse(kIpcScript | kIpcResponse, requestId, desiredEncoding, desiredCodePage);
  if (message) message->SetCommand(command);
  return message;
}

ScriptMessage CEF_ScriptMessageFactoryClass::CreateScriptWithCallback(const Corvex& script,
                                                                      int desiredEncoding,
                                                                      int desiredCodePage) {
  ScriptMessage message = _Create(desiredEncoding, desiredCodePage);
  if (message) {
    message->SetCommand("CallScript");
    message->SetScript(script);
  }
  return message;
}

// The command alone is the announcement; no parameters are added.
ScriptMessage CEF_ScriptMessageFactoryClass::CreateV8EngineReady(int desiredEncoding,
                                                                 int desiredCodePage) {
  Log("creating v8 engine ready");
  ScriptMessage message = _Create(desiredEncoding, desiredCodePage);
  if (!message) {
    Log("failed to create script message");
    return message;
  }
  Log("setting command");
  message->SetCommand("V8EngineReady");
  return message;
}

// Adds no value type or value. Until SetValueType and the matching value setter are called on the
// result, the receiver's Init finds no type to match.
ScriptMessage CEF_ScriptMessageFactoryClass::CreateGetScriptResponse(int requestId,
                                                                     std::string_view command,
                                                                     int desiredEncoding,
                                                                     int desiredCodePage) {
  return _CreateResponse(requestId, command, desiredEncoding, desiredCodePage);
}

// The 20 spaces match no type name, so the typed getters return false until Init has run. The text
// and date holders are created here because Init and the getters dereference them without a check.
CEF_ScriptResponseClass::CEF_ScriptResponseClass()
    : ValueType(20, ' '),
      StringValue(std::make_unique<Corvex>()),
      DateValue(std::make_unique<CEF_TimeClass>()) {}

// The padding is dropped before comparing, so "INT" followed by 17 spaces equals "INT". The
// comparison is case-sensitive.
bool CEF_ScriptResponseClass::Is(std::string_view type) const {
  return Corvex::Clipped(ValueType) == type;
}

// Writes only the field of the type that arrived, plus its text form where there is one. Fields of
// the other types keep what they held before, and an unknown type leaves them all as they were.
void CEF_ScriptResponseClass::Init(CEF_FrameClass* frame, CEF_ScriptMessageClass& message) {
  CEF_BaseResponseClass::Init(message);
  Frame = frame;
  // Forces the name to exactly 20 characters: substr cuts a longer one and resize pads a shorter
  // one, so "STRING" gains 14 spaces.
  ValueType.assign(message.GetValueType().substr(0, 20));
  ValueType.resize(20, ' ');
  if (Is("BOOL")) {
    BoolValue = message.GetBoolValue();
    // The text is the number, so a true result sent as 1 reads "1", not "true".
    StringValue->SetValue(std::to_string(BoolValue));
  } else if (Is("DATE")) {
    DateValue->FromEpoch(message.GetDateValue());
  } else if (Is("DOUBLE")) {
    DoubleValue = message.GetDoubleValue();
    // to_chars writes the shortest text that reads back as the same double, such as "0.5". That is
    // at most 24 characters, so 32 are enough. It adds no terminating zero, hence the length taken
    // from the end pointer.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, DoubleValue).ptr;
    StringValue->SetValue(std::string_view(text, static_cast<size_t>(end - text)));
  } else if (Is("INT")) {
    IntValue = message.GetIntValue();
    StringValue->SetValue(std::to_string(IntValue));
  } else if (Is("STRING")) {
    message.GetStringValue(*StringValue);
  } else if (Is("UINT")) {
    UIntValue = message.GetUIntValue();
    StringValue->SetValue(std::to_string(UIntValue));
  }
  // Read whatever the type was, so a message that matched no branch above still delivers its line
  // number.
  ExceptionLineNo = message.GetLineNumber();
}

std::string CEF_ScriptResponseClass::GetValueType() { return ValueType; }

// The out parameter is written even when the type differs, and only the return value says whether
// it is the result. After an INT result of 7 in a fresh object, this gives 0 and false.
bool CEF_ScriptResponseClass::GetBoolValue(std::int32_t& value) {
  value = BoolValue;
  return Is("BOOL");
}

bool CEF_ScriptResponseClass::GetIntValue(std::int32_t& value) {
  value = IntValue;
  return Is("INT");
}

bool CEF_ScriptResponseClass::GetUIntValue(std::uint32_t& value) {
  value = UIntValue;
  return Is("UINT");
}

bool CEF_ScriptResponseClass::GetDoubleValue(double& value) {
  value = DoubleValue;
  return Is("DOUBLE");
}

bool CEF_ScriptResponseClass::GetDateValue(double& seconds) {
  seconds = 0;
  DateValue->ToEpoch(seconds);
  return Is("DATE");
}

// Also hands out the text Init built for other types: an INT result of 7 gives "7" but returns
// false.
bool CEF_ScriptResponseClass::GetStringValue(Corvex& value) {
  value.SetValue(StringValue->GetValue());
  value.Encoding = StringValue->Encoding;
  return Is("STRING");
}

std::string CEF_ScriptResponseClass::GetValue() { return StringValue->GetValue(); }
