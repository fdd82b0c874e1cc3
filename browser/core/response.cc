/*
 * Copies the fields of a received message, so the getters answer without going back to it. The
 * constructor makes both text holders, so Init can fill them and the getters can read them at
 * once.
 */
#include "browser/core/response.h"

CEF_BaseResponseClass::CEF_BaseResponseClass()
    : ZqErrorMessage(std::make_unique<Corvex>()), ZqCommand(std::make_unique<Corvex>()) {}

void CEF_BaseResponseClass::Init(CEF_IPCMessageClass& message) {
  LError = message.GetError();
  LId = message.GetID();
  ZqErrorMessage->SetValue(message.GetErrorMessage());
  ZqCommand->SetValue(message.GetCommand());
}

int CEF_BaseResponseClass::GetID() { return LId; }

int CEF_BaseResponseClass::GetError() { return LError; }

std::string CEF_BaseResponseClass::GetErrorMessage() { return ZqErrorMessage->GetValue(); }

std::string CEF_BaseResponseClass::GetCommand() { return ZqCommand->GetValue(); }
