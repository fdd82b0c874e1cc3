// CEF_BaseResponseClass: what every reply keeps of a received message: id, error code, error
// text and command. Lives for one delivery of a received message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/core/ipc_message.h"

class CEF_FrameClass;

class CEF_BaseResponseClass : public CEF_BaseClass {
 public:
  CEF_BaseResponseClass();

  virtual void Init(CEF_IPCMessageClass& message);
  virtual int GetID();
  virtual int GetError();
  virtual std::string GetErrorMessage();
  virtual std::string GetCommand();

  std::int32_t LError = 0;
  std::int32_t LId = 0;
  std::unique_ptr<Corvex> ZqErrorMessage;
  std::unique_ptr<Corvex> ZqCommand;
};

// The numbering every message factory shares: each request takes the next number of the
// factory's own counter, and so does each response (which keeps the request's id instead).
template <typename Message>
class CEF_MessageFactoryBase : public CEF_BaseClass {
 public:
  std::int32_t LastMessageId = 0;

 protected:
  // A new message of the kind, or none when building it failed.
  std::unique_ptr<Message> Build(int typeBits, int id, int desiredEncoding, int desiredCodePage) {
    auto message = std::make_unique<Message>();
    if (!message->Init(typeBits, id, desiredEncoding, desiredCodePage)) return nullptr;
    return message;
  }
  std::unique_ptr<Message> NextRequest(int typeBits, int desiredEncoding, int desiredCodePage) {
    ++LastMessageId;
    return Build(typeBits, LastMessageId, desiredEncoding, desiredCodePage);
  }
  std::unique_ptr<Message> NextResponse(int typeBits, int requestId, int desiredEncoding,
                                        int desiredCodePage) {
    ++LastMessageId;
    return Build(typeBits, requestId, desiredEncoding, desiredCodePage);
  }
};
