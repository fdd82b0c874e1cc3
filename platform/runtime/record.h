// Record reflection: a record type declares once, in a static Type(), the list of its fields in
// declaration order. Field n counts a nested group's members right after the group itself.
//
//   struct Person {
//     std::string name;
//     int age;
//     static const runtime::RecordType& Type() {
//       static const runtime::RecordType type{runtime::Member<&Person::name>("name"),
//                                             runtime::Member<&Person::age>("age")};
//       return type;
//     }
//   };
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/any_value.h"

namespace runtime {

class RecordType;

template <typename T>
concept Reflected = requires {
  { T::Type() } -> std::same_as<const RecordType&>;
};

// One declared field: a plain value or a nested group, alone or as an array.
struct FieldType {
  std::string_view name;
  int elements = 1;
  bool numeric = false;  // a number (integer, real, byte) rather than text
  const RecordType* group = nullptr;
  std::string (*text)(const void* record, int element) = nullptr;     // plain fields
  const void* (*element)(const void* record, int element) = nullptr;  // group fields
};

class RecordType {
 public:
  RecordType(std::initializer_list<FieldType> fields);
  // The number of fields, nested members included.
  int Fields() const { return count_; }
  const std::vector<FieldType>& Direct() const { return fields_; }

 private:
  std::vector<FieldType> fields_;
  int count_ = 0;
};

// A record seen through its type.
class Group {
 public:
  Group() = default;
  Group(const RecordType* type, const void* record) : type_(type), record_(record) {}
  template <Reflected R>
  explicit Group(const R& record) : Group(&R::Type(), &record) {}

  bool HasField(int n) const { return Find(n).field != nullptr; }
  std::string_view Name(int n) const;
  // Array elements of field n; 1 for a plain field.
  int Elements(int n) const;
  bool IsGroup(int n) const;
  // Whether plain field n holds a number rather than text.
  bool IsNumeric(int n) const;
  // How many fields follow group field n as its members (0 for a plain field).
  int Members(int n) const;
  // The value of field n (element 1-based) in the runtime's text form.
  std::string Text(int n, int element = 1) const;
  // Element `element` of group field n.
  Group Nested(int n, int element = 1) const;

 private:
  struct Found {
    const FieldType* field = nullptr;
    const void* record = nullptr;
  };
  Found Find(int n) const;

  const RecordType* type_ = nullptr;
  const void* record_ = nullptr;
};

namespace detail {

template <typename T>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

template <typename T>
struct ArrayOf {
  using Element = T;
  static constexpr int kCount = 1;
  static const T& At(const T& value, int) { return value; }
};
template <typename T, std::size_t N>
struct ArrayOf<std::array<T, N>> {
  using Element = T;
  static constexpr int kCount = static_cast<int>(N);
  static const T& At(const std::array<T, N>& value, int element) {
    return value[static_cast<std::size_t>(element - 1)];
  }
};

inline std::string TextOf(const std::string& value) { return value; }
inline std::string TextOf(const std::optional<std::string>& value) { return value.value_or(""); }
template <std::size_t N>
std::string TextOf(const char (&value)[N]) {
  return std::string(value, ::strnlen(value, N));
}
template <typename T>
requires std::is_arithmetic_v<T> std::string TextOf(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return NumberText(static_cast<double>(value));
  } else {
    return AnyValue(static_cast<std::int64_t>(value)).AsText();
  }
}

// The readers of one member. The record type is a parameter of its own: GCC links a template
// keyed only by the member pointer across files, so same-named records in two files would share
// one reader.
template <typename Record, auto kMember>
struct Access {
  using Array = ArrayOf<typename MemberOf<decltype(kMember)>::Type>;
  static const void* Element(const void* record, int element) {
    return &Array::At(static_cast<const Record*>(record)->*kMember, element);
  }
  static std::string Text(const void* record, int element) {
    return TextOf(Array::At(static_cast<const Record*>(record)->*kMember, element));
  }
};

}  // namespace detail

template <auto kMember>
FieldType Member(std::string_view name) {
  using Access = detail::Access<typename detail::MemberOf<decltype(kMember)>::Record, kMember>;
  using Array = typename Access::Array;
  FieldType field{name, Array::kCount};
  if constexpr (Reflected<typename Array::Element>) {
    field.group = &Array::Element::Type();
    field.element = &Access::Element;
  } else {
    field.numeric = std::is_arithmetic_v<typename Array::Element>;
    field.text = &Access::Text;
  }
  return field;
}

}  // namespace runtime
