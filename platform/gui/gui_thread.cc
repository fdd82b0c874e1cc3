/*
 * Runs the GTK main loop on one thread and carries work to it from the others. Calls, posts and
 * wake-ups for sent messages go through Queue, which attaches a source to the main context as long
 * as gui_context is set. RunGuiThread sets it once GTK is up; on the way out it clears it under
 * queue_mutex and then runs what got in before. CallOnGuiThread waits on the caller's own message
 * queue, so two threads that send to each other do not lock up.
 */
#include "platform/gui/gui_thread.h"

#include <gtk/gtk.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/gui/control_realizer.h"
#include "platform/gui/dialog_presenter.h"
#include "platform/gui/window_groups.h"
#include "platform/gui/window_realizer.h"
#include "platform/win32/thread_queue.h"
#include "platform/win32/window_observer.h"

namespace gui {
namespace {

using win32_detail::CurrentThreadQueue;
using win32_detail::CurrentThreadQueueShared;
using win32_detail::SetWindowObserver;
using win32_detail::ThreadQueue;

// Held through a whole start or stop, the join included, so the two cannot overlap.
std::mutex start_mutex;
std::mutex queue_mutex;  // a source is attached only while the context still takes work
std::thread gui_thread;
// Null until GTK is up and again once the thread stops taking work.
std::atomic<GMainContext*> gui_context{nullptr};
// True from a wake-up until its RunSentMessages starts, so a burst of messages queues one source.
std::atomic<bool> service_pending{false};
thread_local bool on_gui_thread = false;
win32::ThreadChecker gui_thread_checker;

// Queues `run(data)` on the GUI thread's context at default priority. Never runs it at once,
// not even on the GUI thread itself.
bool Queue(GSourceFunc run, gpointer data, GDestroyNotify destroy) {
  std::scoped_lock lock(queue_mutex);
  GMainContext* context = gui_context.load();
  if (context == nullptr) return false;
  GSource* source = g_idle_source_new();
  // At the usual idle priority tasks would wait behind input and repaints.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run, data, destroy);
  g_source_attach(source, context);
  g_source_unref(source);
  return true;
}

gboolean RunSentMessages(gpointer) {
  // Cleared before the messages run: one that arrives meanwhile queues another pass. Cleared
  // afterwards, its wake-up could be lost.
  service_pending = false;
  CurrentThreadQueue().RunSent();
  return G_SOURCE_REMOVE;
}

// The GUI thread's queue blocks in its main context, and a message sent to it wakes the context.
void WaitOnce() { g_main_context_iteration(gui_context.load(), TRUE); }
void WakeForMessages() {
  if (!service_pending.exchange(true)) Queue(&RunSentMessages, nullptr, nullptr);
}

gboolean RunTask(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void DeleteTask(gpointer data) { delete static_cast<std::function<void()>*>(data); }

void RunGuiThread(std::promise<bool>* started) {
  on_gui_thread = true;
  // The checker is a global made on another thread, so it has to let go of that one first.
  gui_thread_checker.DetachFromThread();
  gui_thread_checker.CalledOnValidThread();  // binds it here
  gdk_set_allowed_backends("x11");  // windows are placed where the model says; Wayland cannot
  if (!gtk_init_check(nullptr, nullptr)) {
    // gui_context stays null, so the next StartGuiThread joins this ended thread and tries again.
    started->set_value(false);
    return;
  }
  GMainContext* context = g_main_context_default();
  g_main_context_acquire(context);
  gui_context = context;
  CurrentThreadQueue().SetWaitHooks({&WaitOnce, &WakeForMessages});
  WindowRealizer realizer;
  SetWindowObserver(&realizer);
  ControlRealizer controls;
  runtime::SetWindowDisplay(&controls);
  // Comes after the observer and the display are set, so windows made once StartGuiThread returns
  // are seen. `started` lives on that caller's stack and is not touched again.
  started->set_value(true);
  gtk_main();
  CancelPresentedDialogs();
  // Display and observer are detached before the drain and the teardown, so no new window reaches
  // objects that are about to go.
  runtime::SetWindowDisplay(nullptr);
  SetWindowObserver(nullptr);
  while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
  controls.ForgetAll();
  realizer.DestroyAll();
  ReleaseThreadGroups();
  {
    // Under the lock a source is either attached before this, and run by the loop below, or
    // refused by Queue.
    std::scoped_lock lock(queue_mutex);
    gui_context = nullptr;
  }
  // Work queued before the context closed still runs, so no caller waits for ever.
  while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
  CurrentThreadQueue().SetWaitHooks({});
  g_main_context_release(context);
}

}  // namespace

bool StartGuiThread() {
  std::scoped_lock lock(start_mutex);
  if (gui_context.load() != nullptr) return true;
  if (gui_thread.joinable()) gui_thread.join();  // an earlier start that failed
  std::promise<bool> started;
  gui_thread = std::thread(&RunGuiThread, &started);
  return started.get_future().get();
}

void StopGuiThread() {
  std::scoped_lock lock(start_mutex);
  if (!gui_thread.joinable()) return;
  // Posted because gtk_main_quit must run inside the loop it ends. After a failed start the post
  // is refused and the join just collects the thread.
  PostToGuiThread([] { gtk_main_quit(); });
  gui_thread.join();
}

bool IsGuiThread() { return on_gui_thread; }

const win32::ThreadChecker& GuiThreadChecker() { return gui_thread_checker; }

bool CallOnGuiThread(std::function<void()> task) {
  if (IsGuiThread()) {
    task();
    return true;
  }
  // Lives on the caller's stack, which holds because this function does not return before `done`
  // is set.
  struct Call {
    std::function<void()> task;
    std::shared_ptr<ThreadQueue> waiter = CurrentThreadQueueShared();
    std::atomic<bool> done{false};
  } call{std::move(task)};
  auto run = [](gpointer data) -> gboolean {
    auto* c = static_cast<Call*>(data);
    // Once `done` is set the caller may return and take `call` with it, so a copy keeps the queue
    // alive until Signal is through.
    std::shared_ptr<ThreadQueue> waiter = c->waiter;
    c->task();
    waiter->Signal(c->done);
    return G_SOURCE_REMOVE;
  };
  if (!Queue(run, &call, nullptr)) return false;
  call.waiter->WaitUntil([&call] { return call.done.load(std::memory_order_acquire); });
  return true;
}

bool PostToGuiThread(std::function<void()> task) {
  // The source owns this copy and DeleteTask frees it; if Queue refuses, it is still ours to
  // delete.
  auto* queued = new std::function<void()>(std::move(task));
  if (Queue(&RunTask, queued, &DeleteTask)) return true;
  delete queued;
  return false;
}

}  // namespace gui
