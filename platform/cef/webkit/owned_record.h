// A copy of a plain record of the C API (window info, browser settings) that owns the texts its
// strings point at, so the copy outlives the caller's record. A callee that sets one of the
// strings (on_before_popup may) leaves a string of its own; Settle takes it over.
#pragma once

#include <array>
#include <string>

#include "platform/cef/include/cef_string.h"
#include "platform/cef/strings.h"

namespace cef_webkit {

template <typename Record, cef_string_t Record::*... Strings>
class OwnedRecord {
 public:
  OwnedRecord() { Point(); }
  // `from` may be NULL: an empty record.
  explicit OwnedRecord(const Record* from) {
    if (from != nullptr) {
      record_ = *from;
      std::size_t i = 0;
      ((texts_[i++] = std::u16string(cef_impl::View(&(from->*Strings)))), ...);
    }
    Point();
  }
  OwnedRecord(const OwnedRecord& other) : record_(other.record_), texts_(other.texts_) { Point(); }
  OwnedRecord& operator=(const OwnedRecord& other) {
    if (this != &other) {
      Clear();
      record_ = other.record_;
      texts_ = other.texts_;
      Point();
    }
    return *this;
  }
  ~OwnedRecord() { Clear(); }

  Record& get() { return record_; }
  const Record& get() const { return record_; }
  // Takes over the strings a callee set in the record.
  void Settle() {
    std::size_t i = 0;
    ((texts_[i++] = std::u16string(cef_impl::View(&(record_.*Strings)))), ...);
    Clear();
    Point();
  }

 private:
  void Point() {
    std::size_t i = 0;
    ((record_.*Strings = cef_string_t{texts_[i].data(), texts_[i].size(), nullptr}, ++i), ...);
  }
  // Frees what a callee left; our own pointers have no dtor.
  void Clear() { (cef_string_utf16_clear(&(record_.*Strings)), ...); }

  Record record_{};
  std::array<std::u16string, sizeof...(Strings)> texts_;
};

}  // namespace cef_webkit
