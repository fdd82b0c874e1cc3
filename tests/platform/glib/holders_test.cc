/*
 * Tests the holders that manage GLib references, GLib-allocated strings and signal connections. A
 * Probe records when GLib frees an object, and the typed tests run the same ownership checks on
 * GObject and GVariant through the small adapters Objects and Variants. Other tests read GObject's
 * count directly or count signal deliveries. The signal tests make GLib warnings fatal, so a wrong
 * disconnect stops the run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/glib/ref.h"
#include "platform/glib/signal_connection.h"
#include "platform/glib/unique_ptr.h"

namespace {

// `freed` turns true when GLib frees the object it watches.
struct Probe {
  bool freed = false;
  static void OnFreed(gpointer probe) { static_cast<Probe*>(probe)->freed = true; }
  // A weak notification also passes the object's old address, which must no longer be used, so it
  // is ignored.
  static void OnFinalized(gpointer probe, GObject*) { OnFreed(probe); }
};

// Makes a GObject (a GInitiallyUnowned when floating) watched by `probe`.
struct Objects {
  using Type = GObject;
  static GObject* Make(Probe& probe, bool floating) {
    // A GInitiallyUnowned starts with a floating reference, a plain GObject with a full one.
    auto* object =
        G_OBJECT(g_object_new(floating ? G_TYPE_INITIALLY_UNOWNED : G_TYPE_OBJECT, nullptr));
    g_object_weak_ref(object, &Probe::OnFinalized, &probe);
    return object;
  }
  static bool IsFloating(GObject* object) { return g_object_is_floating(object) != FALSE; }
  static void Unref(GObject* object) { g_object_unref(object); }
};

// Makes a GVariant watched by `probe`.
struct Variants {
  using Type = GVariant;
  static GVariant* Make(Probe& probe, bool floating) {
    // Static because the variant refers to this memory in place of a copy; the free notification
    // only records the event.
    static const std::int32_t kValue = 7;
    GVariant* v = g_variant_new_from_data(G_VARIANT_TYPE_INT32, &kValue, sizeof kValue, TRUE,
                                          &Probe::OnFreed, &probe);
    // Sinking turns the floating reference into a full one without raising the count.
    return floating ? v : g_variant_ref_sink(v);
  }
  static bool IsFloating(GVariant* v) { return g_variant_is_floating(v) != FALSE; }
  static void Unref(GVariant* v) { g_variant_unref(v); }
};

// Only sharing a full reference leaves the object alive: the count goes from 1 to 2, and back to 1
// when the holder goes. In the other rows the holder owns the single reference.
struct HolderRow {
  bool floating;
  bool share;  // Share rather than Adopt
  bool freed_with_holder;
};

// Adopt takes over the one reference there is; Share takes a floating one over or adds its own.
constexpr HolderRow kHolderRows[] = {
    {true, false, true},
    {true, true, true},
    {false, false, true},
    {false, true, false},
};

template <typename Kind>
class GlibRef : public ::testing::Test {
 protected:
  using T = typename Kind::Type;
  T* Make(bool floating) { return Kind::Make(probe_, floating); }
  Probe probe_;
};

using Kinds = ::testing::Types<Objects, Variants>;
TYPED_TEST_SUITE(GlibRef, Kinds);

TYPED_TEST(GlibRef, AdoptAndShareCountFloatingAndFullReferences) {
  using T = typename TypeParam::Type;
  for (const HolderRow& row : kHolderRows) {
    SCOPED_TRACE(::testing::Message() << "floating " << row.floating << ", share " << row.share);
    // The rows share one probe, so the mark of the previous object has to be wiped.
    this->probe_.freed = false;
    T* object = this->Make(row.floating);
    {
      auto held = row.share ? glib::Ref<T>::Share(object) : glib::Ref<T>::Adopt(object);
      EXPECT_EQ(held.get(), object);
      // Both ways of taking hold must sink a floating reference; otherwise a later owner could
      // sink it and take the holder's reference away.
      EXPECT_FALSE(TypeParam::IsFloating(object));
    }
    EXPECT_EQ(this->probe_.freed, row.freed_with_holder);
    // The maker's own reference is left over here. That dropping it frees the object proves that
    // the holder gave back exactly one.
    if (!this->probe_.freed) TypeParam::Unref(object);
    EXPECT_TRUE(this->probe_.freed);
  }
}

TYPED_TEST(GlibRef, CopiesAddAReferenceAndMovesHandItOver) {
  using T = typename TypeParam::Type;
  auto first = glib::Ref<T>::Adopt(this->Make(true));
  {
    // The copy brings the count to two. The other reference then travels from `first` through
    // `moved` and `assigned` back to `first`, and the copy's one is dropped at the closing brace.
    glib::Ref<T> copy = first;
    EXPECT_EQ(copy.get(), first.get());
    glib::Ref<T> moved = std::move(first);
    EXPECT_FALSE(first);
    glib::Ref<T> assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved);
    first = std::move(assigned);
  }
  EXPECT_FALSE(this->probe_.freed) << "the copy's reference went, the first one stays";
  // Assigning an empty holder releases the last reference.
  first = {};
  EXPECT_TRUE(this->probe_.freed);
}

TEST(GlibRefCounts, ObjectCountsAreTheOnesGlibKeeps) {
  auto held = glib::Ref<GObject>::Adopt(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
  EXPECT_EQ(held.get()->ref_count, 1u);
  glib::Ref<GObject> copy = held;
  EXPECT_EQ(held.get()->ref_count, 2u);
  // Release empties the holder and hands its reference to the caller as a bare pointer, which is
  // why the unref below is needed. The count runs 1, 2, 2, 3, 2.
  GObject* released = copy.Release();
  EXPECT_EQ(held.get()->ref_count, 2u) << "Release keeps the reference";
  auto shared = glib::Ref<GObject>::Share(released);
  EXPECT_EQ(held.get()->ref_count, 3u);
  g_object_unref(released);
  EXPECT_EQ(held.get()->ref_count, 2u);
}

TEST(GlibRefCounts, BytesAreFreedWithTheirLastHolder) {
  Probe probe;
  // Static data that must not be freed: the bytes point at it, and their free function merely sets
  // the probe.
  static const char kData[] = "bytes";
  auto held = glib::Ref<GBytes>::Adopt(
      g_bytes_new_with_free_func(kData, sizeof kData, &Probe::OnFreed, &probe));
  glib::Ref<GBytes> copy = held;
  held = {};
  EXPECT_FALSE(probe.freed);
  copy = {};
  EXPECT_TRUE(probe.freed);
}

// The sanitizer run's leak check reports the string if the holder does not free it.
TEST(GlibUniquePtr, FreesWhatGlibHandsOver) {
  glib::UniquePtr<char> text(g_strdup_printf("%d items", 3));
  EXPECT_STREQ(text.get(), "3 items");
  // reset has to free the first string before `text` forgets it.
  text.reset(g_strdup("replaced"));
  EXPECT_STREQ(text.get(), "replaced");
}

class GlibSignalConnection : public ::testing::Test {
 protected:
  // A handler disconnected twice, or from a freed object, makes GLib complain: fail on that.
  void SetUp() override {
    // The fatal mask belongs to the whole process, so the old value is kept and put back in
    // TearDown.
    fatal_before_ = g_log_set_always_fatal(
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    // A new param spec is floating; sinking it gives the fixture the reference that TearDown
    // drops.
    pspec_ = g_param_spec_ref_sink(
        g_param_spec_boolean("probe", nullptr, nullptr, FALSE, G_PARAM_READWRITE));
  }
  void TearDown() override {
    g_param_spec_unref(pspec_);
    g_log_set_always_fatal(fatal_before_);
  }

  static void Count(GObject*, GParamSpec*, gpointer calls) { ++*static_cast<int*>(calls); }
  glib::SignalConnection Connect(GObject* object) {
    return glib::SignalConnection(object, "notify", G_CALLBACK(&Count), &calls_);
  }
  // The signal is emitted directly with a made-up param spec, so the object needs no such
  // property.
  void Emit() { g_signal_emit_by_name(object_.get(), "notify", pspec_); }

  GLogLevelFlags fatal_before_{};
  GParamSpec* pspec_ = nullptr;
  int calls_ = 0;
  // Held by the fixture, so it outlasts the connections in a test body unless the test drops it on
  // purpose.
  glib::Ref<GObject> object_ =
      glib::Ref<GObject>::Adopt(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
};

TEST_F(GlibSignalConnection, DisconnectsWhenTheHolderGoes) {
  {
    glib::SignalConnection connection = Connect(object_.get());
    EXPECT_TRUE(connection.connected());
    Emit();
    EXPECT_EQ(calls_, 1);
  }
  Emit();
  EXPECT_EQ(calls_, 1) << "the handler went with its holder";

  glib::SignalConnection first = Connect(object_.get());
  glib::SignalConnection second = std::move(first);
  EXPECT_FALSE(first.connected());
  EXPECT_TRUE(second.connected());
  // If `first` had kept the handler's id after the move, this assignment would disconnect the
  // handler `second` now owns, and the count below would stay at 1.
  first = glib::SignalConnection();  // the moved-from holder disconnects nothing
  Emit();
  EXPECT_EQ(calls_, 2);
  second.Disconnect();
  EXPECT_FALSE(second.connected());
  Emit();
  EXPECT_EQ(calls_, 2);
}

TEST_F(GlibSignalConnection, OutlivingItsObjectIsHarmless) {
  glib::SignalConnection finalized = Connect(object_.get());
  // Drops the last reference while the connection still exists. Its destructor must then leave the
  // dead object alone, or the fatal log level ends the test.
  object_ = {};
  EXPECT_FALSE(finalized.connected());

  // Disposed but still referenced (a destroyed widget someone holds): nothing left to disconnect.
  auto zombie = glib::Ref<GObject>::Adopt(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
  glib::SignalConnection disposed = Connect(zombie.get());
  // Disposing removes the signal handlers although the object itself stays allocated, so checking
  // that the object still exists would not be enough.
  g_object_run_dispose(zombie.get());
  EXPECT_FALSE(disposed.connected());
}

}  // namespace
