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

#include "platform/cef/include/cef_api_base.h"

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
typedef struct _cef_v8context_t {
  cef_base_ref_counted_t base;
  cef_task_runner_t*(CEF_CALLBACK* get_task_runner)(struct _cef_v8context_t* self);
  int(CEF_CALLBACK* is_valid)(struct _cef_v8context_t* self);
  cef_browser_t*(CEF_CALLBACK* get_browser)(struct _cef_v8context_t* self);
  cef_frame_t*(CEF_CALLBACK* get_frame)(struct _cef_v8context_t* self);
  struct _cef_v8value_t*(CEF_CALLBACK* get_global)(struct _cef_v8context_t* self);
  // enter and exit pair up; the entered context is the current one of the thread.
  int(CEF_CALLBACK* enter)(struct _cef_v8context_t* self);
  int(CEF_CALLBACK* exit)(struct _cef_v8context_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_v8context_t* self, struct _cef_v8context_t* that);
  // Runs `code`; 1 with the result in *retval, or 0 with the exception in *exception (each with
  // one reference for the caller). `script_url` may be empty, `start_line` counts from 1
  // (0 means 1).
  int(CEF_CALLBACK* eval)(struct _cef_v8context_t* self, const cef_string_t* code,
                          const cef_string_t* script_url, int start_line,
                          struct _cef_v8value_t** retval, struct _cef_v8exception_t** exception);
} cef_v8context_t;

// A script exception, read-only.
typedef struct _cef_v8exception_t {
  cef_base_ref_counted_t base;
  cef_string_userfree_t(CEF_CALLBACK* get_message)(struct _cef_v8exception_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_source_line)(struct _cef_v8exception_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_script_resource_name)(struct _cef_v8exception_t* self);
  // Lines count from 1, positions and columns from 0; 0 when unknown.
  int(CEF_CALLBACK* get_line_number)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_start_position)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_end_position)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_start_column)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_end_column)(struct _cef_v8exception_t* self);
} cef_v8exception_t;

// One frame of a script's call stack.
typedef struct _cef_v8stack_frame_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_v8stack_frame_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_script_name)(struct _cef_v8stack_frame_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_script_name_or_source_url)(
      struct _cef_v8stack_frame_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_function_name)(struct _cef_v8stack_frame_t* self);
  int(CEF_CALLBACK* get_line_number)(struct _cef_v8stack_frame_t* self);
  int(CEF_CALLBACK* get_column)(struct _cef_v8stack_frame_t* self);
  int(CEF_CALLBACK* is_eval)(struct _cef_v8stack_frame_t* self);
  int(CEF_CALLBACK* is_constructor)(struct _cef_v8stack_frame_t* self);
} cef_v8stack_frame_t;

// A script's call stack, innermost frame first.
typedef struct _cef_v8stack_trace_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_v8stack_trace_t* self);
  int(CEF_CALLBACK* get_frame_count)(struct _cef_v8stack_trace_t* self);
  cef_v8stack_frame_t*(CEF_CALLBACK* get_frame)(struct _cef_v8stack_trace_t* self, int index);
} cef_v8stack_trace_t;

// The native side of a script function, built by whoever creates the function.
typedef struct _cef_v8handler_t {
  cef_base_ref_counted_t base;
  // One call of the function named `name` with `this` object and arguments (borrowed for the
  // call). 1 when handled: then *retval (one reference) is the result, or `exception` is set
  // to the text of an exception to throw.
  int(CEF_CALLBACK* execute)(struct _cef_v8handler_t* self, const cef_string_t* name,
                             struct _cef_v8value_t* object, size_t arguments_count,
                             struct _cef_v8value_t* const* arguments,
                             struct _cef_v8value_t** retval, cef_string_t* exception);
} cef_v8handler_t;

// Answers reads and writes of properties set with set_value_byaccessor.
typedef struct _cef_v8accessor_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* get)(struct _cef_v8accessor_t* self, const cef_string_t* name,
                         struct _cef_v8value_t* object, struct _cef_v8value_t** retval,
                         cef_string_t* exception);
  int(CEF_CALLBACK* set)(struct _cef_v8accessor_t* self, const cef_string_t* name,
                         struct _cef_v8value_t* object, struct _cef_v8value_t* value,
                         cef_string_t* exception);
} cef_v8accessor_t;

// Answers every property read and write of an object created with it.
typedef struct _cef_v8interceptor_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* get_byname)(struct _cef_v8interceptor_t* self, const cef_string_t* name,
                                struct _cef_v8value_t* object, struct _cef_v8value_t** retval,
                                cef_string_t* exception);
  int(CEF_CALLBACK* get_byindex)(struct _cef_v8interceptor_t* self, int index,
                                 struct _cef_v8value_t* object, struct _cef_v8value_t** retval,
                                 cef_string_t* exception);
  int(CEF_CALLBACK* set_byname)(struct _cef_v8interceptor_t* self, const cef_string_t* name,
                                struct _cef_v8value_t* object, struct _cef_v8value_t* value,
                                cef_string_t* exception);
  int(CEF_CALLBACK* set_byindex)(struct _cef_v8interceptor_t* self, int index,
                                 struct _cef_v8value_t* object, struct _cef_v8value_t* value,
                                 cef_string_t* exception);
} cef_v8interceptor_t;

// Frees the memory of an array buffer created over it.
typedef struct _cef_v8array_buffer_release_callback_t {
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK* release_buffer)(struct _cef_v8array_buffer_release_callback_t* self,
                                     void* buffer);
} cef_v8array_buffer_release_callback_t;

typedef struct _cef_v8value_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_undefined)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_null)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_bool)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_int)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_uint)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_double)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_date)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_string)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_object)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_array)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_array_buffer)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_function)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_promise)(struct _cef_v8value_t* self);
  // Whether both are the same script value (objects: the same object).
  int(CEF_CALLBACK* is_same)(struct _cef_v8value_t* self, struct _cef_v8value_t* that);
  int(CEF_CALLBACK* get_bool_value)(struct _cef_v8value_t* self);
  int32_t(CEF_CALLBACK* get_int_value)(struct _cef_v8value_t* self);
  uint32_t(CEF_CALLBACK* get_uint_value)(struct _cef_v8value_t* self);
  double(CEF_CALLBACK* get_double_value)(struct _cef_v8value_t* self);
  cef_time_t(CEF_CALLBACK* get_date_value)(struct _cef_v8value_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_string_value)(struct _cef_v8value_t* self);
  // Created by a creator below rather than by the page's own script.
  int(CEF_CALLBACK* is_user_created)(struct _cef_v8value_t* self);
  // Exceptions thrown by the last member called on this value.
  int(CEF_CALLBACK* has_exception)(struct _cef_v8value_t* self);
  struct _cef_v8exception_t*(CEF_CALLBACK* get_exception)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* clear_exception)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* will_rethrow_exceptions)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* set_rethrow_exceptions)(struct _cef_v8value_t* self, int rethrow);
  // Properties of an object, by name or by index.
  int(CEF_CALLBACK* has_value_bykey)(struct _cef_v8value_t* self, const cef_string_t* key);
  int(CEF_CALLBACK* has_value_byindex)(struct _cef_v8value_t* self, int index);
  int(CEF_CALLBACK* delete_value_bykey)(struct _cef_v8value_t* self, const cef_string_t* key);
  int(CEF_CALLBACK* delete_value_byindex)(struct _cef_v8value_t* self, int index);
  // NULL when there is no such property.
  struct _cef_v8value_t*(CEF_CALLBACK* get_value_bykey)(struct _cef_v8value_t* self,
                                                         const cef_string_t* key);
  struct _cef_v8value_t*(CEF_CALLBACK* get_value_byindex)(struct _cef_v8value_t* self,
                                                           int index);
  // `attribute` is a sum of cef_v8_propertyattribute_t.
  int(CEF_CALLBACK* set_value_bykey)(struct _cef_v8value_t* self, const cef_string_t* key,
                                     struct _cef_v8value_t* value, int attribute);
  // Setting past the end of an array lengthens it.
  int(CEF_CALLBACK* set_value_byindex)(struct _cef_v8value_t* self, int index,
                                       struct _cef_v8value_t* value);
  // A property answered by the object's accessor.
  int(CEF_CALLBACK* set_value_byaccessor)(struct _cef_v8value_t* self, const cef_string_t* key,
                                          int attribute);
  // Appends the names of the object's own enumerable properties, in their order (an array's
  // indexes as decimal text).
  int(CEF_CALLBACK* get_keys)(struct _cef_v8value_t* self, cef_string_list_t keys);
  // Data the native side keeps with a user-created object; `user_data` carries one reference.
  int(CEF_CALLBACK* set_user_data)(struct _cef_v8value_t* self, cef_base_ref_counted_t* user_data);
  cef_base_ref_counted_t*(CEF_CALLBACK* get_user_data)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* get_externally_allocated_memory)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* adjust_externally_allocated_memory)(struct _cef_v8value_t* self,
                                                        int change_in_bytes);
  int(CEF_CALLBACK* get_array_length)(struct _cef_v8value_t* self);
  cef_v8array_buffer_release_callback_t*(CEF_CALLBACK* get_array_buffer_release_callback)(
      struct _cef_v8value_t* self);
  int(CEF_CALLBACK* neuter_array_buffer)(struct _cef_v8value_t* self);
  size_t(CEF_CALLBACK* get_array_buffer_byte_length)(struct _cef_v8value_t* self);
  void*(CEF_CALLBACK* get_array_buffer_data)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_array_buffer_neutered)(struct _cef_v8value_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_function_name)(struct _cef_v8value_t* self);
  cef_v8handler_t*(CEF_CALLBACK* get_function_handler)(struct _cef_v8value_t* self);
  // Calls the function; `object` (may be NULL) and the arguments carry one reference each.
  // The result carries one reference; NULL when the call threw.
  struct _cef_v8value_t*(CEF_CALLBACK* execute_function)(struct _cef_v8value_t* self,
                                                          struct _cef_v8value_t* object,
                                                          size_t arguments_count,
                                                          struct _cef_v8value_t* const* arguments);
  struct _cef_v8value_t*(CEF_CALLBACK* execute_function_with_context)(
      struct _cef_v8value_t* self, cef_v8context_t* context, struct _cef_v8value_t* object,
      size_t arguments_count, struct _cef_v8value_t* const* arguments);
  int(CEF_CALLBACK* resolve_promise)(struct _cef_v8value_t* self, struct _cef_v8value_t* arg);
  int(CEF_CALLBACK* reject_promise)(struct _cef_v8value_t* self, const cef_string_t* error_msg);
} cef_v8value_t;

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
