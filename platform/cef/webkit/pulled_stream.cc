/*
 * Implements a GInputStream whose asynchronous reads wait as a GTask until somebody answers them.
 * ReadLater stores the task, its buffer and its size in the stream's Pull and then calls ask. An
 * answer, an error or a cancellation removes the task through Take before completing it, so a
 * waiting read is completed once. Pull is made with the instance and deleted in Finalize.
 */
#include "platform/cef/webkit/pulled_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cef_webkit {
namespace {

struct Pull {
  std::function<void(std::size_t)> ask;
  std::function<void()> stop;
  GTask* waiting = nullptr;  // the read that waits, with its buffer and size
  void* buffer = nullptr;
  std::size_t count = 0;
  GCancellable* cancellable = nullptr;
  gulong cancel_handler = 0;

  // Emptied before the call, so a close from inside the callback cannot run it twice. An empty
  // stop also marks the stream as ended for ReadLater.
  void Stop() {
    if (auto stopping = std::exchange(stop, nullptr)) stopping();
  }
  // The waiting read, no longer waited for.
  GTask* Take() {
    // The handler goes before the task does, so a later cancel of the same cancellable no longer
    // reaches this stream. The caller owns the returned task reference.
    if (cancel_handler != 0) g_cancellable_disconnect(cancellable, cancel_handler);
    cancel_handler = 0;
    cancellable = nullptr;
    buffer = nullptr;
    return std::exchange(waiting, nullptr);
  }
};

}  // namespace

extern "C" {

typedef struct {
  GInputStream parent;
  Pull* pull;
} OrvaltPulledStream;

typedef struct {
  GInputStreamClass parent_class;
} OrvaltPulledStreamClass;

G_DEFINE_TYPE(OrvaltPulledStream, orvalt_pulled_stream, G_TYPE_INPUT_STREAM)

}  // extern "C"

namespace {

Pull& PullOf(gpointer stream) { return *reinterpret_cast<OrvaltPulledStream*>(stream)->pull; }

gssize ReadNow(GInputStream*, void*, gsize, GCancellable*, GError** error) {
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "this stream is read only asynchronously");
  return -1;
}

// Take disconnects the handler, and g_cancellable_disconnect waits for a running handler to
// return, so calling it from here would deadlock. The idle source holds a stream reference until
// it is done.
void Cancelled(GCancellable*, gpointer stream) {
  // Inside g_cancellable_cancel: the read ends from the main loop.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        Pull& pull = PullOf(data);
        if (GTask* task = pull.Take()) {
          g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_CANCELLED, "cancelled");
          g_object_unref(task);
          pull.Stop();
        }
        return G_SOURCE_REMOVE;
      },
      g_object_ref(stream), g_object_unref);
}

void ReadLater(GInputStream* stream, void* buffer, gsize count, int priority,
               GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
  Pull& pull = PullOf(stream);
  GTask* task = g_task_new(stream, cancellable, callback, data);
  g_task_set_priority(task, priority);
  // Once stop has been used up, reads end at once with 0 bytes, the end of the stream. A stream
  // made with an empty stop would therefore never ask for anything.
  if (!pull.stop || count == 0) {
    g_task_return_int(task, 0);
    g_object_unref(task);
    return;
  }
  // Everything is stored before ask is called, because ask may answer from inside the call.
  pull.waiting = task;
  pull.buffer = buffer;
  pull.count = count;
  if (cancellable != nullptr) {
    pull.cancellable = cancellable;
    pull.cancel_handler = g_cancellable_connect(cancellable, G_CALLBACK(&Cancelled), stream, nullptr);
  }
  if (pull.waiting != nullptr) pull.ask(count);  // not cancelled already
}

gssize ReadFinish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

gboolean Close(GInputStream* stream, GCancellable*, GError**) {
  PullOf(stream).Stop();
  return TRUE;
}

void Finalize(GObject* object) {
  Pull* pull = reinterpret_cast<OrvaltPulledStream*>(object)->pull;
  // No read can be waiting here, since its GTask would hold a reference to the stream. This covers
  // a stop that has not run yet.
  pull->Stop();
  delete pull;
  G_OBJECT_CLASS(orvalt_pulled_stream_parent_class)->finalize(object);
}

}  // namespace

extern "C" {

static void orvalt_pulled_stream_class_init(OrvaltPulledStreamClass* klass) {
  GInputStreamClass* stream = G_INPUT_STREAM_CLASS(klass);
  stream->read_fn = &ReadNow;
  stream->read_async = &ReadLater;
  stream->read_finish = &ReadFinish;
  stream->close_fn = &Close;
  G_OBJECT_CLASS(klass)->finalize = &Finalize;
}

static void orvalt_pulled_stream_init(OrvaltPulledStream* self) { self->pull = new Pull(); }

}  // extern "C"

glib::Ref<GInputStream> NewPulledStream(std::function<void(std::size_t count)> ask,
                                        std::function<void()> stop) {
  auto stream = glib::Ref<GInputStream>::Adopt(
      G_INPUT_STREAM(g_object_new(orvalt_pulled_stream_get_type(), nullptr)));
  Pull& pull = PullOf(stream.get());
  pull.ask = std::move(ask);
  pull.stop = std::move(stop);
  return stream;
}

void GivePulled(GInputStream* stream, std::string_view bytes) {
  Pull& pull = PullOf(stream);
  if (pull.waiting == nullptr) return;
  // Bytes beyond the read's size are not kept: 100 bytes for a read of 64 deliver 64 and lose 36,
  // so the giver must respect the count passed to ask.
  const std::size_t size = std::min(bytes.size(), pull.count);
  std::memcpy(pull.buffer, bytes.data(), size);
  // Comes after the copy, since Take clears the buffer, and before the return, so a callback that
  // reads again finds the slot free.
  GTask* task = pull.Take();
  g_task_return_int(task, static_cast<gssize>(size));
  g_object_unref(task);
}

void FailPulled(GInputStream* stream, const GError* error) {
  Pull& pull = PullOf(stream);
  if (pull.waiting == nullptr) return;
  GTask* task = pull.Take();
  // The task takes ownership of the error it is given, while the caller keeps its own, hence the
  // copy.
  g_task_return_error(task, g_error_copy(error));
  g_object_unref(task);
}

}  // namespace cef_webkit
