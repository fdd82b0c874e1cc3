/*
 * Asks for a user name and password in a modal window and hands them back through the caller's
 * objects. Presets copies the caller's values into the bound texts, and TakeAccepted copies them
 * back when the sign-in button is accepted. The outcome travels separately, as the response that
 * Run returns and GlintraLogin stores in GlobalResponse.
 */
#include "app/glintra_login.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/demo_window.h"
#include "app/text_variables.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/window_definition.h"

namespace orvalt {
namespace glintra_login {
namespace {

constexpr std::size_t kTextLength = 255;

struct Variables {
  Variables() {
    // Pointers to whole arrays let one loop clear the three texts, which works because they share
    // the same length.
    for (char (*text)[kTextLength] : {&Site, &User, &Password}) SetText(*text, "");
  }
  char Site[kTextLength];
  char User[kTextLength];
  char Password[kTextLength];
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  return {.caption = "Sign In",
          .at = {0, 0, 220, 150},
          .controls = {
              Text("?STRING2", "Sign In To").At(8, 6, 200, 10),
              Text("?SITE").Use(v.Site).At(8, 18, 204, 10),
              Text("?STRING1", "Your connection to this site is not private")
                  .At(8, 30, 204, 10)
                  .Hidden(),
              Prompt("?PROMPT1", "Username").At(8, 46, 50, 10),
              Entry("?USER").Use(v.User).At(62, 44, 90, 12),
              Prompt("?PROMPT2", "Password").At(8, 62, 50, 10),
              Entry("?PASSWORD").Use(v.Password).Masked().At(62, 60, 150, 12),
              Button("?SIGNIN", "Sign in").At(62, 80, 50, 14),
              Button("?CANCEL", "Cancel").At(118, 80, 50, 14),
              Prompt("?PROMPT3",
                     "This is an example of a custom Auth Login window.\n\r"
                     "Try Username  GX and password plorum .")
                  .At(8, 104, 204, 30),
          }};
}

std::string Lower(std::string text) {
  // The character passes through unsigned char because std::tolower is undefined for negative
  // values other than EOF, which a plain char above 127 can become.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v, Corvex& user, Corvex& password,
                  Corvex& address)
      : DemoWindowClass(window, "GlintraLogin"),
        v_(v),
        user_(user),
        password_(password),
        address_(address) {}

  void Presets() override {
    AddItem(kCancel, appkit::kRequestCancelled);
    SetText(v_.User, user_.GetValue());
    SetText(v_.Password, password_.GetValue());
    const std::string protocol = address_.UrlProtocolOnly();
    SetText(v_.Site, protocol + "://" + address_.UrlHostOnly({}, 1));
    // The scheme is compared in lower case, so "HTTP" also reveals the warning; "https" is a
    // different string and leaves it hidden.
    if (Lower(protocol) == "http") Window().Unhide(kNotPrivate);
  }

  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    if (Window().Field() == kSignIn) {
      // Update moves the typed text into the variables first; without it the lines below would
      // return the values from before typing.
      Update();
      user_.SetValue(Corvex::Clipped(runtime::Text(runtime::StringRef{std::span<char>(v_.User)})));
      password_.SetValue(
          Corvex::Clipped(runtime::Text(runtime::StringRef{std::span<char>(v_.Password)})));
      SetResponse(appkit::kRequestCompleted);
    }
    return answer;
  }

 private:
  // These refer to the caller's objects, which must outlive the window.
  Variables& v_;
  Corvex& user_;
  Corvex& password_;
  Corvex& address_;
};

}  // namespace
}  // namespace glintra_login

void GlintraLogin(Corvex& user, Corvex& password, Corvex& address) {
  glintra_login::Variables variables;
  // The definition binds controls to these variables, so they are declared before the window and
  // destroyed after it.
  runtime::Window window(glintra_login::Definition(variables));
  glintra_login::ThisWindowClass ThisWindow(window, variables, user, password, address);
  appkit::GlobalResponse() = ThisWindow.Run();
}

}  // namespace orvalt
