// CEF_IPCMessageClass: the library's inter-process message "CEF_IPCMessage" and the base of
// every message kind. Its argument list has eight slots: type bits, id, command, error code,
// error text, the parameter dictionary, desired encoding and desired code page. An object is
// built for sending or takes over a received message, then destroyed; one thread uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "browser/core/base_class.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "browser/core/process_message.h"
#include "browser/core/v8_value.h"
#include "browser/core/value.h"

inline constexpr std::string_view kIpcMessageName = "CEF_IPCMessage";
inline constexpr int kIpcResponse = 1;
inline constexpr int kIpcDom = 2;
inline constexpr int kIpcScript = 4;
inline constexpr int kIpcGxQuery = 8;

class CEF_IPCMessageClass : public CEF_BaseClass {
 public:
  CEF_IPCMessageClass();
  ~CEF_IPCMessageClass() override;

  // Builds a new message for sending.
  virtual bool Init(int type, int id, int desiredEncoding, int desiredCodePage);
  // Takes over a received message, which stays the caller's; false when it is not ours.
  virtual bool InitFromProcessMessage(CEF_ProcessMessageClass& message);
  virtual bool IsValid();
  virtual int GetID();
  virtual int GetIPCMessageType();
  // A new reference to the CEF message, the form in which it is sent; nullptr when none.
  virtual void* GetProcessMessageReference();
  virtual int GetDesiredEncoding();
  virtual int GetDesiredCodePage();
  virtual bool SetCommand(std::string_view command);
  virtual bool SetError(int code);
  virtual bool SetError(int code, std::string_view text);
  virtual bool SetError(int code, const Corvex& text);
  virtual bool SetErrorMessage(std::string_view text);
  virtual bool SetErrorMessage(const Corvex& text);

  // Text loses its trailing spaces; a Corvex object is taken whole. An unsigned value above
  // 2^31−1 is stored as a double, so it never arrives as a negative int.
  virtual bool AddParameter(std::string_view name, std::string_view value);
  virtual bool AddParameter(std::string_view name, const Corvex& value);
  virtual bool AddParameter(std::string_view name, std::int32_t value);
  virtual bool AddParameter(std::string_view name, std::uint32_t value);
  virtual bool AddParameter(std::string_view name, double value);
  virtual bool AddParameter(std::string_view name, CEF_ValueClass& value);
  // By the value's kind: strings, numbers (as AddParameter of a number), booleans and null as
  // themselves; objects and arrays as dictionaries (CEF_DictionaryValueClass::FromV8Object);
  // functions, dates and undefined are not stored (false).
  virtual bool AddParameter(std::string_view name, CEF_V8ValueClass& value);
  virtual bool AddParameter(std::string_view name, CEF_ListValueClass& value);
  virtual bool AddParameter(std::string_view name, CEF_DictionaryValueClass& value);

  // Texts convert by the message's desired encoding and code page; absent or empty answers
  // false with the target unchanged. Numbers answer true whenever the message is set up.
  virtual bool GetParameter(std::string_view name, std::string& value);
  virtual bool GetParameter(std::string_view name, Corvex& value);
  virtual bool GetParameter(std::string_view name, std::int32_t& value);
  virtual bool GetParameter(std::string_view name, std::uint32_t& value);
  virtual bool GetParameter(std::string_view name, double& value);
  virtual bool GetParameter(std::string_view name, std::uint8_t& value);
  virtual bool GetParameter(std::string_view name, CEF_DictionaryValueClass& value);
  virtual bool GetParameter(std::string_view name, CEF_ListValueClass& value);
  virtual int GetParameterType(std::string_view name);

  std::string GetCommand();
  int GetError();
  std::string GetErrorMessage();
  // A readable rendering of the eight slots, for debug traces.
  std::string ArgumentsToString();

  // The message in use: one built by Init, which goes with this object, or a received one,
  // which stays the caller's.
  std::variant<std::unique_ptr<CEF_ProcessMessageClass>, CEF_ProcessMessageClass*> ProcessMessage;
  std::unique_ptr<CEF_ListValueClass> Arguments;
  std::unique_ptr<CEF_DictionaryValueClass> ParametersDictionary;
  std::uint8_t Inited = 0;
  std::int32_t ID = 0;
  std::int32_t IPCMessageType = 0;
  std::int32_t DesiredEncoding = 0;
  std::int32_t DesiredCodePage = -1;

  // The message in use, or nullptr.
  CEF_ProcessMessageClass* Message() const;

 protected:
  bool Received() const { return std::holds_alternative<CEF_ProcessMessageClass*>(ProcessMessage); }
  bool SetUp() const { return Message() != nullptr && Arguments != nullptr; }
};
