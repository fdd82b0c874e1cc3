// The queue records a browser control owns: request headers, form fields and cookies of its
// scripted requests, page-query arguments and results, and PDF prints in flight. A record's own
// objects go with the last copy of the record (queues copy records in and out).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "browser/core/pdf_print_callback.h"
#include "text/corvex.h"

struct CEF_HeaderQType {
  std::string Name;       // 255 characters
  std::string UpperName;  // the lookup key
  std::string Value;
  std::uint8_t Merged = 0;
};

struct CEF_FormFieldQType {
  std::string Name;
  std::string UpperName;
  std::shared_ptr<Corvex> Value;
  std::int32_t FieldIsFileName = 0;
  std::string CustomHeader;
  std::string ContentType;
};

struct CEF_CookieQType {
  std::string Name;  // 80 characters, upper-cased
  std::shared_ptr<Corvex> Value;
  std::shared_ptr<Corvex> Path;
  std::int32_t ExpiresDate = 0;
  std::int32_t ExpiresTime = 0;
  std::string Domain;
  std::int32_t Secure = 0;
};

struct CEF_GXParameterQType {
  std::int32_t Position = 0;
  std::int32_t SubPosition = 0;
  std::int32_t Type = 0;
  std::string Name;
  std::shared_ptr<Corvex> Value;
};

struct CEF_GXReturnQType {
  std::int32_t Type = 0;
  std::string Name;
  std::shared_ptr<Corvex> Value;
  std::shared_ptr<CEF_DictionaryValueClass> Object;
  std::shared_ptr<CEF_ListValueClass> Array;
};

// The control holds one reference to `Callback` until the print has finished.
struct CEF_PrintPDFCallbackQType {
  CEF_PDFPrintCallbackClass* Callback = nullptr;
  std::int32_t CallbackId = 0;
};
