// Orvalt's CEF C API: script contexts and script values of a page process.
//
// Numbers: a script has one number type. `is_double` answers 1 for every number; `is_int` for
// a whole number in the signed 32-bit range and `is_uint` for one in the unsigned 32-bit range,
// so 5 answers all three and 3000000000 answers is_uint and is_double. Arrays, functions, dates
// and array buffers are objects too (is_object 1).
//
// References: values answered by getters and creators carry one reference. A value passed to a
// member (set_value_bykey, set_value_byindex, is_same, execute_function's arguments) carries one
// reference that the member releases, also when it fails (a NULL value is refused with 0).
// Strings answered are user-free and an empty string is answered as NULL. Outside a page process
// there are no values: the creators answer NULL.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/include/cef_time.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_browser_t cef_browser_t;
typedef struct _cef_frame_t cef_frame_t;
typedef struct _cef_task_runner_t cef_task_runner_t;

struct _cef_v8value_t;
struct _cef_v8exception_t;

// Attributes of a property; they add up.
typedef enum {
  V8_PROPERTY_ATTRIBUTE_NONE = 0,
  V8_PROPERTY_ATTRIBUTE_READONLY = 1,
  V8_PROPERTY_ATTRIBUTE_DONTENUM = 2,
  V8_PROPERTY_ATTRIBUTE_DONTDELETE = 4,
} cef_v8_propertyattribute_t;

// The script context of one frame. Members other than is_valid run on the page's main thread.
#define CEF_V8CONTEXT_MEMBERS(M, T)                                                             \
  M(T, cef_task_runner_t*, get_task_runner)                                                     \
  M(T, int, is_valid)                                                                           \
  M(T, cef_browser_t*, get_browser)                                                             \
  M(T, cef_frame_t*, get_frame)                                                                 \
  M(T, struct _cef_v8value_t*, get_global)                                                      \
  /* enter and exit pair up; the entered context is the current one of the thread. */           \
  M(T, int, enter)                                                                              \
  M(T, int, exit)                                                                               \
  M(T, int, is_same, struct T* that)                                                            \
  /* Runs `code`; 1 with the result in *retval, or 0 with the exception in *exception (each */  \
  /* with one reference for the caller). `script_url` may be empty, `start_line` counts from */ \
  /* 1 (0 means 1). */                                                                          \
  M(T, int, eval, const cef_string_t* code, const cef_string_t* script_url, int start_line,     \
    struct _cef_v8value_t** retval, struct _cef_v8exception_t** exception)
CEF_TABLE(_cef_v8context_t, cef_v8context_t, CEF_V8CONTEXT_MEMBERS)

// A script exception, read-only.
#define CEF_V8EXCEPTION_MEMBERS(M, T)                                                           \
  M(T, cef_string_userfree_t, get_message)                                                      \
  M(T, cef_string_userfree_t, get_source_line)                                                  \
  M(T, cef_string_userfree_t, get_script_resource_name)                                         \
  /* Lines count from 1, positions and columns from 0; 0 when unknown. */                       \
  M(T, int, get_line_number)                                                                    \
  M(T, int, get_start_position)                                                                 \
  M(T, int, get_end_position)                                                                   \
  M(T, int, get_start_column)                                                                   \
  M(T, int, get_end_column)
CEF_TABLE(_cef_v8exception_t, cef_v8exception_t, CEF_V8EXCEPTION_MEMBERS)

// One frame of a script's call stack.
#define CEF_V8STACK_FRAME_MEMBERS(M, T)                                                         \
  M(T, int, is_valid)                                                                           \
  M(T, cef_string_userfree_t, get_script_name)                                                  \
  M(T, cef_string_userfree_t, get_script_name_or_source_url)                                    \
  M(T, cef_string_userfree_t, get_function_name)                                                \
  M(T, int, get_line_number)                                                                    \
  M(T, int, get_column)                                                                         \
  M(T, int, is_eval)                                                                            \
  M(T, int, is_constructor)
CEF_TABLE(_cef_v8stack_frame_t, cef_v8stack_frame_t, CEF_V8STACK_FRAME_MEMBERS)

// A script's call stack, innermost frame first.
#define CEF_V8STACK_TRACE_MEMBERS(M, T)                                                         \
  M(T, int, is_valid)                                                                           \
  M(T, int, get_frame_count)                                                                    \
  M(T, cef_v8stack_frame_t*, get_frame, int index)
CEF_TABLE(_cef_v8stack_trace_t, cef_v8stack_trace_t, CEF_V8STACK_TRACE_MEMBERS)

// The native side of a script function, built by whoever creates the function.
#define CEF_V8HANDLER_MEMBERS(M, T)                                                             \
  /* One call of the function named `name` with `this` object and arguments (borrowed for */    \
  /* the call). 1 when handled: then *retval (one reference) is the result, or `exception` */   \
  /* is set to the text of an exception to throw. */                                            \
  M(T, int, execute, const cef_string_t* name, struct _cef_v8value_t* object,                   \
    size_t arguments_count, struct _cef_v8value_t* const* arguments,                            \
    struct _cef_v8value_t** retval, cef_string_t* exception)
CEF_TABLE(_cef_v8handler_t, cef_v8handler_t, CEF_V8HANDLER_MEMBERS)

// Answers reads and writes of properties set with set_value_byaccessor.
#define CEF_V8ACCESSOR_MEMBERS(M, T)                                                            \
  M(T, int, get, const cef_string_t* name, struct _cef_v8value_t* object,                       \
    struct _cef_v8value_t** retval, cef_string_t* exception)                                    \
  M(T, int, set, const cef_string_t* name, struct _cef_v8value_t* object,                       \
    struct _cef_v8value_t* value, cef_string_t* exception)
CEF_TABLE(_cef_v8accessor_t, cef_v8accessor_t, CEF_V8ACCESSOR_MEMBERS)

// Answers every property read and write of an object created with it.
#define CEF_V8INTERCEPTOR_MEMBERS(M, T)                                                         \
  M(T, int, get_byname, const cef_string_t* name, struct _cef_v8value_t* object,                \
    struct _cef_v8value_t** retval, cef_string_t* exception)                                    \
  M(T, int, get_byindex, int index, struct _cef_v8value_t* object,                              \
    struct _cef_v8value_t** retval, cef_string_t* exception)                                    \
  M(T, int, set_byname, const cef_string_t* name, struct _cef_v8value_t* object,                \
    struct _cef_v8value_t* value, cef_string_t* exception)                                      \
  M(T, int, set_byindex, int index, struct _cef_v8value_t* object,                              \
    struct _cef_v8value_t* value, cef_string_t* exception)
CEF_TABLE(_cef_v8interceptor_t, cef_v8interceptor_t, CEF_V8INTERCEPTOR_MEMBERS)

// Frees the memory of an array buffer created over it.
#define CEF_V8ARRAY_BUFFER_RELEASE_CALLBACK_MEMBERS(M, T)                                       \
  M(T, void, release_buffer, void* buffer)
CEF_TABLE(_cef_v8array_buffer_release_callback_t, cef_v8array_buffer_release_callback_t,
          CEF_V8ARRAY_BUFFER_RELEASE_CALLBACK_MEMBERS)

#define CEF_V8VALUE_MEMBERS(M, T)                                                               \
  M(T, int, is_valid)                                                                           \
  M(T, int, is_undefined)                                                                       \
  M(T, int, is_null)                                                                            \
  M(T, int, is_bool)                                                                            \
  M(T, int, is_int)                                                                             \
  M(T, int, is_uint)                                                                            \
  M(T, int, is_double)                                                                          \
  M(T, int, is_date)                                                                            \
  M(T, int, is_string)                                                                          \
  M(T, int, is_object)                                                                          \
  M(T, int, is_array)                                                                           \
  M(T, int, is_array_buffer)                                                                    \
  M(T, int, is_function)                                                                        \
  M(T, int, is_promise)                                                                         \
  /* Whether both are the same script value (objects: the same object). */                      \
  M(T, int, is_same, struct T* that)                                                            \
  M(T, int, get_bool_value)                                                                     \
  M(T, int32_t, get_int_value)                                                                  \
  M(T, uint32_t, get_uint_value)                                                                \
  M(T, double, get_double_value)                                                                \
  M(T, cef_time_t, get_date_value)                                                              \
  M(T, cef_string_userfree_t, get_string_value)                                                 \
  /* Created by a creator below rather than by the page's own script. */                        \
  M(T, int, is_user_created)                                                                    \
  /* Exceptions thrown by the last member called on this value. */                              \
  M(T, int, has_exception)                                                                      \
  M(T, struct _cef_v8exception_t*, get_exception)                                               \
  M(T, int, clear_exception)                                                                    \
  M(T, int, will_rethrow_exceptions)                                                            \
  M(T, int, set_rethrow_exceptions, int rethrow)                                                \
  /* Properties of an object, by name or by index. */                                           \
  M(T, int, has_value_bykey, const cef_string_t* key)                                           \
  M(T, int, has_value_byindex, int index)                                                       \
  M(T, int, delete_value_bykey, const cef_string_t* key)                                        \
  M(T, int, delete_value_byindex, int index)                                                    \
  /* NULL when there is no such property. */                                                    \
  M(T, struct T*, get_value_bykey, const cef_string_t* key)                                     \
  M(T, struct T*, get_value_byindex, int index)                                                 \
  /* `attribute` is a sum of cef_v8_propertyattribute_t. */                                     \
  M(T, int, set_value_bykey, const cef_string_t* key, struct T* value, int attribute)           \
  /* Setting past the end of an array lengthens it. */                                          \
  M(T, int, set_value_byindex, int index, struct T* value)                                      \
  /* A property answered by the object's accessor. */                                           \
  M(T, int, set_value_byaccessor, const cef_string_t* key, int attribute)                       \
  /* Appends the names of the object's own enumerable properties, in their order (an array's */ \
  /* indexes as decimal text). */                                                               \
  M(T, int, get_keys, cef_string_list_t keys)                                                   \
  /* Data the native side keeps with a user-created object; `user_data` carries one */          \
  /* reference. */                                                                              \
  M(T, int, set_user_data, cef_base_ref_counted_t* user_data)                                   \
  M(T, cef_base_ref_counted_t*, get_user_data)                                                  \
  M(T, int, get_externally_allocated_memory)                                                    \
  M(T, int, adjust_externally_allocated_memory, int change_in_bytes)                            \
  M(T, int, get_array_length)                                                                   \
  M(T, cef_v8array_buffer_release_callback_t*, get_array_buffer_release_callback)               \
  M(T, int, neuter_array_buffer)                                                                \
  M(T, size_t, get_array_buffer_byte_length)                                                    \
  M(T, void*, get_array_buffer_data)                                                            \
  M(T, int, is_array_buffer_neutered)                                                           \
  M(T, cef_string_userfree_t, get_function_name)                                                \
  M(T, cef_v8handler_t*, get_function_handler)                                                  \
  /* Calls the function; `object` (may be NULL) and the arguments carry one reference each. */  \
  /* The result carries one reference; NULL when the call threw. */                             \
  M(T, struct T*, execute_function, struct T* object, size_t arguments_count,                   \
    struct T* const* arguments)                                                                 \
  M(T, struct T*, execute_function_with_context, cef_v8context_t* context, struct T* object,    \
    size_t arguments_count, struct T* const* arguments)                                         \
  M(T, int, resolve_promise, struct T* arg)                                                     \
  M(T, int, reject_promise, const cef_string_t* error_msg)
CEF_TABLE(_cef_v8value_t, cef_v8value_t, CEF_V8VALUE_MEMBERS)

// Creators: each answers a new value with one reference, or NULL outside a script context.
cef_v8value_t* cef_v8value_create_undefined(void);
cef_v8value_t* cef_v8value_create_null(void);
cef_v8value_t* cef_v8value_create_bool(int value);
cef_v8value_t* cef_v8value_create_int(int32_t value);
cef_v8value_t* cef_v8value_create_uint(uint32_t value);
cef_v8value_t* cef_v8value_create_double(double value);
cef_v8value_t* cef_v8value_create_date(const cef_time_t* date);
// A NULL string creates the empty string.
cef_v8value_t* cef_v8value_create_string(const cef_string_t* value);
// `accessor` and `interceptor` may be NULL; each given one carries one reference.
cef_v8value_t* cef_v8value_create_object(cef_v8accessor_t* accessor,
                                         cef_v8interceptor_t* interceptor);
// `handler` carries one reference, which the function keeps.
cef_v8value_t* cef_v8value_create_function(const cef_string_t* name, cef_v8handler_t* handler);
// An array of `length` undefined entries.
cef_v8value_t* cef_v8value_create_array(int length);

#ifdef __cplusplus
}
#endif
