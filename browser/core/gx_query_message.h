// The page-query kind of the inter-process message (type bits 8, responses 9): a call from a
// page script with numbered arguments "arg1".."argN", and the program's answer to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/core/response.h"

class CEF_GXQueryMessageBaseClass : public CEF_IPCMessageClass {
 public:
  bool InitFromProcessMessage(CEF_ProcessMessageClass& message) override;
  std::int32_t GetNumberOfArgs() const { return LNumberOfArgs; }
  // Writes "NumberOfArgs"; the count kept here does not change.
  void SetNumberOfArgs(std::int32_t count);

  std::int32_t LNumberOfArgs = 0;

 protected:
  virtual void ReadMessage();
};

class CEF_GXQueryMessageRequestClass : public CEF_GXQueryMessageBaseClass {
 public:
  bool HasSuccessFunction() const { return BHasSuccessFunction != 0; }
  bool HasFailFunction() const { return BHasFailFunction != 0; }

  std::uint8_t BHasSuccessFunction = 0;
  std::uint8_t BHasFailFunction = 0;

 protected:
  void ReadMessage() override;
};

class CEF_GXQueryMessageResponseClass : public CEF_GXQueryMessageBaseClass {
 public:
  virtual void SetResult(std::int32_t result);
  virtual std::int32_t GetResult() { return LResult; }
  // Each value takes the next number, also when storing it fails.
  void AddString(std::string_view value);
  void AddString(const Corvex& value);
  void AddInteger(std::int32_t value);
  void AddReal(double value);
  void AddObject(CEF_DictionaryValueClass& value);
  void AddArray(CEF_ListValueClass& value);
  // Writes the count; called once, after the last value.
  void CompleteMessage();

  std::int32_t LResult = 0;

 protected:
  void ReadMessage() override;

 private:
  std::string NextKey();
};

class CEF_GXQueryMessageFactoryClass
    : public CEF_MessageFactoryBase<CEF_GXQueryMessageRequestClass> {
 public:
  using Request = std::unique_ptr<CEF_GXQueryMessageRequestClass>;
  using Response = std::unique_ptr<CEF_GXQueryMessageResponseClass>;
  virtual Request _Create(int desiredEncoding, int desiredCodePage);
  virtual Response _CreateResponse(int queryId, int desiredEncoding, int desiredCodePage);
  // The query carries `id` on the wire as well as in GetID.
  virtual Request CreateGXQuery(std::int32_t id);
  virtual Response CreateGXQuerySuccessResponse(std::int32_t queryId);
  virtual Response CreateGXQueryFailResponse(std::int32_t queryId);
};

// A received page query as the page-query handlers read it; arguments count from 1.
class CEF_GXQueryClass : public CEF_BaseResponseClass {
 public:
  using CEF_BaseResponseClass::Init;
  virtual void Init(CEF_FrameClass* frame, CEF_GXQueryMessageRequestClass& message);
  CEF_FrameClass* GetFrame() { return Frame; }
  std::int32_t GetNumberOfArguments();
  std::int32_t GetArgumentType(std::int32_t number);
  // Always ANSI text in the default code page, whatever the query asked for.
  bool GetString(std::int32_t number, Corvex& value);
  bool GetBool(std::int32_t number);
  std::int32_t GetInt(std::int32_t number);
  double GetDouble(std::int32_t number);
  bool GetDictionary(std::int32_t number, CEF_DictionaryValueClass& value);
  bool HasSuccessFunction();
  bool HasFailFunction();

  CEF_FrameClass* Frame = nullptr;
  CEF_GXQueryMessageRequestClass* GXMessage = nullptr;

 private:
  CEF_DictionaryValueClass* Parameters();
};
