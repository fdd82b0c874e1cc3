// Orvalt's CEF C API, all of it.
#pragma once

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_api_values.h"
#include "platform/cef/include/cef_app.h"
#include "platform/cef/include/cef_browser_process_handler.h"
#include "platform/cef/include/cef_preference.h"
#include "platform/cef/include/cef_process.h"
#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_render_process_handler.h"
#include "platform/cef/include/cef_scheme_registrar.h"
#include "platform/cef/include/cef_v8.h"
