// A handler connected to a signal of a GObject, disconnected when its holder goes (or on
// Disconnect). The object may go first: the holder then has nothing left to disconnect. Move-only;
// used on the thread that owns the object.
#pragma once

#include <glib-object.h>

#include <utility>

namespace glib {

class SignalConnection {
 public:
  SignalConnection() = default;
  // `after`: the handler runs after the class's own.
  SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data,
                   bool after = false)
      : SignalConnection(instance, signal, g_cclosure_new(handler, data, nullptr), after) {}
  // Connects `closure` and takes over its floating reference, also when nothing connects.
  SignalConnection(gpointer instance, const char* signal, GClosure* closure, bool after = false) {
    g_closure_ref(closure);
    g_closure_sink(closure);
    if (instance != nullptr) id_ = g_signal_connect_closure(instance, signal, closure, after);
    g_closure_unref(closure);
    if (id_ == 0) return;  // no instance, or no such signal
    instance_ = G_OBJECT(instance);
    Watch();
  }
  SignalConnection(SignalConnection&& other) noexcept { TakeFrom(other); }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      TakeFrom(other);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { Disconnect(); }

  bool connected() const {
    return instance_ != nullptr && g_signal_handler_is_connected(instance_, id_);
  }
  void Disconnect() {
    if (instance_ == nullptr) return;
    // Someone else may have disconnected the handler already.
    if (g_signal_handler_is_connected(instance_, id_)) g_signal_handler_disconnect(instance_, id_);
    Unwatch();
    instance_ = nullptr;
    id_ = 0;
  }

 private:
  // GObject clears `instance_` when the object is disposed.
  void Watch() { g_object_add_weak_pointer(instance_, reinterpret_cast<gpointer*>(&instance_)); }
  void Unwatch() {
    g_object_remove_weak_pointer(instance_, reinterpret_cast<gpointer*>(&instance_));
  }
  void TakeFrom(SignalConnection& other) {
    if (other.instance_ == nullptr) return;
    other.Unwatch();
    instance_ = std::exchange(other.instance_, nullptr);
    id_ = std::exchange(other.id_, 0);
    Watch();
  }

  GObject* instance_ = nullptr;
  gulong id_ = 0;
};

}  // namespace glib
