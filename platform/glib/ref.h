// A holder of one reference to a counted GLib object: a GObject of any type (GtkWidget,
// WebKitWebView, ...), a GVariant or a GBytes. It drops the reference when it goes; a copy adds
// one. Used by the thread that may use the object.
#pragma once

#include <glib-object.h>

#include <utility>

namespace glib {

// How a type is counted: the GObject calls unless specialised below.
template <typename T>
struct RefTraits {
  static void AddRef(T* object) { g_object_ref(object); }
  static void Unref(T* object) { g_object_unref(object); }
  // A floating reference becomes the caller's; a full one is kept as it is.
  static void TakeFloating(T* object) {
    if (g_object_is_floating(object)) g_object_ref_sink(object);
  }
  // Takes a floating reference over, or adds one.
  static void Sink(T* object) { g_object_ref_sink(object); }
};

template <>
struct RefTraits<GVariant> {
  static void AddRef(GVariant* v) { g_variant_ref(v); }
  static void Unref(GVariant* v) { g_variant_unref(v); }
  static void TakeFloating(GVariant* v) { g_variant_take_ref(v); }
  static void Sink(GVariant* v) { g_variant_ref_sink(v); }
};

template <>
struct RefTraits<GBytes> {
  static void AddRef(GBytes* bytes) { g_bytes_ref(bytes); }
  static void Unref(GBytes* bytes) { g_bytes_unref(bytes); }
  static void TakeFloating(GBytes*) {}
  static void Sink(GBytes* bytes) { g_bytes_ref(bytes); }
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  // Takes over the reference that came with `object`: a full one (g_variant_get_child_value,
  // g_object_new of a GObject), or a floating one (g_variant_new_*, a new widget), which is sunk.
  static Ref Adopt(T* object) {
    if (object != nullptr) RefTraits<T>::TakeFloating(object);
    return Ref(object);
  }
  // A reference of its own to an object someone else holds; a floating reference is taken over.
  static Ref Share(T* object) {
    if (object != nullptr) RefTraits<T>::Sink(object);
    return Ref(object);
  }
  Ref(const Ref& other) : object_(other.object_) {
    if (object_ != nullptr) RefTraits<T>::AddRef(object_);
  }
  Ref(Ref&& other) noexcept : object_(other.Release()) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_ != nullptr) RefTraits<T>::Unref(object_);
  }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Gives the reference up without dropping it.
  T* Release() { return std::exchange(object_, nullptr); }

 private:
  explicit Ref(T* object) : object_(object) {}
  T* object_ = nullptr;
};

}  // namespace glib
