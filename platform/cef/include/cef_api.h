// Orvalt's CEF C API, all of it.
#pragma once

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_api_values.h"
#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_browser_host.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_dom.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_menu_model.h"
#include "platform/cef/include/cef_pdf_print.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_request_context.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_window_info.h"
