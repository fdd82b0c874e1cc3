// CEF_StringVisitorClass: the library-built visitor that receives a frame's text or source. CEF
// may deliver a long text in several visits, on its own thread; they accumulate, converted to
// DesiredEncoding and DesiredCodePage (set by the owner before the visitor goes to CEF), and
// every handler is called after each. The owner reads the text after being called back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/built_table.h"
#include "platform/cef/include/cef_callbacks.h"
#include "text/corvex.h"

class CEF_StringVisitorClass;

class IStringVisitor {
 public:
  virtual ~IStringVisitor() = default;
  virtual void OnVisit(CEF_StringVisitorClass& visitor) = 0;
};

class CEF_StringVisitorClass
    : public CEF_BuiltTableClass<CEF_StringVisitorClass, cef_string_visitor_t> {
 public:
  CEF_StringVisitorClass();
  ~CEF_StringVisitorClass() override;

  void SetCallbackId(std::int32_t id) { CallbackId = id; }
  std::int32_t GetCallbackId() const { return CallbackId; }
  void AddHandler(IStringVisitor* handler);
  void visit(const cef_string_t* string);

  // The text received so far.
  virtual std::string GetValue();
  virtual void GetValue(Corvex& target);
  virtual std::uint8_t IsVisited() { return Visited; }
  // Called after each visit with the text so far; does nothing here.
  virtual void OnVisit(Corvex& text);

  std::unique_ptr<Corvex> ZqBuffer;
  std::uint8_t Visited = 0;
  std::int32_t CallbackId = 0;
  std::vector<IStringVisitor*> Handlers;
  std::int32_t DesiredEncoding = 0;
  std::int32_t DesiredCodePage = 0;
};
