// Scheme handler factories: the program's objects that make a resource handler for each request
// of a scheme (and, optionally, a domain), for every browser of the global request context.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_resource_handler.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Asked on the IO thread; the browser and frame are NULL for a request of no browser. The
// browser, frame and request carry one reference each; the answer carries one, or is NULL (the
// request then fails).
#define CEF_SCHEME_HANDLER_FACTORY_MEMBERS(M, T)                                              \
  M(T, cef_resource_handler_t*, create, cef_browser_t* browser, cef_frame_t* frame,           \
    const cef_string_t* scheme_name, cef_request_t* request)
CEF_TABLE(_cef_scheme_handler_factory_t, cef_scheme_handler_factory_t,
          CEF_SCHEME_HANDLER_FACTORY_MEMBERS)

// Registers `factory` (one reference, kept) for the scheme, and for `domain_name` only when it
// is given; a NULL factory removes the registration. 1 on success.
int cef_register_scheme_handler_factory(const cef_string_t* scheme_name,
                                        const cef_string_t* domain_name,
                                        cef_scheme_handler_factory_t* factory);
// Removes every registration; 1 on success.
int cef_clear_scheme_handler_factories(void);

#ifdef __cplusplus
}
#endif
