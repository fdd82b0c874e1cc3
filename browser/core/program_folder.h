// The folder the running program was started from (the folder of /proc/self/exe), without a
// trailing "/"; empty when the system does not say.
#pragma once

#include <string>

std::string ProgramFolder();
