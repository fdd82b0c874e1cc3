// A WebKitWebView alone in a window of its own, driven from a test's thread: it loads pages, runs
// scripts in their main world, lists the addresses the pages asked for, and takes pictures. The
// window and the view live on the GUI thread (tests/support/gui_environment.cc starts it);
// every method is called from the test's thread and waits, a bounded time, for the answer.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/gui_thread.h"

namespace testing_support {

// A value that the GUI thread delivers once and a test thread waits for.
template <typename T>
class Delivery {
 public:
  void Deliver(T value) {
    std::scoped_lock lock(mutex_);
    value_ = std::move(value);
    ready_.notify_all();
  }
  std::optional<T> Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, limit, [&] { return value_.has_value(); });
    return value_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::optional<T> value_;
};

struct ScriptOutcome {
  bool threw = false;
  std::string text;  // the value (strings as they are, others as JSON), or the exception message
};

// Makes a web context of its own on the GUI thread (WebKit's default context must not be used).
inline WebKitWebContext* NewWebContext() {
  WebKitWebContext* context = nullptr;
  gui::CallOnGuiThread([&] { context = webkit_web_context_new_ephemeral(); });
  return context;
}

inline void ReleaseWebContext(WebKitWebContext* context) {
  gui::CallOnGuiThread([&] { g_object_unref(context); });
}

class TestWebView {
 public:
  static constexpr std::chrono::milliseconds kLimit{30000};

  explicit TestWebView(WebKitWebContext* context, int width = 1000, int height = 700)
      : state_(std::make_shared<State>()) {
    gui::CallOnGuiThread([&] {
      WebKitSettings* settings = webkit_settings_new();
      webkit_settings_set_hardware_acceleration_policy(settings,
                                                       WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
      view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                           settings, nullptr));
      g_object_unref(settings);
      g_signal_connect(view_, "load-changed", G_CALLBACK(LoadChanged), state_.get());
      g_signal_connect(view_, "load-failed", G_CALLBACK(LoadFailed), state_.get());
      g_signal_connect(view_, "resource-load-started", G_CALLBACK(ResourceStarted), state_.get());
      window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
      gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
      gtk_widget_show_all(window_);
    });
  }
  ~TestWebView() {
    gui::CallOnGuiThread([&] { gtk_widget_destroy(window_); });
  }
  TestWebView(const TestWebView&) = delete;
  TestWebView& operator=(const TestWebView&) = delete;

  // Loads `uri` and waits until the load ends: empty when it succeeded, else the failure.
  std::string Load(const std::string& uri) {
    auto done = std::make_shared<Delivery<std::string>>();
    gui::CallOnGuiThread([&] {
      state_->load = done;
      state_->failure.clear();
      webkit_web_view_load_uri(view_, uri.c_str());
    });
    return done->Wait(kLimit).value_or("the load did not end in time");
  }

  ScriptOutcome Run(const std::string& script) {
    auto done = std::make_shared<Delivery<ScriptOutcome>>();
    gui::CallOnGuiThread([&] {
      webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                          ScriptFinished, new std::shared_ptr(done));
    });
    return done->Wait(kLimit).value_or(ScriptOutcome{true, "the script did not answer in time"});
  }

  // The script's value; a failure of the test when it threw.
  std::string Evaluate(const std::string& script) {
    ScriptOutcome outcome = Run(script);
    EXPECT_FALSE(outcome.threw) << script << ": " << outcome.text;
    return outcome.text;
  }

  // Polls `condition` (a script giving true or false) until it gives true.
  bool WaitFor(const std::string& condition, std::chrono::milliseconds limit = kLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Run("!!(" + condition + ")").text == "true") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "still not true: " << condition;
    return false;
  }

  // A picture of what the view shows, written as PNG (folders made as needed).
  bool SavePicture(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto done = std::make_shared<Delivery<bool>>();
    gui::CallOnGuiThread([&] {
      auto* job = new std::pair<std::shared_ptr<Delivery<bool>>, std::string>(done, path);
      webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                   WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, SnapshotTaken, job);
    });
    return done->Wait(kLimit).value_or(false);
  }

  // The view itself, for the GUI thread's use.
  WebKitWebView* view() const { return view_; }

  // Every address the view's pages asked for, in order.
  std::vector<std::string> RequestedAddresses() const {
    std::scoped_lock lock(state_->mutex);
    return state_->requested;
  }

 private:
  struct State {
    std::shared_ptr<Delivery<std::string>> load;  // GUI thread only
    std::string failure;                          // GUI thread only
    mutable std::mutex mutex;
    std::vector<std::string> requested;
  };

  static void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* state = static_cast<State*>(data);
    if (event != WEBKIT_LOAD_FINISHED || !state->load) return;
    state->load->Deliver(state->failure);
    state->load.reset();
  }
  static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                             gpointer data) {
    static_cast<State*>(data)->failure = std::string(uri) + ": " + error->message;
    return FALSE;
  }
  static void ResourceStarted(WebKitWebView*, WebKitWebResource*, WebKitURIRequest* request,
                              gpointer data) {
    auto* state = static_cast<State*>(data);
    std::scoped_lock lock(state->mutex);
    state->requested.emplace_back(webkit_uri_request_get_uri(request));
  }
  static void ScriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<Delivery<ScriptOutcome>>> done(
        static_cast<std::shared_ptr<Delivery<ScriptOutcome>>*>(data));
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value == nullptr) return (*done)->Deliver({true, error->message});
    g_autofree char* text =
        jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0);
    (*done)->Deliver({false, text != nullptr ? text : "undefined"});
  }
  static void SnapshotTaken(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::pair<std::shared_ptr<Delivery<bool>>, std::string>> job(
        static_cast<std::pair<std::shared_ptr<Delivery<bool>>, std::string>*>(data));
    cairo_surface_t* surface =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    bool saved = surface != nullptr &&
                 cairo_surface_write_to_png(surface, job->second.c_str()) == CAIRO_STATUS_SUCCESS;
    if (surface != nullptr) cairo_surface_destroy(surface);
    job->first->Deliver(saved);
  }

  std::shared_ptr<State> state_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace testing_support
