/*
 * Carries a query from page script to the program and its answer back. Install gives a context a
 * native function whose calls reach Ask, which checks the arguments and the page's address,
 * records the callbacks in waiting_ and sends the message. Answer later finds that record by page
 * and id, removes it and calls the chosen callback inside the context it came from. DropContext
 * and DropPage remove records whose answer can no longer be delivered.
 */
#include "browser/page/page_queries.h"

#include <glib.h>

#include <algorithm>
#include <functional>

#include "browser/core/built_table.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "browser/core/trusted_origins.h"
#include "browser/page/page_messaging.h"

namespace page_module {
namespace {

std::string ArgKey(std::int32_t number) { return "arg" + std::to_string(number); }

// The native side of one frame context's gxQuery.
class QueryFunctionClass : public CEF_BuiltTableClass<QueryFunctionClass, cef_v8handler_t> {
 public:
  QueryFunctionClass(PageQueries& queries, int browserId, CefRef<cef_frame_t> frame)
      : CEF_BuiltTableClass("CEF_GXQueryFunction"),
        queries_(queries),
        browser_id_(browserId),
        frame_(std::move(frame)) {
    // The table entry leads CEF's C call to the execute method below.
    Table_T.table.execute = &Forward<&QueryFunctionClass::execute>;
  }

  int execute(const cef_string_t*, cef_v8value_t*, size_t count, cef_v8value_t* const* arguments,
              cef_v8value_t**, cef_string_t* exception) {
    std::string thrown = queries_.Ask(browser_id_, frame_, count, arguments);
    if (!thrown.empty()) {
      CEF_StringClass text;
      text.SetValue(thrown, Corvex::kUtf8, 65001);
      const cef_string_t* record = text.GetReference();
      // The final 1 asks for a copy, so the exception text outlives the local string it is taken
      // from.
      cef_string_utf16_set(record->str, record->length, exception, 1);
    }
    // The call counts as handled even when it throws; the filled exception is what tells the
    // script.
    return 1;
  }

 private:
  PageQueries& queries_;
  int browser_id_;
  CefRef<cef_frame_t> frame_;
};

// Calls `function` in `context` with one argument: an array that `fill` fills (the context
// entered meanwhile, so values can be made).
void CallWithArray(cef_v8context_t* context, cef_v8value_t* function,
                   const std::function<void(CEF_V8ValueClass& array)>& fill) {
  // A failed enter returns at once, so the exit below is paired only with an enter that succeeded.
  // A missing callback also ends here, which lets callers pass null for one the page didn't give.
  if (context == nullptr || function == nullptr || context->enter(context) == 0) return;
  CEF_V8ValueClass array;
  if (array.CreateArray(0) != 0) {
    fill(array);
    // The released reference goes to CEF with the call. The function's own result is adopted into
    // a temporary and so dropped straight away.
    cef_v8value_t* arguments[] = {array.NewReference().Release()};
    CefRef<cef_v8value_t>::Adopt(function->execute_function(function, nullptr, 1, arguments));
  }
  context->exit(context);
}

struct Refusal {
  CefRef<cef_v8context_t> context;
  CefRef<cef_v8value_t> failure;
  std::string text;
};

// The page's failure function hears of the refusal from the main loop, as it would hear of an
// answer.
void RefuseLater(Refusal refusal) {
  // The callback runs once, after the script's own call has returned, because G_SOURCE_REMOVE ends
  // the source. GLib then calls the last function, which deletes the Refusal and its references.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* r = static_cast<Refusal*>(data);
        CallWithArray(r->context.get(), r->failure.get(), [&](CEF_V8ValueClass& array) {
          CEF_V8ValueClass text;
          if (text.CreateString(*Utf8(r->text))) array.set_value_byindex(0, text);
        });
        return G_SOURCE_REMOVE;
      },
      new Refusal(std::move(refusal)), [](gpointer data) { delete static_cast<Refusal*>(data); });
}

// The answer's value under `key` as a new script value; false (a gap) for a kind that has none.
bool ValueOf(CEF_GXQueryMessageResponseClass& response, const std::string& key,
             CEF_V8ValueClass& value) {
  // The type is asked first because each kind is read through its own overload. A list or
  // dictionary that can't be read counts as a gap too.
  switch (response.GetParameterType(key)) {
    case VTYPE_NULL:
      return value.CreateNull() != 0;
    case VTYPE_BOOL: {
      std::uint8_t flag = 0;
      response.GetParameter(key, flag);
      return value.CreateBool(flag) != 0;
    }
    case VTYPE_INT: {
      std::int32_t number = 0;
      response.GetParameter(key, number);
      return value.CreateInt(number) != 0;
    }
    case VTYPE_DOUBLE: {
      double number = 0;
      response.GetParameter(key, number);
      return value.CreateDouble(number) != 0;
    }
    case VTYPE_STRING:
      return value.CreateString(*Utf8(TextParameter(response, key))) != 0;
    case VTYPE_DICTIONARY: {
      CEF_DictionaryValueClass dictionary;
      return response.GetParameter(key, dictionary) && value.CreateObject(dictionary) != 0;
    }
    case VTYPE_LIST: {
      CEF_ListValueClass list;
      return response.GetParameter(key, list) && value.CreateArray(list) != 0;
    }
    default:
      return false;
  }
}

bool IsFunction(std::size_t count, cef_v8value_t* const* arguments, std::size_t index) {
  // The index is checked before the array is touched, so a call with fewer arguments simply has no
  // callback there.
  return index < count && arguments[index] != nullptr &&
         arguments[index]->is_function(arguments[index]) != 0;
}

CefRef<cef_v8value_t> Share(cef_v8value_t* value) { return CefRef<cef_v8value_t>::Share(value); }

}  // namespace

PageQueries::PageQueries(std::vector<std::string> trusted_origins)
    : trusted_(std::move(trusted_origins)) {}

void PageQueries::Install(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                          CEF_V8ContextClass& context) {
  CefRef<cef_v8context_t> raw = context.NewReference();
  if (!raw) return;
  CEF_V8ValueClass global;
  if (!global.Adopt(raw.get()->get_global(raw.get()))) return;
  auto* handler = new QueryFunctionClass(*this, browser.Get_Identifier(), frame.NewReference());
  // The reference for CEF is taken before the handler gives up its own, so the object is held
  // throughout.
  CefRef<cef_v8handler_t> reference = handler->NewReference();
  handler->ReleaseAndDisposeWhenNoLongerReferenced();
  CEF_V8ValueClass function;
  if (function.CreateFunction(kQueryFunctionName, std::move(reference)) != 0) {
    // DONTENUM keeps the name out of loops over the global object's properties.
    global.set_value_bykey(kQueryFunctionName, function, V8_PROPERTY_ATTRIBUTE_DONTENUM);
  }
}

std::string PageQueries::Ask(int browser_id, CefRef<cef_frame_t> frame, std::size_t count,
                             cef_v8value_t* const* arguments) {
  CEF_V8ValueClass list;
  std::int32_t length = 0;
  // A missing or undefined first argument means a query with no arguments, so gxQuery(undefined,
  // f) has length 0. A script null is neither undefined nor an array and gives the exception.
  if (count > 0 && list.Adopt(Share(arguments[0])) && list.is_undefined() == 0) {
    if (list.is_array() == 0) return "gxQuery: the arguments must be an array";
    length = list.get_array_length();
    if (length > kMaxQueryArguments) return "gxQuery: too many arguments";
  }
  CEF_FrameClass caller;
  if (!caller.Adopt(std::move(frame))) return "gxQuery: the frame is gone";
  CefRef<cef_v8context_t> context = caller.get_v8_context();
  CefRef<cef_v8value_t> success, failure;
  if (IsFunction(count, arguments, 1)) success = Share(arguments[1]);
  if (IsFunction(count, arguments, 2)) failure = Share(arguments[2]);
  std::string address = caller.Get_Url()->GetValue();
  if (!IsTrustedAddress(address, trusted_)) {
    if (failure) {
      RefuseLater({std::move(context), std::move(failure),
                   "gxQuery is not allowed for " + OriginOf(address)});
    }
    // An empty text means no exception, so a refused page without a failure function gets no sign
    // of the refusal.
    return {};
  }
  CEF_GXQueryMessageFactoryClass factory;
  // Ids start at 1 and are shared by all pages of the process. One is used up even if the message
  // can't be built.
  CEF_GXQueryMessageFactoryClass::Request query = factory.CreateGXQuery(++last_id_);
  if (!query) return "gxQuery: the query could not be built";
  query->AddParameter("NumberOfArgs", length);
  // Bit 1 stands for the success function and bit 2 for the failure function: both give 3, neither
  // gives 0.
  query->AddParameter("AvailableFunctions", (success ? 1 : 0) | (failure ? 2 : 0));
  for (std::int32_t i = 0; i < length; ++i) {
    CEF_V8ValueClass element;
    // Keys count from 1 and gaps keep their number: [5, undefined, "x"] sends NumberOfArgs 3 with
    // arg1 and arg3 only.
    if (element.Adopt(list.get_value_byindex(i))) query->AddParameter(ArgKey(i + 1), element);
  }
  // The record is stored before the message is sent, so an answer can't arrive ahead of it. A
  // query without callbacks is stored as well and leaves the list when answered.
  waiting_.push_back({browser_id, query->GetID(), std::move(context), std::move(success),
                      std::move(failure)});
  SendToBrowser(caller, *query);
  return {};
}

bool PageQueries::Answer(CEF_BrowserClass& browser, CEF_GXQueryMessageResponseClass& response) {
  int browser_id = browser.Get_Identifier();
  auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
    return w.browser_id == browser_id && w.id == response.GetID();
  });
  if (found == waiting_.end()) return false;
  // The record is moved out and erased before any script runs. The callback may call gxQuery
  // again, which appends to waiting_ and could invalidate the iterator.
  Waiting query = std::move(*found);
  waiting_.erase(found);
  // Only the result 1 picks the success function; every other value picks the failure function.
  cef_v8value_t* function = response.GetResult() == 1 ? query.success.get() : query.failure.get();
  // The count comes from the message, so it is limited before it drives the loop: -3 becomes 0 and
  // 5000 becomes 1000.
  std::int32_t count = std::clamp(response.GetNumberOfArgs(), 0, kMaxQueryArguments);
  CallWithArray(query.context.get(), function, [&](CEF_V8ValueClass& array) {
    for (std::int32_t i = 1; i <= count; ++i) {
      CEF_V8ValueClass value;
      // arg1 goes to index 0. A value that can't be made leaves its index unset, and the later
      // ones keep their positions.
      if (ValueOf(response, ArgKey(i), value)) array.set_value_byindex(i - 1, value);
    }
  });
  return true;
}

void PageQueries::DropContext(CEF_V8ContextClass& context) {
  // Contexts are compared by object address. Erasing a record also releases its references to the
  // context and the callbacks, and a later answer for it makes Answer return false.
  std::erase_if(waiting_, [&](const Waiting& w) { return w.context.get() == context.ObjectAddress; });
}

void PageQueries::DropPage(CEF_BrowserClass& browser) {
  int browser_id = browser.Get_Identifier();
  std::erase_if(waiting_, [&](const Waiting& w) { return w.browser_id == browser_id; });
}

}  // namespace page_module
