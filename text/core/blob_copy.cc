// Copies between the value and a BLOB field.
#include "platform/runtime/blob.h"
#include "text/corvex.h"

bool Corvex::FromBlob(const runtime::Blob* pBlob) {
  if (pBlob == nullptr || pBlob->Size() <= 0) {
    Free();
    ErrorTrap("FromBlob", "The passed BLOB pointer was null or the BLOB did not contain any data.",
              0);
    return false;
  }
  Base64 = 0;
  if (StreamFileName) {  // setting while streaming: the buffered bytes are written first
    // Free without force flushes but keeps the stream file, so Append adds the BLOB to the same
    // stream.
    Free();
    Append(pBlob);
    return true;
  }
  // _DataEnd is already set to the BLOB's size when this returns, so the read below only has to
  // fill the bytes.
  char* destination = ReadyForValue(pBlob->Size());
  if (destination == nullptr) return false;
  pBlob->Read(0, destination, pBlob->Size());
  return true;
}

bool Corvex::ToBlob(runtime::Blob* pBlob) {
  if (pBlob == nullptr) {
    ErrorTrap("ToBlob", "The passed BLOB pointer was null", 0);
    return false;
  }
  // Both sizings must succeed before a byte is written; an empty value needs no write and leaves
  // the BLOB at size 0.
  if (!pBlob->SetSize(0) || !pBlob->SetSize(_DataEnd)) {
    ErrorTrap("ToBlob", "The BLOB could not be sized to " + std::to_string(_DataEnd) + " bytes", 1);
    return false;
  }
  if (_DataEnd > 0) pBlob->Write(0, Value.Address, _DataEnd);
  return true;
}
