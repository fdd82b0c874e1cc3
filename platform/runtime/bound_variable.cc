/*
 * Reads and writes program storage of several kinds through one interface. Value turns whatever is
 * bound into an AnyValue, and Assign converts an AnyValue back to the kind of the storage, cutting
 * texts that have a capacity. An unbound variable reads as an empty text and ignores what is
 * assigned.
 */
#include "platform/runtime/bound_variable.h"

#include "platform/runtime/utf8_cut.h"

namespace runtime {
namespace {

// "AB  " gives "AB"; a text of blanks alone has no last character to keep and gives an empty view.
std::string_view WithoutPadding(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Joins several lambdas into one visitor, so that overload resolution picks the one for the kind
// held; an exact type wins over a generic auto.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

}  // namespace

bool Variable::Numeric() const {
  return std::holds_alternative<std::int32_t*>(storage_) ||
         std::holds_alternative<std::uint8_t*>(storage_) ||
         std::holds_alternative<double*>(storage_);
}

std::size_t Variable::Capacity() const {
  return std::visit(
      Overloaded{
          [](const StringRef& s) { return s.chars.size(); },
          [](const CStringRef& s) { return s.chars.empty() ? 0 : s.chars.size() - 1; },
          [](const Accessors& a) { return a.capacity; },
          [](const auto&) { return std::size_t{0}; },
      },
      storage_);
}

AnyValue Variable::Value() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return AnyValue(""); },
                        [](const StringRef& s) { return AnyValue(WithoutPadding(Text(s))); },
                        [](const CStringRef& s) { return AnyValue(Text(s)); },
                        [](std::string* s) { return AnyValue(std::string_view(*s)); },
                        [](std::int32_t* v) { return AnyValue(static_cast<std::int64_t>(*v)); },
                        [](std::uint8_t* v) { return AnyValue(static_cast<std::int64_t>(*v)); },
                        [](double* v) { return AnyValue(*v); },
                        [](const Accessors& a) { return AnyValue(std::string_view(a.read())); },
                    },
                    storage_);
}

// Const because only the program's storage changes, not the binding to it.
void Variable::Assign(const AnyValue& value) const {
  auto text = [&](std::size_t capacity) {
    std::string all = value.AsText();
    return std::string(capacity == 0 ? std::string_view(all) : CutAtCharacter(all, capacity));
  };
  // Integers narrower than 64 bits keep only the low bits: 300 assigned to a BYTE stores 44.
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const StringRef& s) { Store(s, text(s.chars.size())); },
                 [&](const CStringRef& s) { Store(s, text(Capacity())); },
                 [&](std::string* s) { *s = value.AsText(); },
                 [&](std::int32_t* v) { *v = static_cast<std::int32_t>(value.AsInteger()); },
                 [&](std::uint8_t* v) { *v = static_cast<std::uint8_t>(value.AsInteger()); },
                 [&](double* v) { *v = value.AsReal(); },
                 [&](const Accessors& a) { a.write(text(a.capacity)); },
             },
             storage_);
}

}  // namespace runtime
