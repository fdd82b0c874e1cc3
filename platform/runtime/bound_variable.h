// A program variable that a control shows and edits. The control keeps a view of the program's
// storage, which must outlive the window: a fixed text (STRING, CSTRING), a std::string, a LONG, a
// BYTE, a REAL, or any other storage through the program's own reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/any_value.h"
#include "platform/runtime/variables.h"

namespace runtime {

class Variable {
 public:
  struct Accessors {
    std::function<std::string()> read;
    std::function<void(std::string_view)> write;
    std::size_t capacity = 0;  // bytes; 0: no limit
  };

  Variable() = default;
  Variable(StringRef text) : storage_(text) {}
  Variable(CStringRef text) : storage_(text) {}
  Variable(std::string& text) : storage_(&text) {}
  Variable(std::int32_t& value) : storage_(&value) {}
  Variable(std::uint8_t& value) : storage_(&value) {}
  Variable(double& value) : storage_(&value) {}
  Variable(Accessors accessors) : storage_(std::move(accessors)) {}
  // A fixed text given as a character array: char name[256].
  template <std::size_t N>
  Variable(char (&text)[N]) : storage_(StringRef{std::span<char>(text, N)}) {}

  bool Bound() const { return !std::holds_alternative<std::monostate>(storage_); }
  bool Numeric() const;
  bool Real() const { return std::holds_alternative<double*>(storage_); }
  // The bytes of text it can hold (0: no limit, and for numbers).
  std::size_t Capacity() const;

  // The value: a number, or the text without the blanks that pad a fixed text.
  AnyValue Value() const;
  // Stores with the kind's rules; a text longer than the capacity is cut on a character boundary.
  void Assign(const AnyValue& value) const;

 private:
  std::variant<std::monostate, StringRef, CStringRef, std::string*, std::int32_t*, std::uint8_t*,
               double*, Accessors>
      storage_;
};

}  // namespace runtime
