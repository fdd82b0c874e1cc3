// The script kind of the inter-process message (type bits 4, responses 5): a script to run in
// the page and its typed result, and the page's announcement that its script engine is ready.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/core/response.h"
#include "browser/core/time.h"

// Adds no fields of its own: the values live in the base message's parameters, so every getter
// looks its key up again.
class CEF_ScriptMessageClass : public CEF_IPCMessageClass {
 public:
  bool InitFromProcessMessage(CEF_ProcessMessageClass& message) override;

  bool SetScript(const Corvex& script);
  bool GetScript(Corvex& script);
  bool SetLineNumber(std::int32_t line);
  std::int32_t GetLineNumber();
  bool SetValueType(std::string_view type);
  std::string GetValueType();
  bool SetBoolValue(std::int32_t value);
  std::int32_t GetBoolValue();
  bool SetIntValue(std::int32_t value);
  std::int32_t GetIntValue();
  bool SetUIntValue(std::uint32_t value);
  std::uint32_t GetUIntValue();
  bool SetDoubleValue(double value);
  double GetDoubleValue();
  bool SetDateValue(CEF_TimeClass& date);
  // Returns epoch seconds, although the setter takes a CEF_TimeClass.
  double GetDateValue();
  bool SetStringValue(const Corvex& value);
  bool GetStringValue(Corvex& value);

 private:
  // The value starts at zero and the lookup's status is dropped, so a key that leaves it unfilled
  // reads as 0, the same as a stored zero.
  template <typename T>
  T Number(std::string_view key) {
    T value{};
    GetParameter(key, value);
    return value;
  }
};

// Each method returns a message the caller owns, or null when it could not be created.
class CEF_ScriptMessageFactoryClass : public CEF_MessageFactoryBase<CEF_ScriptMessageClass> {
 public:
  using Message = std::unique_ptr<CEF_ScriptMessageClass>;
  // Both request builders below call this virtual method, so an override changes how each of them
  // gets its message.
  virtual Message _Create(int desiredEncoding, int desiredCodePage);
  virtual Message _CreateResponse(int requestId, std::string_view command, int desiredEncoding,
                                  int desiredCodePage);
  virtual Message CreateScriptWithCallback(const Corvex& script, int desiredEncoding,
                                           int desiredCodePage);
  virtual Message CreateV8EngineReady(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetScriptResponse(int requestId, std::string_view command,
                                          int desiredEncoding, int desiredCodePage);
};

// Keeps a script's result after the message is gone. Call Init with the message before using the
// getters.
class CEF_ScriptResponseClass : public CEF_BaseResponseClass {
 public:
  CEF_ScriptResponseClass();
  using CEF_BaseResponseClass::Init;
  // The using declaration above keeps the base class's Init overloads callable, which this one
  // would otherwise hide.
  virtual void Init(CEF_FrameClass* frame, CEF_ScriptMessageClass& message);
  // All 20 characters, padding included.
  virtual std::string GetValueType();
  // The typed getters store their field in the argument in any case and return true only when the
  // result has that type.
  virtual bool GetBoolValue(std::int32_t& value);
  virtual bool GetIntValue(std::int32_t& value);
  virtual bool GetUIntValue(std::uint32_t& value);
  virtual bool GetDoubleValue(double& value);
  virtual bool GetDateValue(double& seconds);
  virtual bool GetStringValue(Corvex& value);
  // The result as text for every type but DATE.
  virtual std::string GetValue();
  std::int32_t GetExceptionLineNumber() { return ExceptionLineNo; }

  // Stored as given, with no reference added, so the frame must outlive its use through this
  // pointer.
  CEF_FrameClass* Frame = nullptr;
  std::string ValueType;  // 20 characters, padded with spaces
  std::int32_t BoolValue = 0;
  std::int32_t IntValue = 0;
  std::uint32_t UIntValue = 0;
  double DoubleValue = 0;
  // The received text for STRING; for BOOL, DOUBLE, INT and UINT, the text Init made from the
  // number.
  std::unique_ptr<Corvex> StringValue;
  std::unique_ptr<CEF_TimeClass> DateValue;
  std::int32_t ExceptionLineNo = 0;

 private:
  bool Is(std::string_view type) const;
};
