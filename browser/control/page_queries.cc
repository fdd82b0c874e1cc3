// Page queries: the arguments of a query from the page, the results the application adds, and
// the answer that carries them back to the frame that asked. Window thread.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "browser/control/cef_class.h"
#include "browser/core/cef_string.h"
#include "platform/runtime/any_value.h"

namespace {

// Limits the Name of a parameter record in bytes. Only the stored name is cut; values are looked
// up with the full key.
constexpr std::size_t kNameLength = 255;

// Makes a new Corvex on each call, so no two records made through it share a text by accident.
std::shared_ptr<Corvex> Text(std::string_view text) {
  auto value = std::make_shared<Corvex>();
  value->SetValue(text);
  return value;
}

std::string_view Flag(bool value) { return value ? "1" : "0"; }

// An entry of a dictionary argument as text: strings as they are (ANSI), numbers in the
// runtime's form, booleans as 1 or 0.
std::shared_ptr<Corvex> EntryText(CEF_DictionaryValueClass& dictionary, const std::string& key,
                                  int type) {
  switch (type) {
    case VTYPE_STRING: {
      auto value = std::make_shared<Corvex>();
      dictionary.get_string(key, *value, Corvex::kAnsi, -1);
      return value;
    }
    case VTYPE_INT:
      return Text(std::to_string(dictionary.get_int(key)));
    case VTYPE_DOUBLE:
      return Text(runtime::NumberText(dictionary.get_double(key)));
    case VTYPE_BOOL:
      return Text(Flag(dictionary.get_bool(key) != 0));
    // Nested dictionaries, lists, nulls and binaries end here. The record still carries the
    // entry's real type, so a reader can tell this text from a string that happens to say the
    // same.
    default:
      return Text("unknown type");
  }
}

std::int32_t Integer(const Corvex& text) {
  const std::int64_t value = runtime::AnyValue(text.UsedBytes()).AsInteger();
  // Limits the value instead of letting the cast wrap: "3000000000" becomes 2147483647, not
  // -1294967296.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void CEF_Class::FreeParameters() {
  if (!Parameters) return;
  Parameters->Free();
  // The buffer holds a shared reference to the last value, which would keep that text alive after
  // the queue was emptied.
  Parameters->Buffer = {};
}

// Turns the arguments into flat records, replacing those of the previous query. A plain argument
// gives one record with SubPosition 0; a dictionary gives one per key, counted from 1. The
// arguments "a" and {x: 5, y: true} give (1, 0, "a"), (2, 1, "5") and (2, 2, "1"). Parameters must
// already exist, as it is used here without a test.
void CEF_Class::ParseParameters(CEF_EA_GXQueryEventArgsClass& args) {
  FreeParameters();
  const std::int32_t count = args.GetNumberOfArguments();
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t type = args.GetArgumentType(i);
    if (type == VTYPE_DICTIONARY) {
      CEF_DictionaryValueClass dictionary;
      CEF_StringListClass keys;
      // A dictionary that cannot be read adds no record, but later arguments keep their own
      // Position because it comes from i.
      if (!args.GetDictionary(i, dictionary) || dictionary.get_keys(keys) == 0) continue;
      for (int j = 0; j < keys.GetCount(); ++j) {
        const std::string key = keys.GetValue(j);
        const int entryType = dictionary.get_type(key);
        Parameters->Buffer = {.Position = i,
                              .SubPosition = j + 1,
                              .Type = entryType,
                              .Name = key.substr(0, kNameLength),
                              .Value = EntryText(dictionary, key, entryType)};
        Parameters->Add();
      }
      continue;
    }
    auto value = std::make_shared<Corvex>();
    switch (type) {
      case VTYPE_STRING:
        args.GetString(i, *value);
        break;
      case VTYPE_INT:
        value->SetValue(std::to_string(args.GetInt(i)));
        break;
      case VTYPE_DOUBLE:
        value->SetValue(runtime::NumberText(args.GetDouble(i)));
        break;
      case VTYPE_BOOL:
        value->SetValue(Flag(args.GetBool(i)));
        break;
      // Other types still get a record, with a Corvex in which nothing was set, so the argument's
      // position and type remain visible.
      default:
        break;
    }
    Parameters->Buffer = {.Position = i, .SubPosition = 0, .Type = type, .Value = value};
    Parameters->Add();
  }
  Parameters->Buffer = {};
}

// The value stays text until SendReturns converts it by type. A dictionary or list type given here
// sends nothing, since this overload sets neither Object nor Array.
void CEF_Class::AddReturn(std::string_view value, std::int32_t type) {
  Returns->Buffer = {.Type = type, .Value = Text(Corvex::Clipped(value))};
  Returns->Add();
  Returns->Buffer = {};
}

void CEF_Class::AddReturn(runtime::QueueBase& records) {
  auto list = std::make_shared<CEF_ListValueClass>();
  if (list->CreateListValue() == 0) {
    Trace("failed to create list");
  } else {
    // Get(k) below loads each record into the queue's own buffer, so the caller's state is saved
    // first and held until this block ends.
    std::unique_ptr<runtime::QueueBase::SavedState> kept = records.SaveState();
    for (std::int32_t k = 1; k <= records.Records(); ++k) {
      records.Get(k);
      CEF_DictionaryValueClass object;
      if (object.CreateDictionaryValue() == 0) {
        Trace("CEF_Class.AddReturn(q) Failed to create dictionary value");
        continue;
      }
      object.FromGroup(records.BufferGroup());
      // The queue counts from 1 and the list from 0. `object` ends with each turn of the loop, so
      // the list is given a reference of its own.
      if (list->set_dictionary(k - 1, object.NewReference()) == 0) {
        Trace("CEF_Class.AddReturn(q) failed to set dictionary (object) in list (array)");
      }
    }
  }
  // The entry is queued even if the list could not be created, so results added after it keep
  // their order.
  Returns->Buffer = {.Type = VTYPE_LIST, .Array = std::move(list)};
  Returns->Add();
  Returns->Buffer = {};
}

void CEF_Class::AddReturn(const runtime::Group& record) {
  auto object = std::make_shared<CEF_DictionaryValueClass>();
  if (object->CreateDictionaryValue() == 0) {
    Trace("CEF_Class.AddReturn(g) Failed to create dictionary value");
  } else {
    object->FromGroup(record);
  }
  Returns->Buffer = {.Type = VTYPE_DICTIONARY, .Object = std::move(object)};
  Returns->Add();
  Returns->Buffer = {};
}

void CEF_Class::FreeReturns() {
  if (!Returns) return;
  Returns->Free();
  Returns->Buffer = {};
}

// Result 0 answers through the page's success function, any other value through its fail function;
// if the page gave no such function, nothing is sent. Entries go out in the order they were added
// and stay in Returns afterwards, until FreeReturns empties it.
void CEF_Class::SendReturns(std::int32_t result, CEF_EA_GXQueryEventArgsClass& args) {
  CEF_GXQueryMessageFactoryClass::Response response;
  if (result == 0) {
    if (!args.HasSuccessFunction()) return;
    response = GXQueryMessageFactory->CreateGXQuerySuccessResponse(args.GetId());
  } else {
    if (!args.HasFailFunction()) return;
    response = GXQueryMessageFactory->CreateGXQueryFailResponse(args.GetId());
  }
  if (!response) return;
  for (std::int32_t n = 1; n <= Returns->Records(); ++n) {
    const CEF_GXReturnQType& entry = Returns->At(n);
    switch (entry.Type) {
      case VTYPE_STRING:
        if (entry.Value) response->AddString(*entry.Value);
        break;
      case VTYPE_INT:
      // Booleans travel as integers, so a stored "1" is sent as 1.
      case VTYPE_BOOL:
        if (entry.Value) response->AddInteger(Integer(*entry.Value));
        break;
      case VTYPE_DOUBLE:
        if (entry.Value) response->AddReal(runtime::AnyValue(entry.Value->UsedBytes()).AsReal());
        break;
      case VTYPE_DICTIONARY:
        Trace("x1 object");
        if (entry.Object) response->AddObject(*entry.Object);
        break;
      case VTYPE_LIST:
        if (entry.Array) response->AddArray(*entry.Array);
        break;
      default:
        break;
    }
  }
  ReturnGXQueryResponse(args.GetFrame(), *response);
}

void CEF_Class::ReturnGXQueryResponse(CEF_FrameClass* frame,
                                      CEF_GXQueryMessageResponseClass& response) {
  // The message is completed after its last value was added and before it is sent.
  response.CompleteMessage();
  if (frame == nullptr) {
    ErrorTrap(-34, "CEF_EA_GXQueryEventArgsClass.ReturnGXQueryResponse");
    return;
  }
  IPCMessageEngine->SendMessage(*frame, response);
}
