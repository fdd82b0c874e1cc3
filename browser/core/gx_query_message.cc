/*
 * Turns received process messages into page queries and builds the program's answers. On receipt,
 * the inherited slot reading runs first, then the type test, then ReadMessage, which the request
 * and response classes extend after calling the base version. For an answer, the factory writes
 * the header and the result, the Add methods number the values through LNumberOfArgs, and
 * CompleteMessage stores the final count. Both directions rely on the same key format from ArgKey.
 */
#include "browser/core/gx_query_message.h"

#include <algorithm>

#include "text/corvex.h"

namespace {

// ArgKey(1) gives "arg1". The number is not range-checked, so 0 or a number past the count simply
// names a key no Add method writes.
std::string ArgKey(std::int32_t number) { return "arg" + std::to_string(number); }

}  // namespace

// The base call has already set Inited when the type test fails, so callers must go by the return
// value and not by Inited.
bool CEF_GXQueryMessageBaseClass::InitFromProcessMessage(CEF_ProcessMessageClass& message) {
  if (!CEF_IPCMessageClass::InitFromProcessMessage(message)) return false;
  // Tests one bit, not equality: a request (8) and a response (9) both pass, since 9 & 8 is 8.
  if ((IPCMessageType & kIpcGxQuery) == 0) {
    Log("not a GXQuery message");
    return false;
  }
  ReadMessage();
  return true;
}

void CEF_GXQueryMessageBaseClass::SetNumberOfArgs(std::int32_t count) {
  AddParameter("NumberOfArgs", count);
}

// The count comes from the other process: one that claims more arguments than the message has
// entries would make its readers loop over billions of absent keys.
void CEF_GXQueryMessageBaseClass::ReadMessage() {
  if (!GetParameter("NumberOfArgs", LNumberOfArgs)) Log("failed to get number of args");
  // The bound counts every entry, "NumberOfArgs" included. With that key, "arg1" and "arg2" there
  // are 3 entries: a count of 2 stays 2, 1000000 becomes 3 and −5 becomes 0. Readers can therefore
  // still meet an absent key.
  int entries = ParametersDictionary != nullptr ? ParametersDictionary->get_size() : 0;
  LNumberOfArgs = std::clamp(LNumberOfArgs, 0, entries);
  Inited = 1;
}

void CEF_GXQueryMessageRequestClass::ReadMessage() {
  CEF_GXQueryMessageBaseClass::ReadMessage();
  // A bit set: 1 means a success function, 2 a fail function, 3 both. A value of 2 leaves
  // BHasSuccessFunction at 0 and sets BHasFailFunction to 1.
  std::int32_t functions = 0;
  if (GetParameter("AvailableFunctions", functions)) {
    BHasSuccessFunction = (functions & 1) != 0 ? 1 : 0;
    BHasFailFunction = (functions & 2) != 0 ? 1 : 0;
  }
}

void CEF_GXQueryMessageResponseClass::ReadMessage() {
  CEF_GXQueryMessageBaseClass::ReadMessage();
  if (!GetParameter("Result", LResult)) Log("Failed to read result of GXQuery response message");
}

void CEF_GXQueryMessageResponseClass::SetResult(std::int32_t result) {
  AddParameter("Result", result);
}

// Increments before making the key, so the first value after a count of 0 goes to "arg1" and
// LNumberOfArgs is at once the last number used and the total to write.
std::string CEF_GXQueryMessageResponseClass::NextKey() { return ArgKey(++LNumberOfArgs); }

void CEF_GXQueryMessageResponseClass::AddString(std::string_view value) {
  AddParameter(NextKey(), value);
}

void CEF_GXQueryMessageResponseClass::AddString(const Corvex& value) {
  AddString(value.UsedBytes());
}

void CEF_GXQueryMessageResponseClass::AddInteger(std::int32_t value) {
  AddParameter(NextKey(), value);
}

void CEF_GXQueryMessageResponseClass::AddReal(double value) { AddParameter(NextKey(), value); }

// AddParameter passes on a new reference, so the caller's wrapper keeps its own and must still
// release it.
void CEF_GXQueryMessageResponseClass::AddObject(CEF_DictionaryValueClass& value) {
  AddParameter(NextKey(), value);
}

void CEF_GXQueryMessageResponseClass::AddArray(CEF_ListValueClass& value) {
  AddParameter(NextKey(), value);
}

// The Add methods change only the local count; this puts it where the receiver's ReadMessage looks
// for it.
void CEF_GXQueryMessageResponseClass::CompleteMessage() { SetNumberOfArgs(LNumberOfArgs); }

using GXRequest = CEF_GXQueryMessageFactoryClass::Request;
using GXResponse = CEF_GXQueryMessageFactoryClass::Response;

GXRequest CEF_GXQueryMessageFactoryClass::_Create(int desiredEncoding, int desiredCodePage) {
  return NextRequest(kIpcGxQuery, desiredEncoding, desiredCodePage);
}

GXResponse CEF_GXQueryMessageFactoryClass::_CreateResponse(int queryId, int desiredEncoding,
                                                           int desiredCodePage) {
  // Answers advance the counter too, but carry queryId, by which the page finds the query they
  // belong to.
  ++LastMessageId;
  auto message = std::make_unique<CEF_GXQueryMessageResponseClass>();
  if (!message->Init(kIpcGxQuery | kIpcResponse, queryId, desiredEncoding, desiredCodePage)) {
    // Leaving here destroys the half-built message, so callers get either a complete header or
    // null.
    return nullptr;
  }
  return message;
}

// Building with the counter's number and then changing only the id kept here would let the
// page match the answer to a different query than the one it sent.
GXRequest CEF_GXQueryMessageFactoryClass::CreateGXQuery(std::int32_t id) {
  Log("creating GX Query ");
  ++LastMessageId;
  GXRequest message = Build(kIpcGxQuery, id, 0, -1);
  if (message) {
    Log("setting command");
    message->SetCommand("GXQuery");
  }
  return message;
}

GXResponse CEF_GXQueryMessageFactoryClass::CreateGXQuerySuccessResponse(std::int32_t queryId) {
  GXResponse message = _CreateResponse(queryId, 0, -1);
  if (message) message->SetResult(1);
  return message;
}

GXResponse CEF_GXQueryMessageFactoryClass::CreateGXQueryFailResponse(std::int32_t queryId) {
  GXResponse message = _CreateResponse(queryId, 0, -1);
  if (message) message->SetResult(0);
  return message;
}

// Stores plain pointers without taking ownership: the frame and the message must outlive this
// object's use.
void CEF_GXQueryClass::Init(CEF_FrameClass* frame, CEF_GXQueryMessageRequestClass& message) {
  CEF_BaseResponseClass::Init(message);
  Frame = frame;
  GXMessage = &message;
}

// Borrowed from the message; null before Init. The typed getters below depend on this test and
// then return false or zero.
CEF_DictionaryValueClass* CEF_GXQueryClass::Parameters() {
  return GXMessage != nullptr ? GXMessage->ParametersDictionary.get() : nullptr;
}

std::int32_t CEF_GXQueryClass::GetNumberOfArguments() {
  return GXMessage != nullptr ? GXMessage->GetNumberOfArgs() : 0;
}

std::int32_t CEF_GXQueryClass::GetArgumentType(std::int32_t number) {
  return GXMessage != nullptr ? GXMessage->GetParameterType(ArgKey(number)) : 0;
}

bool CEF_GXQueryClass::GetString(std::int32_t number, Corvex& value) {
  if (Parameters() == nullptr) return false;
  // Bypasses GetParameter, which would convert with the encoding and code page the message itself
  // carries.
  return Parameters()->get_string(ArgKey(number), value, Corvex::kAnsi, -1) != 0;
}

bool CEF_GXQueryClass::GetBool(std::int32_t number) {
  return Parameters() != nullptr && Parameters()->get_bool(ArgKey(number)) != 0;
}

// A 0 may be a stored zero or a missing query; GetArgumentType helps to tell them apart.
std::int32_t CEF_GXQueryClass::GetInt(std::int32_t number) {
  return Parameters() != nullptr ? Parameters()->get_int(ArgKey(number)) : 0;
}

double CEF_GXQueryClass::GetDouble(std::int32_t number) {
  return Parameters() != nullptr ? Parameters()->get_double(ArgKey(number)) : 0.0;
}

bool CEF_GXQueryClass::GetDictionary(std::int32_t number, CEF_DictionaryValueClass& value) {
  if (Parameters() == nullptr) return false;
  return value.Adopt(Parameters()->get_dictionary(ArgKey(number)));
}

bool CEF_GXQueryClass::HasSuccessFunction() {
  return GXMessage != nullptr && GXMessage->HasSuccessFunction();
}

bool CEF_GXQueryClass::HasFailFunction() {
  return GXMessage != nullptr && GXMessage->HasFailFunction();
}
