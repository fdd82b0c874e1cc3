// Credentials: a server's question for a user and password.
#include "browser/control/cef_class.h"

std::int32_t CEF_Class::GetAuthCredentials(CEF_EA_GetAuthCredentialsEventArgsClass&) { return 0; }
