/*
 * Packs a typed, numbered message with named parameters into the argument list of a CEF process
 * message, and unpacks it on the receiving side. Init creates a message this object owns, while
 * InitFromProcessMessage borrows the caller's; the ProcessMessage variant records which applies.
 * ParametersDictionary wraps the dictionary held in the list itself, so parameters are read and
 * written in place. Accessors of the command, error and parameter values ask SetUp first and
 * return false, zero or empty when it refuses, so one of the two initialisers must succeed before
 * they are used.
 */
#include "browser/core/ipc_message.h"

#include "browser/core/v8_conversion.h"
#include "text/corvex.h"

namespace {

// The layout both processes share: moving a number breaks messages between builds that differ.
// kSlots is both the size Init gives the list and the least a receiver accepts.
constexpr std::uint32_t kSlotType = 0, kSlotId = 1, kSlotCommand = 2, kSlotError = 3,
                        kSlotErrorText = 4, kSlotParameters = 5, kSlotEncoding = 6,
                        kSlotCodePage = 7, kSlots = 8;

// A dictionary entry's value as trace text, read by its type.
std::string EntryText(CEF_DictionaryValueClass& dictionary, const std::string& key) {
  // Types without a case, nested lists and dictionaries among them, give an empty string, so the
  // trace never recurses.
  switch (dictionary.get_type(key)) {
    case VTYPE_BOOL:
      return std::to_string(dictionary.get_bool(key));
    case VTYPE_INT:
      return std::to_string(dictionary.get_int(key));
    case VTYPE_DOUBLE:
      return std::to_string(dictionary.get_double(key));
    case VTYPE_STRING: {
      Corvex value;
      dictionary.get_string(key, value, Corvex::kAnsi, -1);
      return value.GetValue();
    }
    default:
      return {};
  }
}

}  // namespace

// The wrapper exists from the start but holds no dictionary until one of the initialisers supplies
// it.
CEF_IPCMessageClass::CEF_IPCMessageClass()
    : ParametersDictionary(std::make_unique<CEF_DictionaryValueClass>()) {}

CEF_IPCMessageClass::~CEF_IPCMessageClass() {
  if (Logging()) {
    Log("destructing ipcmessageclass. Don't disposeprocessmessage=" +
        std::to_string(Received() ? 1 : 0));
  }
  Arguments.reset();
  if (!Received() && Message() != nullptr) Log("before kill of process message in ipcmessageclass");
  // Puts an empty owner in the variant. An owned message is destroyed by this; a borrowed one only
  // has its pointer dropped and stays with its owner.
  ProcessMessage.emplace<0>();
  Log("before disposing the parameters dictionary");
  ParametersDictionary.reset();
}

// Each step needs the one before it. On false the object may hold a message with some slots
// filled, so the caller should discard it, as the query factory does.
bool CEF_IPCMessageClass::Init(int type, int id, int desiredEncoding, int desiredCodePage) {
  IPCMessageType = type;
  ID = id;
  DesiredEncoding = desiredEncoding;
  DesiredCodePage = desiredCodePage;
  CEF_ProcessMessageClass& message =
      *ProcessMessage.emplace<0>(std::make_unique<CEF_ProcessMessageClass>());
  if (message.CreateMessage(kIpcMessageName) == 0) {
    Log("Failed to create message");
    return false;
  }
  Arguments = message.get_argument_list();
  if (!Arguments) {
    Log("Failed to get the argument list");
    return false;
  }
  // Sized up front so the list has all eight slots even if no command or error is ever set; the
  // receiver refuses a shorter list.
  Arguments->set_size(kSlots);
  Arguments->set_int(kSlotType, type);
  Arguments->set_int(kSlotId, id);
  Arguments->set_int(kSlotEncoding, desiredEncoding);
  Arguments->set_int(kSlotCodePage, desiredCodePage);
  if (ParametersDictionary->CreateDictionaryValue() == 0) {
    Log("Failed to create dictionary");
    return false;
  }
  // The list gets a reference of its own, leaving the wrapper's to be released separately below.
  if (Arguments->set_dictionary(kSlotParameters, ParametersDictionary->NewReference()) == 0) {
    Log("failed to set dictionary as 4th list item");
    return false;
  }
  Log("Set dict for arguments of ipcmessage");
  // Wrap the dictionary that now lives in the list, so parameters land in the message itself.
  ParametersDictionary->Kill(1);
  // The last step: on a fresh object Inited becomes 1 only after everything above has worked.
  Inited = ParametersDictionary->Adopt(Arguments->get_dictionary(kSlotParameters)) ? 1 : 0;
  if (Inited == 0) Log("failed to init the parameters dictionary");
  return Inited != 0;
}

// A message with another name is refused before anything here changes. Later failures leave the
// borrowed pointer and perhaps some fields set.
bool CEF_IPCMessageClass::InitFromProcessMessage(CEF_ProcessMessageClass& message) {
  if (message.get_name() != kIpcMessageName) return false;
  // Selects the variant's pointer alternative, because unique_ptr's constructor from a raw pointer
  // is explicit. Nothing is owned, so the message must outlive this object.
  ProcessMessage = &message;
  Arguments = message.get_argument_list();
  // Guarantees that the fixed slot numbers read below exist. A longer list is accepted, its extra
  // entries appearing only in the trace.
  if (!Arguments || Arguments->get_size() < static_cast<int>(kSlots)) {
    Log("Argument count incorrect");
    return false;
  }
  Log("Init from process message and size >= 8");
  IPCMessageType = Arguments->get_int(kSlotType);
  ID = Arguments->get_int(kSlotId);
  DesiredEncoding = Arguments->get_int(kSlotEncoding);
  DesiredCodePage = Arguments->get_int(kSlotCodePage);
  if (Logging()) {
    Log("before init of dict. Type: " + std::to_string(IPCMessageType) + " ID=" +
        std::to_string(ID));
    Log("encoding=" + std::to_string(DesiredEncoding) + " codepage: " +
        std::to_string(DesiredCodePage));
  }
  CefRef<cef_dictionary_value_t> dictionary = Arguments->get_dictionary(kSlotParameters);
  if (!dictionary) {
    Log("failed to get the arguments dictionary");
    return false;
  }
  Inited = ParametersDictionary->Adopt(std::move(dictionary)) ? 1 : 0;
  if (Inited == 0) return false;
  Log("dct inited correctly");
  // Building the dump walks every slot and key, so it is done only when it will be logged.
  if (Logging()) Log(ArgumentsToString());
  return true;
}

// An initialised message with ID 0 or a negative ID still counts as invalid.
bool CEF_IPCMessageClass::IsValid() { return Inited != 0 && GetID() > 0; }

int CEF_IPCMessageClass::GetID() { return ID; }

int CEF_IPCMessageClass::GetIPCMessageType() { return IPCMessageType; }

void* CEF_IPCMessageClass::GetProcessMessageReference() {
  return Message() != nullptr ? Message()->GetReference() : nullptr;
}

// The one place that resolves the variant; gives null when no message has been created or
// received.
CEF_ProcessMessageClass* CEF_IPCMessageClass::Message() const {
  if (Received()) return std::get<CEF_ProcessMessageClass*>(ProcessMessage);
  return std::get<std::unique_ptr<CEF_ProcessMessageClass>>(ProcessMessage).get();
}

int CEF_IPCMessageClass::GetDesiredEncoding() { return DesiredEncoding; }

int CEF_IPCMessageClass::GetDesiredCodePage() { return DesiredCodePage; }

bool CEF_IPCMessageClass::SetCommand(std::string_view command) {
  // The list's answer is a number, and only a positive one counts as stored; the setters below
  // follow the same rule.
  return SetUp() && Arguments->set_string(kSlotCommand, command) > 0;
}

// An empty result can mean failure or an empty command; only failure writes the log line.
std::string CEF_IPCMessageClass::GetCommand() {
  Corvex command;
  if (!SetUp() || Arguments->get_string(kSlotCommand, command) == 0) {
    Log("Failed to get command");
    return {};
  }
  return command.GetValue();
}

bool CEF_IPCMessageClass::SetError(int code) {
  return SetUp() && Arguments->set_int(kSlotError, code) > 0;
}

// Code and text go to separate slots, and the returned value speaks only for the text.
bool CEF_IPCMessageClass::SetError(int code, std::string_view text) {
  if (Logging()) {
    Log("setting error in IPC message: " + std::to_string(code) + " " + std::string(text));
  }
  SetError(code);
  return SetErrorMessage(text);
}

bool CEF_IPCMessageClass::SetError(int code, const Corvex& text) {
  return SetError(code, text.UsedBytes());
}

// 0 stands both for a stored zero and for a message that is not set up.
int CEF_IPCMessageClass::GetError() { return SetUp() ? Arguments->get_int(kSlotError) : 0; }

bool CEF_IPCMessageClass::SetErrorMessage(std::string_view text) {
  return SetUp() && Arguments->set_string(kSlotErrorText, text) > 0;
}

bool CEF_IPCMessageClass::SetErrorMessage(const Corvex& text) {
  return SetErrorMessage(text.UsedBytes());
}

std::string CEF_IPCMessageClass::GetErrorMessage() {
  Corvex text;
  if (!SetUp() || Arguments->get_string(kSlotErrorText, text) == 0) return {};
  return text.GetValue();
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, std::string_view value) {
  if (!SetUp()) return false;
  if (Logging()) {
    Log("!!adding parameter: " + std::string(Corvex::Clipped(name)) +
        " value: " + std::string(value));
  }
  int answer = ParametersDictionary->set_string(name, value);
  if (Logging()) Log("!!added parameter: " + std::to_string(answer));
  return answer > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, const Corvex& value) {
  return SetUp() && ParametersDictionary->set_string(name, value) > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, std::int32_t value) {
  return SetUp() && ParametersDictionary->set_int(name, value) > 0;
}

// An int would carry the bits of a value above 2^31−1 as a negative number.
bool CEF_IPCMessageClass::AddParameter(std::string_view name, std::uint32_t value) {
  if (!SetUp()) return false;
  // 2147483647 still goes as an int. 3000000000 goes as a double, which holds it exactly; as an
  // int it would arrive as −1294967296. The unsigned GetParameter accepts both forms.
  if (value > static_cast<std::uint32_t>(INT32_MAX)) {
    return ParametersDictionary->set_double(name, static_cast<double>(value)) > 0;
  }
  return ParametersDictionary->set_int(name, static_cast<std::int32_t>(value)) > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, double value) {
  return SetUp() && ParametersDictionary->set_double(name, value) > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, CEF_ValueClass& value) {
  return SetUp() && ParametersDictionary->set_value(name, value) > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, CEF_V8ValueClass& value) {
  // The value is touched only once it is known to be initialised and valid.
  if (!SetUp() || value.IsInitialized() == 0 || value.is_valid() == 0) return false;
  using v8_conversion::Kind;
  switch (v8_conversion::KindOf(value)) {
    case Kind::String: {
      Corvex text;
      value.get_string_value(text);
      return ParametersDictionary->set_string(name, text) > 0;
    }
    case Kind::Int:
      return AddParameter(name, value.get_int_value());
    case Kind::UInt:
      // The unsigned overload applies, so a large script number switches to a double here too.
      return AddParameter(name, value.get_uint_value());
    case Kind::Double:
      return AddParameter(name, value.get_double_value());
    case Kind::Bool:
      return ParametersDictionary->set_bool(name, value.get_bool_value() != 0 ? 1 : 0) > 0;
    case Kind::Null:
      return ParametersDictionary->set_null(name) > 0;
    case Kind::Function:
      Log("functions are not supported");
      return false;
    case Kind::Date:
      Log("dates are not supported");
      return false;
    case Kind::Array:
    case Kind::Object: {
      // Arrays take the same path as objects, so the receiver finds a dictionary under this name,
      // not a list.
      CEF_DictionaryValueClass dictionary;
      if (dictionary.CreateDictionaryValue() == 0 || dictionary.FromV8Object(value) == 0) {
        Log("failed to create a dictionary or failed to convert v8object to dct");
        return false;
      }
      // The answer is saved because the local wrapper is released before returning; the message
      // has its own reference.
      int answer = ParametersDictionary->set_dictionary(name, dictionary.NewReference());
      dictionary.Kill(1);
      return answer > 0;
    }
    default:
      Log("unsupported type!");
      return false;
  }
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, CEF_ListValueClass& value) {
  // The caller keeps its wrapper and its reference; the same holds for the dictionary overload.
  return SetUp() && ParametersDictionary->set_list(name, value.NewReference()) > 0;
}

bool CEF_IPCMessageClass::AddParameter(std::string_view name, CEF_DictionaryValueClass& value) {
  return SetUp() && ParametersDictionary->set_dictionary(name, value.NewReference()) > 0;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, Corvex& value) {
  if (!SetUp()) return false;
  Corvex text;
  // Converts with the encoding and code page carried in the message, so the sender decides the
  // form of the text. On failure the caller's value is untouched.
  if (ParametersDictionary->get_string(name, text, DesiredEncoding, DesiredCodePage) == 0) {
    return false;
  }
  // Remembered before the text is moved out and written back afterwards, so the result is labelled
  // with the encoding it was read in.
  std::uint8_t encoding = text.Encoding;
  value._StealValue(text);
  value.Encoding = encoding;
  return true;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, std::string& value) {
  Corvex text;
  if (!GetParameter(name, text)) return false;
  value = text.GetValue();
  return true;
}

// True means only that the message is set up, not that the key exists or holds an integer;
// GetParameterType answers that. The other numeric overloads behave alike.
bool CEF_IPCMessageClass::GetParameter(std::string_view name, std::int32_t& value) {
  if (!SetUp()) return false;
  value = ParametersDictionary->get_int(name);
  return true;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, std::uint32_t& value) {
  if (!SetUp()) return false;
  if (ParametersDictionary->get_type(name) == VTYPE_DOUBLE) {
    double d = ParametersDictionary->get_double(name);
    // The range test comes first because converting an out-of-range double is undefined in C++.
    // 3000000000.0 comes back whole, 2.7 becomes 2, and −1.0, 1e10 or NaN become 0.
    value = d >= 0 && d <= 4294967295.0 ? static_cast<std::uint32_t>(d) : 0;
  } else {
    // Keeps the bits of an int, so a stored −1 reads as 4294967295.
    value = static_cast<std::uint32_t>(ParametersDictionary->get_int(name));
  }
  return true;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, double& value) {
  if (!SetUp()) return false;
  value = ParametersDictionary->get_double(name);
  return true;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, std::uint8_t& value) {
  if (!SetUp()) return false;
  value = ParametersDictionary->get_bool(name) != 0 ? 1 : 0;
  return true;
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, CEF_DictionaryValueClass& value) {
  if (!SetUp()) return false;
  // The caller's wrapper takes the fetched reference, and Adopt's answer tells whether there was a
  // dictionary to hold.
  return value.Adopt(ParametersDictionary->get_dictionary(name));
}

bool CEF_IPCMessageClass::GetParameter(std::string_view name, CEF_ListValueClass& value) {
  if (!SetUp()) return false;
  return value.Adopt(ParametersDictionary->get_list(name));
}

// Tests the pointers directly and not SetUp. The 0 it falls back on equals CEF's VTYPE_INVALID.
int CEF_IPCMessageClass::GetParameterType(std::string_view name) {
  if (Message() == nullptr || !ParametersDictionary) return 0;
  return ParametersDictionary->get_type(name);
}

std::string CEF_IPCMessageClass::ArgumentsToString() {
  if (!SetUp()) return {};
  int size = Arguments->get_size();
  Log("!!received arguments: " + std::to_string(size));
  std::string out;
  for (int i = 0; i < size; ++i) {
    auto index = static_cast<std::uint32_t>(i);
    // Written before every slot but the first, so the text does not end in a line break.
    if (i > 0) out += "\r\n";
    out += "arg " + std::to_string(i);
    int type = Arguments->get_type(index);
    // Declared ahead of the switch because C++ forbids a jump to a later case label past its
    // construction.
    Corvex text;
    switch (type) {
      case VTYPE_BOOL:
        out += " " + Arguments->TypeToString(index) + " " + std::to_string(Arguments->get_bool(index));
        break;
      case VTYPE_INT:
        out += " " + Arguments->TypeToString(index) + " " + std::to_string(Arguments->get_int(index));
        break;
      case VTYPE_STRING:
        Arguments->get_string(index, text);
        out += " " + Arguments->TypeToString(index) + " " + text.GetValue();
        break;
      case VTYPE_DOUBLE:
        out += " is double " + std::to_string(Arguments->get_double(index));
        break;
      case VTYPE_LIST:
        out += " is list";
        break;
      case VTYPE_DICTIONARY: {
        CEF_DictionaryValueClass dictionary;
        bool held = dictionary.Adopt(Arguments->get_dictionary(index));
        CEF_StringListClass keys;
        // Keys are asked for only if the dictionary was adopted. The break below leaves the
        // switch, not the loop, so the remaining slots are still listed.
        if (!held || dictionary.get_keys(keys) == 0) {
          out += " is dictionary. failed to get dct or keys";
          break;
        }
        out += " is dictionary. Valid: " + std::to_string(dictionary.is_valid()) +
               "RO: " + std::to_string(dictionary.is_read_only()) + " Keys: ";
        if (keys.GetCount() == 0) out += "no keys";
        for (int k = 0; k < keys.GetCount(); ++k) {
          std::string key = keys.GetValue(k);
          out += "    key: " + std::to_string(k) + ": " + key +
                 " type: " + dictionary.TypeToString(key) + " value=" + EntryText(dictionary, key);
        }
        break;
      }
      case VTYPE_NULL:
        out += " " + Arguments->TypeToString(index);
        break;
      default:
        // Types with no case above, such as binary data, end up here as well as truly invalid
        // ones.
        out += " is invalid";
    }
  }
  return out;
}
