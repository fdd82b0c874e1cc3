// Typed byte copies with the type given by name: BYTE, SHORT, USHORT, LONG, ULONG, SREAL, REAL,
// DECIMAL (as REAL), STRING, CSTRING and PSTRING.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/runtime/any_value.h"
#include "text/corvex.h"

namespace {

// The kind decides how the bytes are interpreted, and the width in the table how many of them are
// used.
enum class Kind { Unsigned, Signed, Single, Double, Text };

struct TypeName {
  std::string_view name;
  Kind kind;
  int width;
};

// Width 0 lets texts pass the length check in GetBytes at any size. DECIMAL uses an 8-byte double
// here, a different layout from the raw decimal bytes that the DecimalRef overloads copy.
constexpr TypeName kTypes[] = {
    {"BYTE", Kind::Unsigned, 1}, {"SHORT", Kind::Signed, 2},   {"USHORT", Kind::Unsigned, 2},
    {"LONG", Kind::Signed, 4},   {"ULONG", Kind::Unsigned, 4}, {"SREAL", Kind::Single, 4},
    {"REAL", Kind::Double, 8},   {"DECIMAL", Kind::Double, 8}, {"STRING", Kind::Text, 0},
    {"CSTRING", Kind::Text, 0},  {"PSTRING", Kind::Text, 0},
};

// Case is ignored but spaces are not: "long" finds LONG, "LONG " finds nothing. The result points
// into the constant table, so nobody frees it.
const TypeName* Find(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const TypeName& type : kTypes) {
    if (type.name == upper) return &type;
  }
  return nullptr;
}

// A single float of a double; beyond the float range it becomes an infinity of that sign.
float ToSingle(double value) {
  // Casting a finite double outside the float range is undefined in C++, so such values are caught
  // first: 1e39 becomes +infinity. NaN and infinities go straight to the cast.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    return value > 0 ? INFINITY : -INFINITY;
  }
  return static_cast<float>(value);
}

}  // namespace

int Corvex::GetBytes(runtime::AnyValue& pVal, std::string_view pType, int) {
  const TypeName* type = Find(pType);
  // A 3-byte value read as LONG returns 0 and leaves pVal alone; unlike the typed overloads,
  // nothing is padded with spaces.
  if (type == nullptr || _DataEnd < type->width) return 0;
  const char* bytes = Value.Address;
  switch (type->kind) {
    case Kind::Text:
      pVal.Assign(runtime::AnyValue(UsedBytes()));
      return 1;
    case Kind::Single: {
      float single;
      std::memcpy(&single, bytes, sizeof single);
      pVal.Assign(static_cast<double>(single));
      return 1;
    }
    case Kind::Double: {
      double real;
      std::memcpy(&real, bytes, sizeof real);
      pVal.Assign(real);
      return 1;
    }
    default: {
      // The copy fills only the low bytes, so the upper ones must already be zero.
      std::uint64_t raw = 0;
      std::memcpy(&raw, bytes, static_cast<size_t>(type->width));
      // Shifting up and back copies the sign bit into the unused bits. The bytes FF FF give raw
      // 65535 and unused 48: SHORT yields -1, USHORT stays 65535.
      int unused = 64 - 8 * type->width;
      std::int64_t number = type->kind == Kind::Signed
                                ? static_cast<std::int64_t>(raw << unused) >> unused
                                : static_cast<std::int64_t>(raw);
      pVal.Assign(number);
      return 1;
    }
  }
}

// A number beyond the 64-bit range is clamped before it is cut to the type's width.
int Corvex::SetBytes(const runtime::AnyValue& pVal, std::string_view pType, int) {
  const TypeName* type = Find(pType);
  if (type == nullptr) {
    ErrorTrap("Corvex.SetBytes",
              "Cannot store the passed value, it is not of a valid type (" + std::string(pType) +
                  " is not supported)",
              0);
    return 0;
  }
  switch (type->kind) {
    case Kind::Text: {
      std::string text = pVal.AsText();
      // An empty text is refused before SetValue, so the old value survives.
      if (text.empty()) {
        ErrorTrap("Corvex.SetBytes", "Cannot store the passed string, the length is zero", 0);
        return 0;
      }
      SetValue(text);
      return 1;
    }
    case Kind::Single:
      SetBytes(ToSingle(pVal.AsReal()));
      return 1;
    case Kind::Double:
      SetBytes(pVal.AsReal());
      return 1;
    default: {
      // Only the low bytes are stored, so 300 as BYTE becomes 44 and -1 as USHORT becomes FF FF.
      auto raw = static_cast<std::uint64_t>(pVal.AsInteger());
      SetValueByAddress(&raw, type->width);
      return 1;
    }
  }
}
