// Credentials: a server's or proxy's question for a user and password, the pair the application
// stores for it, and clearing what CEF keeps. Window thread. Passwords never reach a trace.
#include <string>

#include "browser/control/cef_class.h"
#include "browser/control/sign_in_window.h"
#include "platform/runtime/case.h"
#include "platform/runtime/utf8_cut.h"

namespace {

constexpr std::size_t kCredentialField = 256;
constexpr std::string_view kClear = "CEF_Class.ClearAuthCredentials";

ProtectionSpace SpaceOf(CEF_EA_GetAuthCredentialsEventArgsClass& args) {
  return {.scheme = runtime::Lower(args.Scheme.GetValue()),
          .host = runtime::Lower(args.GetHost()),
          .port = args.Port,
          .realm = args.GetRealm(),
          .proxy = args.IsProxy != 0};
}

}  // namespace

std::int32_t CEF_Class::GetAuthCredentials(CEF_EA_GetAuthCredentialsEventArgsClass& args) {
  if (Logging()) Log("get auth! " + args.GetHost());
  if (args.Continued != 0) return 1;
  if (AuthUser.find_first_not_of(' ') != std::string::npos) {
    const ProtectionSpace space = SpaceOf(args);
    if (!_CredentialsSpace) _CredentialsSpace = space;
    if (*_CredentialsSpace == space && _CredentialsSent == 0) {
      _CredentialsSent = 1;
      args.Cont(AuthUser, AuthPassword);
      return 1;
    }
  }
  Corvex user, password;
  if (GetCredentialsWindow(args, user, password) != 0) return 0;
  args.Cont(user, password);
  return 1;
}

std::int32_t CEF_Class::GetCredentialsWindow(CEF_EA_GetAuthCredentialsEventArgsClass& args,
                                             Corvex& user, Corvex& password) {
  const std::string origin = args.GetOriginUrl();
  const std::string site = sign_in::SiteText(origin, args.IsProxy != 0, args.GetHost(), args.Port);
  std::string typedUser, typedPassword;
  if (!sign_in::Ask(site, sign_in::Warns(origin), typedUser, typedPassword)) return 1;
  user.SetValue(typedUser);
  password.SetValue(typedPassword);
  return 0;
}

// A new pair answers the next challenge it is used for, whoever asks.
void CEF_Class::SetCredentials(std::string_view user, std::string_view password) {
  AuthUser = std::string(runtime::CutAtCharacter(user, kCredentialField));
  AuthPassword = std::string(runtime::CutAtCharacter(password, kCredentialField));
  _CredentialsSpace.reset();
  _CredentialsSent = 0;
}

void CEF_Class::SetCredentials(const Corvex& user, const Corvex& password) {
  SetCredentials(user.UsedBytes(), password.UsedBytes());
}

// After a clearing the stored pair may answer its space once more.
std::int32_t CEF_Class::ClearAuthCredentials() {
  if (Initialized != 1) return 0;
  CEF_BrowserClass* browser = Browser.load();
  if (browser == nullptr) {
    ErrorTrap(-21, kClear);
    return 0;
  }
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (!host || host->IsInitialized() == 0) {
    ErrorTrap(-37, kClear);
    return 0;
  }
  std::unique_ptr<CEF_RequestContextClass> context = host->get_request_context();
  if (!context) {
    ErrorTrap(-112, kClear, "Failed to get request context");
    return 0;
  }
  auto* callback = new LinkedCallback<CEF_CompletedCallbackClass>(_Link);
  LastCallbackId += 1;
  callback->Init(LastCallbackId, 1);
  context->clear_http_auth_credentials(*callback);
  _CredentialsSent = 0;
  return LastCallbackId;
}
