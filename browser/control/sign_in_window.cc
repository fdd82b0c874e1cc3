/*
 * Builds the credentials window, runs it and returns what was typed, and works out the site line
 * and the plain-http warning. Ask binds local strings to the window's controls, and one event
 * handler decides the outcome. The caller's strings change only after the sign-in button was
 * accepted.
 */
#include "browser/control/sign_in_window.h"

#include "platform/runtime/case.h"
#include "platform/runtime/window.h"
#include "text/corvex.h"

namespace sign_in {
namespace {

constexpr int kUserLength = 20;
constexpr int kPasswordLength = 255;

// The controls are bound to these three strings by reference, so the strings must outlive the
// window built from the definition.
runtime::WindowDefinition Definition(std::string& site, std::string& user,
                                     std::string& password) {
  using namespace runtime;
  return {.caption = "Sign In",
          .at = {0, 0, 200, 122},
          .font = {.name = "Segoe UI"},
          .controls = {
              Text("?STRING2", "Sign In To").At(10, 6, 180, 10),
              Text("?SITE").Use(site).MaxLength(255).At(10, 17, 180, 10),
              Text("?STRING1", "Your connection to this site is not private")
                  .At(10, 29, 180, 10)
                  .Hidden(),
              Prompt("?PROMPT1", "Username").At(10, 43, 80, 10),
              Entry("?USER").Use(user).MaxLength(kUserLength).At(10, 54, 180, 12),
              Prompt("?PROMPT2", "Password").At(10, 70, 80, 10),
              Entry("?PASSWORD").Use(password).MaxLength(kPasswordLength).Masked().At(
                  10, 81, 180, 12),
              Button("?SIGNIN", "Sign in").Default().At(86, 102, 50, 14),
              Button("?CANCEL", "Cancel").StdClose().At(140, 102, 50, 14),
          }};
}

}  // namespace

std::string SiteText(std::string_view originUrl, bool proxy, std::string_view host, int port) {
  // Host "gate" and port 8080 give "Proxy gate:8080"; the origin's address plays no part in the
  // proxy case.
  if (proxy) return "Proxy " + std::string(host) + ":" + std::to_string(port);
  Corvex origin(originUrl);
  return origin.UrlProtocolOnly() + "://" + origin.UrlHostOnly({}, 1);
}

bool Warns(std::string_view originUrl) {
  return runtime::Lower(Corvex(originUrl).UrlProtocolOnly()) == "http";
}

bool Ask(std::string_view site, bool warn, std::string& user, std::string& password) {
  std::string shown(site);
  // Typing goes into these locals, so a cancelled window leaves the caller's strings as they were.
  std::string typedUser, typedPassword;
  runtime::Window window(Definition(shown, typedUser, typedPassword));
  if (!window.Open()) return false;
  if (warn) window.Unhide(window.ControlNumber("?STRING1"));
  const int signIn = window.ControlNumber("?SIGNIN");
  bool signedIn = false;
  window.Run([&](runtime::Window& w) {
    if (w.Event() == runtime::kEventAccepted && w.Field() == signIn) {
      // Update runs while the window is still open, because the bound strings are read once Run
      // has returned.
      w.Update();
      signedIn = true;
      w.Close();
    }
    return runtime::kAnswerGoOn;
  });
  if (signedIn) {
    user = typedUser;
    password = typedPassword;
  }
  return signedIn;
}

}  // namespace sign_in
