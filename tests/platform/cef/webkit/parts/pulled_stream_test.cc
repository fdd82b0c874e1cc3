/*
 * Tests a GInputStream whose bytes are supplied from outside. A read calls the first callback with
 * the number of bytes wanted, then waits until GivePulled or FailPulled answers it. Read starts
 * such a read into a Reading, and Turn runs the default main context until the read's completion
 * sets `done`. The second callback reports that the stream has stopped, by cancelling or by
 * release, and must run once.
 */
#include "platform/cef/webkit/pulled_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cef_webkit::FailPulled;
using cef_webkit::GivePulled;
using cef_webkit::NewPulledStream;

// `got` starts at -2 because a finished read gives -1, 0 or a byte count, so an unfinished one
// cannot pass for any of them. The pending read writes into this object by address, so it must
// stay in place until `done` is set.
struct Reading {
  char buffer[8] = {};
  gssize got = -2;
  GError* error = nullptr;
  bool done = false;
  ~Reading() { g_clear_error(&error); }
};

void Read(GInputStream* stream, Reading& reading, GCancellable* cancellable = nullptr) {
  g_input_stream_read_async(
      stream, reading.buffer, sizeof reading.buffer, G_PRIORITY_DEFAULT, cancellable,
      [](GObject* from, GAsyncResult* result, gpointer data) {
        auto* r = static_cast<Reading*>(data);
        r->got = g_input_stream_read_finish(G_INPUT_STREAM(from), result, &r->error);
        r->done = true;
      },
      &reading);
}

// `done` is a reference so that the loop sees the completion callback change it. The limit counts
// turns of the main context, not time, and each turn may block until an event is ready.
void Turn(const bool& done) {
  for (int i = 0; i < 1000 && !done; ++i) g_main_context_iteration(nullptr, TRUE);
}

TEST(PulledStream, ReadsWaitForTheirAnswerAndTheEndIsAnEmptyAnswer) {
  std::vector<std::size_t> asked;
  int stops = 0;
  glib::Ref<GInputStream> stream =
      NewPulledStream([&](std::size_t count) { asked.push_back(count); }, [&] { ++stops; });
  Reading first;
  Read(stream.get(), first);
  // The source is asked during the call itself, before the main context turns, and for the full 8
  // bytes of the buffer.
  ASSERT_EQ(asked, std::vector<std::size_t>{8});
  EXPECT_FALSE(first.done) << "waits for its answer";
  GivePulled(stream.get(), "0123456789");  // more than fits: cut to the buffer
  Turn(first.done);
  EXPECT_EQ(first.got, 8);
  EXPECT_EQ(std::string(first.buffer, 8), "01234567");
  GivePulled(stream.get(), "late");  // no read waits: dropped

  Reading end;
  Read(stream.get(), end);
  GivePulled(stream.get(), "");
  Turn(end.done);
  EXPECT_EQ(end.got, 0);
  EXPECT_EQ(stops, 0);
  stream = {};
  EXPECT_EQ(stops, 1) << "told once when the stream goes";
}

TEST(PulledStream, ACancelledReadEndsAtOnceAndStopsTheSourceOnce) {
  int stops = 0;
  glib::Ref<GInputStream> stream = NewPulledStream([](std::size_t) {}, [&] { ++stops; });
  auto cancellable = glib::Ref<GCancellable>::Adopt(g_cancellable_new());
  Reading cancelled;
  Read(stream.get(), cancelled, cancellable.get());
  g_cancellable_cancel(cancellable.get());
  Turn(cancelled.done);
  EXPECT_EQ(cancelled.got, -1);
  ASSERT_NE(cancelled.error, nullptr);
  EXPECT_TRUE(g_error_matches(cancelled.error, G_IO_ERROR, G_IO_ERROR_CANCELLED));
  EXPECT_EQ(stops, 1);
  GivePulled(stream.get(), "late");  // the source answered after all: nothing happens

  // This read has no cancellable and gets no answer from GivePulled, yet it must finish by itself
  // with 0 bytes.
  Reading after;
  Read(stream.get(), after);
  Turn(after.done);
  EXPECT_EQ(after.got, 0) << "a stopped stream is at its end";
  stream = {};
  EXPECT_EQ(stops, 1);
}

TEST(PulledStream, AFailedReadCarriesItsError) {
  glib::Ref<GInputStream> stream = NewPulledStream([](std::size_t) {}, [] {});
  Reading failed;
  Read(stream.get(), failed);
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "handler failed");
  FailPulled(stream.get(), error);
  // The caller still owns the error after FailPulled. It is freed before the read completes, so
  // the message checked below has to come from a copy.
  g_error_free(error);
  Turn(failed.done);
  EXPECT_EQ(failed.got, -1);
  ASSERT_NE(failed.error, nullptr);
  EXPECT_STREQ(failed.error->message, "handler failed");
}

}  // namespace
