// GlintraLogin: the program's own sign-in dialog "Sign In", for a site that asks for HTTP
// authentication: the site's scheme, host and port, a warning when the connection is plain http,
// the user name and the password. Runs modally on the thread of the window that opens it.
#pragma once

#include "text/corvex.h"

namespace orvalt {
namespace glintra_login {

enum Control : int {
  kSignInTo = 1,
  kSite,
  kNotPrivate,  // shown for plain http
  kUserPrompt,
  kUser,
  kPasswordPrompt,
  kPassword,
  kSignIn,
  kCancel,
  kExample,
};

}  // namespace glintra_login

// `user` and `password` hold what the dialog shows first, `address` the address of the site that
// asks. Signed in: they receive what was typed (without trailing blanks) and the thread's
// GlobalResponse is 1 (completed); otherwise it is 2 (cancelled) and they stay as they were.
// Its INI section is "GlintraLogin".
void GlintraLogin(Corvex& user, Corvex& password, Corvex& address);

}  // namespace orvalt
