// orvalt-demo-site: serves the demo web site on 127.0.0.1 over http and https on free ports.
//
//   orvalt-demo-site [--state-file=FILE] [--certificate=PEM --key=PEM] [--background]
//                    [--lifetime=SECONDS]
//   orvalt-demo-site --stop --state-file=FILE
//
// It prints "http://127.0.0.1:P1 https://127.0.0.1:P2" once it listens, writes the state file
// (see state_file.h) and runs until SIGTERM, SIGINT or SIGHUP, or until the lifetime is over.
// The certificate and key default to demo-site.crt and demo-site.key beside the program.
#include <glib-unix.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/demo_site/background.h"
#include "tools/demo_site/demo_site.h"
#include "tools/demo_site/state_file.h"

namespace {

// An empty state_file means that none is written, which ParseOptions accepts only for a foreground
// run.
struct Options {
  std::string state_file;
  std::string certificate;
  std::string key;
  bool background = false;
  bool stop = false;
  int lifetime_seconds = 0;  // 0: no limit
};

// GLib writes into the locals through the pointers in `entries`; the values are copied to
// `options` afterwards, since g_autofree releases the strings on return. False means that the
// reason is already on stderr.
bool ParseOptions(int argc, char** argv, Options& options) {
  g_autofree char* state_file = nullptr;
  g_autofree char* certificate = nullptr;
  g_autofree char* key = nullptr;
  gboolean background = FALSE;
  gboolean stop = FALSE;
  gint lifetime = 0;
  const GOptionEntry entries[] = {
      {"state-file", 0, 0, G_OPTION_ARG_FILENAME, &state_file, "Where to say where the site is",
       "FILE"},
      {"certificate", 0, 0, G_OPTION_ARG_FILENAME, &certificate, "https certificate (PEM)", "FILE"},
      {"key", 0, 0, G_OPTION_ARG_FILENAME, &key, "Private key of the certificate (PEM)", "FILE"},
      {"background", 0, 0, G_OPTION_ARG_NONE, &background, "Detach once the site listens", nullptr},
      {"stop", 0, 0, G_OPTION_ARG_NONE, &stop, "Stop the site of the state file", nullptr},
      {"lifetime", 0, 0, G_OPTION_ARG_INT, &lifetime, "Stop after this many seconds", "SECONDS"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  g_autoptr(GOptionContext) context = g_option_context_new("- the Orvalt demo web site");
  g_option_context_add_main_entries(context, entries, nullptr);
  g_autoptr(GError) error = nullptr;
  if (!g_option_context_parse(context, &argc, &argv, &error)) {
    std::fprintf(stderr, "orvalt-demo-site: %s\n", error->message);
    return false;
  }
  // The defaults follow the executable, not the working directory: /opt/demo/orvalt-demo-site
  // looks for /opt/demo/demo-site.crt.
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  options.state_file = state_file != nullptr ? state_file : "";
  options.certificate = certificate != nullptr ? certificate : (folder / "demo-site.crt").string();
  options.key = key != nullptr ? key : (folder / "demo-site.key").string();
  options.background = background;
  options.stop = stop;
  options.lifetime_seconds = lifetime;
  // StopSite finds the process through the state file, and the background log path is derived from
  // its name, so neither works without one.
  if ((options.stop || options.background) && options.state_file.empty()) {
    std::fprintf(stderr, "orvalt-demo-site: --stop and --background need --state-file\n");
    return false;
  }
  return true;
}

// Shared by the signal sources and the lifetime timer. It only ends g_main_loop_run, so that Serve
// goes on to remove the state file.
gboolean Quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

void LogRequest(SoupServer*, SoupServerMessage* message, gpointer) {
  std::printf("%s %s %u\n", soup_server_message_get_method(message),
              g_uri_get_path(soup_server_message_get_uri(message)),
              soup_server_message_get_status(message));
  // Redirected to the log file, stdout is fully buffered, and lines would otherwise show up late.
  std::fflush(stdout);
}

// Runs the site until the loop quits. In background mode this happens in the child, so getpid()
// names the process that --stop has to signal. `site` is declared after `loop` and so is destroyed
// before it.
int Serve(const Options& options, const demo_site::ReadyNotice& ready) {
  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  demo_site::DemoSite site;
  g_autoptr(GError) error = nullptr;
  if (!site.Start(options.certificate.c_str(), options.key.c_str(), &error)) {
    std::fprintf(stderr, "orvalt-demo-site: %s\n", error->message);
    return 1;
  }
  g_signal_connect(site.Server(), "request-finished", G_CALLBACK(LogRequest), nullptr);
  if (!options.state_file.empty()) {
    const demo_site::SiteState state{site.Addresses().http, site.Addresses().https,
                                     std::filesystem::absolute(options.certificate).string(),
                                     getpid()};
    if (!demo_site::WriteStateFile(options.state_file, state)) {
      std::fprintf(stderr, "orvalt-demo-site: cannot write %s\n", options.state_file.c_str());
      return 1;
    }
  }
  // The state file is written before the notice goes out, so whoever waits for the line can read
  // the file at once. The sockets already listen, and early connections queue until the loop runs.
  ready(site.Addresses().http + " " + site.Addresses().https);

  for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, Quit, loop);
  // A zero or negative lifetime adds no timer.
  if (options.lifetime_seconds > 0) {
    g_timeout_add_seconds(static_cast<guint>(options.lifetime_seconds), Quit, loop);
  }
  g_main_loop_run(loop);

  if (!options.state_file.empty()) {
    const auto written = demo_site::ReadStateFile(options.state_file);
    // Another site may have been started with the same state file and overwritten it; the pid
    // check leaves that site's file in place.
    if (written && written->pid == getpid()) std::filesystem::remove(options.state_file);
  }
  return 0;
}

}  // namespace

// Exits with 2 for bad options. --stop is handled first, so it wins over --background and starts
// nothing.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (options.stop) return demo_site::StopSite(options.state_file) ? 0 : 1;

  const auto serve = [&options](const demo_site::ReadyNotice& ready) {
    return Serve(options, ready);
  };
  if (options.background) return demo_site::ServeInBackground(options.state_file + ".log", serve);
  return serve([](std::string_view line) {
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushed because a script that reads stdout through a pipe may be waiting for this line.
    std::fflush(stdout);
  });
}
