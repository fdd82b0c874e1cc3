// Orvalt's CEF C API, all of it.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_command_line.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/include/cef_task.h"
#include "platform/cef/include/cef_thread.h"
#include "platform/cef/include/cef_time.h"
#include "platform/cef/include/cef_values.h"
