/*
 * Answers a DOM request by looking its command up in a fixed table, building a JavaScript function
 * from the row found and running it in the frame's isolated world. AnswerDomRequest reads the
 * row's parameters from the request, passes them as arguments and turns the outcome into either an
 * error or a text stored by Put. Once a response object exists it is sent on every path, so an
 * unknown command or a failed operation still gets its answer.
 */
#include "browser/page/dom_commands.h"

#include <string>
#include <vector>

#include "browser/page/page_errors.h"
#include "browser/page/page_messaging.h"
#include "platform/cef/page/isolated_world.h"

namespace page_module {
namespace {

// The response keys an answer goes under.
enum Answer : unsigned {
  // The values are separate bits, so a row can combine them: kTitle | kValue is 18, and Put then
  // stores the same text under both keys.
  kNone = 0,
  kMarkup = 1,
  kTitle = 2,
  kUrl = 4,
  kText = 8,
  kValue = 16,
};

struct DomCommand {
  std::string_view command;
  // The request parameters handed to the operation, in order, as id, a and b.
  std::vector<std::string_view> parameters;
  // The operation's body: it answers the text; an element operation has `e`, the element with
  // the id, and answers null (not found) without it.
  std::string_view body;
  bool element;
  unsigned answer;
};

const DomCommand kCommands[] = {
    {"GetDocumentMarkup", {},
     "const r = document.documentElement; return r ? r.outerHTML : '';", false, kMarkup},
    {"GetHeadMarkup", {}, "return document.head ? document.head.outerHTML : '';", false, kMarkup},
    {"GetBodyMarkup", {}, "return document.body ? document.body.outerHTML : '';", false, kMarkup},
    {"GetTitle", {}, "return document.title;", false, kTitle | kValue},
    {"GetBaseUrl", {}, "return document.baseURI;", false, kUrl | kValue},
    {"GetElementMarkup", {"ElementID"}, "return e.outerHTML;", true, kMarkup},
    {"GetElementValue", {"ElementID"},
     "return 'value' in e ? String(e.value) : (e.getAttribute('value') ?? '');", true, kValue},
    {"SetElementValue", {"ElementID", "StringValue"},
     "if ('value' in e) e.value = a; else e.setAttribute('value', a); return '';", true, kNone},
    {"GetElementInnerText", {"ElementID"}, "return e.innerText;", true, kText | kValue},
    {"GetElementAttributeValue", {"ElementID", "AttributeName"},
     "return e.getAttribute(a) ?? '';", true, kValue},
    {"SetElementAttributeValue", {"ElementID", "AttributeName", "StringValue"},
     "e.setAttribute(a, b); return '';", true, kNone},
};

// The function the isolated world runs for the command.
std::string SourceOf(const DomCommand& entry) {
  std::string source = "(function (id, a, b) { ";
  // The lookup comes before the body, so the body can use e without a check. A row without an
  // element, such as GetTitle, becomes just "(function (id, a, b) { return document.title; })".
  if (entry.element) source += "const e = document.getElementById(id); if (e === null) return null; ";
  source += entry.body;
  source += " })";
  return source;
}

const DomCommand* Find(std::string_view command) {
  for (const DomCommand& entry : kCommands) {
    // The match is exact, case included. The pointer refers into the constant table and stays
    // valid after the call.
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

void Put(CEF_DomMessageClass& response, unsigned answer, const std::string& text) {
  std::unique_ptr<Corvex> value = Utf8(text);
  if (answer & kMarkup) response.SetMarkup(*value);
  if (answer & kTitle) response.SetTitle(*value);
  if (answer & kUrl) response.SetUrl(*value);
  if (answer & kText) response.SetText(*value);
  if (answer & kValue) response.SetValue(*value);
}

}  // namespace

void AnswerDomRequest(CEF_FrameClass& frame, CEF_DomMessageClass& request) {
  std::string command = request.GetCommand();
  CEF_DomMessageFactoryClass factory;
  CEF_DomMessageFactoryClass::Message response = factory.CreateGetDomResponse(
      request.GetID(), command, request.GetDesiredEncoding(), request.GetDesiredCodePage());
  if (!response) return;
  const DomCommand* entry = Find(command);
  if (entry == nullptr) {
    response->SetError(kUnknownCommand, "unknown DOM command: " + command);
  } else {
    std::vector<std::string> arguments;
    for (std::string_view key : entry->parameters) {
      // An absent parameter is passed as an empty text, so later arguments keep their places.
      arguments.push_back(TextParameter(request, key));
    }
    CefRef<cef_frame_t> raw = frame.NewReference();
    cef_page::IsolatedResult result = cef_page::CallIsolated(raw.get(), SourceOf(*entry), arguments);
    if (result.threw) {
      // The order of the tests matters: a script that threw has its own error, and only then can a
      // missing value mean that the element was not found. A row without an element that yields no
      // value is answered with an empty text.
      response->SetError(kOperationFailed, result.error);
    } else if (!result.value && entry->element) {
      response->SetError(kElementNotFound, "no element with the id: " + arguments.front());
    } else {
      Put(*response, entry->answer, result.value.value_or(std::string()));
    }
  }
  SendToBrowser(frame, *response);
}

}  // namespace page_module
