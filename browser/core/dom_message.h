// The DOM kind of the inter-process message (type bits 2, responses 3): the message, its
// factory with one creator per command, and the reply the DOM handlers receive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "browser/core/response.h"

// Adds typed names to the parameters of the base message and declares no data of its own. Most
// fields have a getter returning the text and one returning whether the parameter was found.
class CEF_DomMessageClass : public CEF_IPCMessageClass {
 public:
  // Sets Inited only when the base accepted the message and its type has the DOM bit.
  bool InitFromProcessMessage(CEF_ProcessMessageClass& message) override;

  std::string GetElementID();
  // Fills `value` and returns whether the parameter could be read; use this form where a missing
  // id must be told from an empty one.
  bool GetElementID(Corvex& value);
  bool SetElementID(std::string_view value);
  std::string GetValue();
  bool GetValue(Corvex& value);
  bool SetValue(std::string_view value);
  // Passes the Corvex itself to AddParameter, without turning it into plain text first.
  bool SetValue(const Corvex& value);
  std::string GetAttributeName();
  bool GetAttributeName(Corvex& value);
  bool SetAttributeName(std::string_view value);
  std::string GetTitle();
  bool GetTitle(Corvex& value);
  // The text form keeps its trailing spaces.
  bool SetTitle(std::string_view value);
  bool SetTitle(const Corvex& value);
  std::string GetText();
  bool GetText(Corvex& value);
  bool SetText(std::string_view value);
  bool SetText(const Corvex& value);
  std::string GetUrl();
  bool GetUrl(Corvex& value);
  bool SetUrl(std::string_view value);
  bool SetUrl(const Corvex& value);
  std::string GetMarkup();
  bool GetMarkup(Corvex& value);
  bool SetMarkup(std::string_view value);
  bool SetMarkup(const Corvex& value);

 private:
  // The shared reader behind the string getters; empty when the parameter can't be read.
  std::string Text(std::string_view key);
};

// Each creator returns a message owned by the caller, or an empty pointer when the base supplied
// none. Requests all pass through _Create and responses through _CreateResponse, so these two are
// the places to override for a change to all messages.
class CEF_DomMessageFactoryClass : public CEF_MessageFactoryBase<CEF_DomMessageClass> {
 public:
  using Message = std::unique_ptr<CEF_DomMessageClass>;
  // Makes a bare request: the command is still to be set, which Request does for the creators
  // below.
  virtual Message _Create(int desiredEncoding, int desiredCodePage);
  virtual Message _CreateResponse(int requestId, std::string_view command, int desiredEncoding,
                                  int desiredCodePage);
  virtual Message CreateGetDocumentMarkup(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetHeadMarkup(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetBodyMarkup(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetTitle(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetBaseUrl(int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetElementMarkup(std::string_view elementId, int desiredEncoding,
                                         int desiredCodePage);
  virtual Message CreateGetElementValue(std::string_view elementId, int desiredEncoding,
                                        int desiredCodePage);
  virtual Message CreateSetElementValue(std::string_view elementId, std::string_view value,
                                        int desiredEncoding, int desiredCodePage);
  virtual Message CreateGetElementAttributeValue(std::string_view elementId,
                                                 std::string_view attributeName,
                                                 int desiredEncoding, int desiredCodePage);
  // The order of the texts matters, as all three have the same type and a swap would compile:
  // element, attribute, then value.
  virtual Message CreateSetElementAttributeValue(std::string_view elementId,
                                                 std::string_view attributeName,
                                                 std::string_view value, int desiredEncoding,
                                                 int desiredCodePage);
  virtual Message CreateGetElementInnerText(std::string_view elementId, int desiredEncoding,
                                            int desiredCodePage);
  // For the side that answers: `requestId` and `command` are those of the request, and the result
  // fields are set on the returned message.
  virtual Message CreateGetDomResponse(int requestId, std::string_view command,
                                       int desiredEncoding, int desiredCodePage);

 private:
  // A request with the command and, where given, the element, attribute and value.
  Message Request(std::string_view command, int desiredEncoding, int desiredCodePage,
                  const std::string_view* elementId = nullptr,
                  const std::string_view* attributeName = nullptr,
                  const std::string_view* value = nullptr);
};

// Holds the texts of an answer apart from the message, so handlers read them here and need no
// parameter keys.
class CEF_DomResponseClass : public CEF_BaseResponseClass {
 public:
  CEF_DomResponseClass();
  using CEF_BaseResponseClass::Init;
  // Declaring this overload hides the Init overloads of the base, hence the using declaration
  // above it.
  virtual void Init(CEF_DomMessageClass& message);
  std::string GetMarkup();
  std::string GetValue();

  // Filled by the constructor and dereferenced without a test, so they must stay non-null. Title
  // and text have no getter in this class and are read through these members.
  std::unique_ptr<Corvex> ZqTitle, ZqMarkup, ZqText, ZqValue;
};
