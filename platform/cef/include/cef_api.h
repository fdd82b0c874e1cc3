// Orvalt's CEF C API, all of it.
#pragma once

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_api_values.h"
