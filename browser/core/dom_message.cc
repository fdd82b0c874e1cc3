/*
 * Builds DOM messages for sending, checks them on arrival and unpacks their answers. The fields of
 * a message are named parameters of its base class: a setter goes through AddParameter, a getter
 * through GetParameter, under the same key. The factory takes a message from NextRequest or
 * NextResponse, puts the command on it and, for a request, adds the fields that the command needs.
 * A received message must pass InitFromProcessMessage before it is used as a DOM message.
 * CEF_DomResponseClass then reads the answer's texts into holders of its own.
 */
#include "browser/core/dom_message.h"

// The base has to unpack the message first, since IPCMessageType is tested only after that has
// succeeded. A false result means that either the base refused the message or it belongs to
// another kind.
bool CEF_DomMessageClass::InitFromProcessMessage(CEF_ProcessMessageClass& message) {
  if (!CEF_IPCMessageClass::InitFromProcessMessage(message)) return false;
  // A bit test and not a comparison, because responses carry a further bit: type 2 and type 3 both
  // leave 2 under the mask and pass, while type 1 leaves 0 and is refused.
  if ((IPCMessageType & kIpcDom) == 0) {
    Log("not a DOM message");
    return false;
  }
  Inited = 1;
  return true;
}

// Serves the getters that return a string. A parameter that GetParameter can't deliver becomes an
// empty text, so these getters don't tell a missing field from an empty one; the overloads filling
// a Corvex return that difference as their bool.
std::string CEF_DomMessageClass::Text(std::string_view key) {
  Corvex value;
  return GetParameter(key, value) ? value.GetValue() : std::string();
}

std::string CEF_DomMessageClass::GetElementID() { return Text("ElementID"); }
bool CEF_DomMessageClass::GetElementID(Corvex& value) { return GetParameter("ElementID", value); }
bool CEF_DomMessageClass::SetElementID(std::string_view value) {
  return AddParameter("ElementID", value);
}
// The key is "StringValue", not "Value". Getter and setter overloads must all keep this spelling,
// or a value written by one end is not found by the other.
std::string CEF_DomMessageClass::GetValue() { return Text("StringValue"); }
bool CEF_DomMessageClass::GetValue(Corvex& value) { return GetParameter("StringValue", value); }
bool CEF_DomMessageClass::SetValue(std::string_view value) {
  return AddParameter("StringValue", value);
}
bool CEF_DomMessageClass::SetValue(const Corvex& value) {
  return AddParameter("StringValue", value);
}
std::string CEF_DomMessageClass::GetAttributeName() { return Text("AttributeName"); }
bool CEF_DomMessageClass::GetAttributeName(Corvex& value) {
  return GetParameter("AttributeName", value);
}
bool CEF_DomMessageClass::SetAttributeName(std::string_view value) {
  return AddParameter("AttributeName", value);
}
std::string CEF_DomMessageClass::GetTitle() { return Text("Title"); }
bool CEF_DomMessageClass::GetTitle(Corvex& value) { return GetParameter("Title", value); }
bool CEF_DomMessageClass::SetTitle(std::string_view value) {
  // The explicit Corvex selects the AddParameter overload for Corvex instead of the one for plain
  // text. That is what keeps trailing spaces here; the other text setters pass the view on
  // directly.
  return AddParameter("Title", Corvex(value));
}
bool CEF_DomMessageClass::SetTitle(const Corvex& value) { return AddParameter("Title", value); }
std::string CEF_DomMessageClass::GetText() { return Text("Text"); }
bool CEF_DomMessageClass::GetText(Corvex& value) { return GetParameter("Text", value); }
bool CEF_DomMessageClass::SetText(std::string_view value) { return AddParameter("Text", value); }
bool CEF_DomMessageClass::SetText(const Corvex& value) { return AddParameter("Text", value); }
std::string CEF_DomMessageClass::GetUrl() { return Text("Url"); }
bool CEF_DomMessageClass::GetUrl(Corvex& value) { return GetParameter("Url", value); }
bool CEF_DomMessageClass::SetUrl(std::string_view value) { return AddParameter("Url", value); }
bool CEF_DomMessageClass::SetUrl(const Corvex& value) { return AddParameter("Url", value); }
std::string CEF_DomMessageClass::GetMarkup() { return Text("Markup"); }
bool CEF_DomMessageClass::GetMarkup(Corvex& value) { return GetParameter("Markup", value); }
bool CEF_DomMessageClass::SetMarkup(std::string_view value) {
  return AddParameter("Markup", value);
}
bool CEF_DomMessageClass::SetMarkup(const Corvex& value) { return AddParameter("Markup", value); }

using DomMessage = CEF_DomMessageFactoryClass::Message;

DomMessage CEF_DomMessageFactoryClass::_Create(int desiredEncoding, int desiredCodePage) {
  return NextRequest(kIpcDom, desiredEncoding, desiredCodePage);
}

// The type joins the DOM bit and the response bit, 2 and 1 giving 3, so the receiver's mask test
// still accepts it. The requestId must be the number of the request being answered.
DomMessage CEF_DomMessageFactoryClass::_CreateResponse(int requestId, std::string_view command,
                                                       int desiredEncoding, int desiredCodePage) {
  DomMessage message =
      NextResponse(kIpcDom | kIpcResponse, requestId, desiredEncoding, desiredCodePage);
  // NextResponse may return an empty pointer. It is passed on as it is, so callers have to test
  // the result before they add fields.
  if (message) message->SetCommand(command);
  return message;
}

// The optional fields come as pointers so that absent and empty stay distinct: null adds no
// parameter, while a pointer to an empty view still calls the setter. The pointers are used only
// during this call, which is why the creators may pass the addresses of their own arguments.
DomMessage CEF_DomMessageFactoryClass::Request(std::string_view command, int desiredEncoding,
                                               int desiredCodePage,
                                               const std::string_view* elementId,
                                               const std::string_view* attributeName,
                                               const std::string_view* value) {
  // Goes through the virtual _Create, so an override of it affects every request creator below.
  DomMessage message = _Create(desiredEncoding, desiredCodePage);
  if (!message) return message;
  message->SetCommand(command);
  if (elementId != nullptr) message->SetElementID(*elementId);
  if (attributeName != nullptr) message->SetAttributeName(*attributeName);
  if (value != nullptr) message->SetValue(*value);
  return message;
}

// The creators without an element id send the command alone. The command text is the only thing
// that tells these messages apart.
DomMessage CEF_DomMessageFactoryClass::CreateGetDocumentMarkup(int e, int cp) {
  return Request("GetDocumentMarkup", e, cp);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetHeadMarkup(int e, int cp) {
  return Request("GetHeadMarkup", e, cp);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetBodyMarkup(int e, int cp) {
  return Request("GetBodyMarkup", e, cp);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetTitle(int e, int cp) {
  return Request("GetTitle", e, cp);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetBaseUrl(int e, int cp) {
  return Request("GetBaseUrl", e, cp);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetElementMarkup(std::string_view id, int e, int cp) {
  return Request("GetElementMarkup", e, cp, &id);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetElementValue(std::string_view id, int e, int cp) {
  return Request("GetElementValue", e, cp, &id);
}
DomMessage CEF_DomMessageFactoryClass::CreateSetElementValue(std::string_view id,
                                                             std::string_view value, int e,
                                                             int cp) {
  // The nullptr holds the place of the attribute name. For id "age" and value "7" the message gets
  // ElementID "age" and StringValue "7", and no AttributeName at all.
  return Request("SetElementValue", e, cp, &id, nullptr, &value);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetElementAttributeValue(std::string_view id,
                                                                      std::string_view name,
                                                                      int e, int cp) {
  return Request("GetElementAttributeValue", e, cp, &id, &name);
}
DomMessage CEF_DomMessageFactoryClass::CreateSetElementAttributeValue(std::string_view id,
                                                                      std::string_view name,
                                                                      std::string_view value,
                                                                      int e, int cp) {
  // Uses all three optional fields: id "logo", name "alt" and value "Home" become ElementID,
  // AttributeName and StringValue.
  return Request("SetElementAttributeValue", e, cp, &id, &name, &value);
}
DomMessage CEF_DomMessageFactoryClass::CreateGetElementInnerText(std::string_view id, int e,
                                                                 int cp) {
  return Request("GetElementInnerText", e, cp, &id);
}
// One creator answers all commands. It sets only the command; the result, such as markup or a
// value, is added by the caller afterwards.
DomMessage CEF_DomMessageFactoryClass::CreateGetDomResponse(int requestId,
                                                            std::string_view command, int e,
                                                            int cp) {
  return _CreateResponse(requestId, command, e, cp);
}

// The holders exist from construction on, so the getters and Init can dereference them without a
// test, and a response that was never filled can still be asked.
CEF_DomResponseClass::CEF_DomResponseClass()
    : ZqTitle(std::make_unique<Corvex>()),
      ZqMarkup(std::make_unique<Corvex>()),
      ZqText(std::make_unique<Corvex>()),
      ZqValue(std::make_unique<Corvex>()) {}

// The base takes its part of the message first. Each of the four texts is then set whether or not
// the message carries it; an absent one is set to the empty text, so nothing remains from an
// earlier message.
void CEF_DomResponseClass::Init(CEF_DomMessageClass& message) {
  CEF_BaseResponseClass::Init(message);
  ZqTitle->SetValue(message.GetTitle());
  ZqMarkup->SetValue(message.GetMarkup());
  ZqText->SetValue(message.GetText());
  ZqValue->SetValue(message.GetValue());
}

std::string CEF_DomResponseClass::GetMarkup() { return ZqMarkup->GetValue(); }

std::string CEF_DomResponseClass::GetValue() { return ZqValue->GetValue(); }
