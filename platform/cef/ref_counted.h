// The in-process objects behind the CEF C API: a C++ object that embeds its API table, counts
// its references and frees itself on the last release; and a holder of one reference.
#pragma once

#include <atomic>
#include <utility>

#include "platform/cef/include/cef_base.h"

namespace cef_impl {

template <typename Table>
cef_base_ref_counted_t* BaseOf(Table* table) {
  return reinterpret_cast<cef_base_ref_counted_t*>(table);
}

// Holds one reference to an API object and releases it when it goes.
template <typename Table>
class Ref {
 public:
  Ref() = default;
  // Takes over the reference that came with `table`.
  static Ref Adopt(Table* table) { return Ref(table); }
  // Adds a reference of its own.
  static Ref Share(Table* table) {
    if (table != nullptr) BaseOf(table)->add_ref(BaseOf(table));
    return Ref(table);
  }
  Ref(const Ref& other) : Ref(Share(other.table_).Release()) {}
  Ref(Ref&& other) noexcept : table_(other.Release()) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(table_, other.table_);
    return *this;
  }
  ~Ref() {
    if (table_ != nullptr) BaseOf(table_)->release(BaseOf(table_));
  }

  Table* get() const { return table_; }
  explicit operator bool() const { return table_ != nullptr; }
  // A new reference for a caller of the API (getter and creator results).
  Table* NewReference() const { return Share(table_).Release(); }
  // Gives the reference up without releasing it.
  Table* Release() { return std::exchange(table_, nullptr); }

 private:
  explicit Ref(Table* table) : table_(table) {}
  Table* table_ = nullptr;
};

// Base of an in-process object: `Self` derives from CountedObject<Table, Self> and fills the
// table's own members in its constructor. Created with one reference (the creator's).
template <typename Table, typename Self>
class CountedObject {
 public:
  CountedObject() {
    holder_.table.base.size = sizeof(Table);
    holder_.table.base.add_ref = &AddRef;
    holder_.table.base.release = &ReleaseRef;
    holder_.table.base.has_one_ref = &HasOneRef;
    holder_.table.base.has_at_least_one_ref = &HasAtLeastOneRef;
    holder_.self = this;
  }
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;
  virtual ~CountedObject() = default;

  Table* table() { return &holder_.table; }
  // The object behind a table of this kind that this API made; nullptr for any other table.
  static Self* Ours(Table* table) {
    if (table == nullptr || BaseOf(table)->release != &ReleaseRef) return nullptr;
    return From(BaseOf(table));
  }
  static Self* From(cef_base_ref_counted_t* base) {
    return static_cast<Self*>(reinterpret_cast<Holder*>(base)->self);
  }
  // Hands the creator's reference to the caller.
  Table* Leak() { return table(); }

 private:
  struct Holder {
    Table table{};
    CountedObject* self = nullptr;  // cast down only once the object is built
  };

  static void CEF_CALLBACK AddRef(cef_base_ref_counted_t* base) {
    From(base)->refs_.fetch_add(1, std::memory_order_relaxed);
  }
  static int CEF_CALLBACK ReleaseRef(cef_base_ref_counted_t* base) {
    Self* self = From(base);
    if (self->refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return 0;
    delete self;
    return 1;
  }
  static int CEF_CALLBACK HasOneRef(cef_base_ref_counted_t* base) {
    return From(base)->refs_.load(std::memory_order_acquire) == 1 ? 1 : 0;
  }
  static int CEF_CALLBACK HasAtLeastOneRef(cef_base_ref_counted_t* base) {
    return From(base)->refs_.load(std::memory_order_acquire) > 0 ? 1 : 0;
  }

  Holder holder_;
  std::atomic<int> refs_{1};
};

}  // namespace cef_impl
