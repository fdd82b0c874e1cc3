// Orvalt's CEF C API: typed values, binary values, dictionaries and lists.
//
// Containers hold values by reference: `get_dictionary`, `get_list` and `get_binary` answer the
// stored child itself (one reference added), so changes through it are changes of the parent.
// `set_dictionary`, `set_list`, `set_binary` and `set_value` adopt the reference passed (it is
// released exactly once, also when the set fails). A dictionary keeps its keys in insertion order;
// replacing a key's value keeps its place. A read-only container answers 0 to every change.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_string_list.h"

#ifdef __cplusplus
extern "C" {
#endif

// The tag that says what a value holds. The tags count up from VTYPE_INVALID = 0 to VTYPE_LIST = 8
// and cross the C boundary as plain numbers, so a type inserted in the middle would renumber the
// later ones for callers already built.
typedef enum {
  VTYPE_INVALID = 0,
  VTYPE_NULL,
  VTYPE_BOOL,
  VTYPE_INT,
  VTYPE_DOUBLE,
  VTYPE_STRING,
  VTYPE_BINARY,
  VTYPE_DICTIONARY,
  VTYPE_LIST,
} cef_value_type_t;

// Declared ahead because values, dictionaries and lists refer to each other: cef_value_t needs
// pointers to both before either layout is known.
struct _cef_dictionary_value_t;
struct _cef_list_value_t;

// A block of bytes behind a table of function pointers. `base` comes first, so a pointer to the
// struct is also a pointer to its reference counting functions. The table has no setter: the bytes
// are given once, to cef_binary_value_create. Callers find members by offset, so moving one or
// adding one in the middle breaks code built against the old layout.
typedef struct _cef_binary_value_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_binary_value_t* self);
  int(CEF_CALLBACK* is_owned)(struct _cef_binary_value_t* self);
  // Asks about identity, where is_equal compares content: a copy equals its source without being
  // the same object.
  int(CEF_CALLBACK* is_same)(struct _cef_binary_value_t* self, struct _cef_binary_value_t* that);
  int(CEF_CALLBACK* is_equal)(struct _cef_binary_value_t* self, struct _cef_binary_value_t* that);
  struct _cef_binary_value_t*(CEF_CALLBACK* copy)(struct _cef_binary_value_t* self);
  // Together with get_data this allows reading in pieces: 10 bytes through a 4-byte buffer, at
  // offsets 0, 4 and 8, come as 4, 4 and 2 bytes.
  size_t(CEF_CALLBACK* get_size)(struct _cef_binary_value_t* self);
  // Copies up to `buffer_size` bytes from `data_offset`; answers the number copied.
  size_t(CEF_CALLBACK* get_data)(struct _cef_binary_value_t* self, void* buffer,
                                 size_t buffer_size, size_t data_offset);
} cef_binary_value_t;

// A holder for one value whose type can change: a setter replaces the type along with the content.
// Through get_value and set_value of the containers, code can pass an entry on without knowing its
// type.
typedef struct _cef_value_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_value_t* self);
  int(CEF_CALLBACK* is_owned)(struct _cef_value_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_value_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_value_t* self, struct _cef_value_t* that);
  int(CEF_CALLBACK* is_equal)(struct _cef_value_t* self, struct _cef_value_t* that);
  struct _cef_value_t*(CEF_CALLBACK* copy)(struct _cef_value_t* self);
  // Ask this before a typed getter. get_int and get_bool answer plain ints, so no answer is left
  // over to signal a wrong type, and a 0 alone proves nothing about what is stored.
  cef_value_type_t(CEF_CALLBACK* get_type)(struct _cef_value_t* self);
  int(CEF_CALLBACK* get_bool)(struct _cef_value_t* self);
  int(CEF_CALLBACK* get_int)(struct _cef_value_t* self);
  double(CEF_CALLBACK* get_double)(struct _cef_value_t* self);
  // The caller owns the returned string and frees it with cef_string_userfree_free.
  cef_string_userfree_t(CEF_CALLBACK* get_string)(struct _cef_value_t* self);
  cef_binary_value_t*(CEF_CALLBACK* get_binary)(struct _cef_value_t* self);
  // The caller must release the reference added for it, even if the child was only read.
  struct _cef_dictionary_value_t*(CEF_CALLBACK* get_dictionary)(struct _cef_value_t* self);
  struct _cef_list_value_t*(CEF_CALLBACK* get_list)(struct _cef_value_t* self);
  int(CEF_CALLBACK* set_null)(struct _cef_value_t* self);
  int(CEF_CALLBACK* set_bool)(struct _cef_value_t* self, int value);
  int(CEF_CALLBACK* set_int)(struct _cef_value_t* self, int value);
  int(CEF_CALLBACK* set_double)(struct _cef_value_t* self, double value);
  // The text is lent through a const pointer and stays the caller's, unlike the objects given to
  // the setters below.
  int(CEF_CALLBACK* set_string)(struct _cef_value_t* self, const cef_string_t* value);
  int(CEF_CALLBACK* set_binary)(struct _cef_value_t* self, cef_binary_value_t* value);
  // To go on using `value` after this call, add a reference first: the one passed is gone whatever
  // the answer.
  int(CEF_CALLBACK* set_dictionary)(struct _cef_value_t* self,
                                    struct _cef_dictionary_value_t* value);
  int(CEF_CALLBACK* set_list)(struct _cef_value_t* self, struct _cef_list_value_t* value);
} cef_value_t;

// Maps string keys to typed values. An entry can be read directly by type, as with get_int, or as
// a cef_value_t through get_value.
typedef struct _cef_dictionary_value_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_dictionary_value_t* self);
  int(CEF_CALLBACK* is_owned)(struct _cef_dictionary_value_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_dictionary_value_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_dictionary_value_t* self,
                             struct _cef_dictionary_value_t* that);
  int(CEF_CALLBACK* is_equal)(struct _cef_dictionary_value_t* self,
                              struct _cef_dictionary_value_t* that);
  // A deep, writable copy; with `exclude_empty_children` empty dictionaries and lists are left out.
  struct _cef_dictionary_value_t*(CEF_CALLBACK* copy)(struct _cef_dictionary_value_t* self,
                                                      int exclude_empty_children);
  // Counts the dictionary's own keys, not nested ones: {a: {b: 1, c: 2}} has size 1.
  size_t(CEF_CALLBACK* get_size)(struct _cef_dictionary_value_t* self);
  int(CEF_CALLBACK* clear)(struct _cef_dictionary_value_t* self);
  // Tells an absent key from one that is present with null, false or 0 as its value.
  int(CEF_CALLBACK* has_key)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  // Appends every key, in insertion order, to `keys`.
  int(CEF_CALLBACK* get_keys)(struct _cef_dictionary_value_t* self, cef_string_list_t keys);
  int(CEF_CALLBACK* remove)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  // Lets the caller choose the matching getter below without asking for a cef_value_t first.
  cef_value_type_t(CEF_CALLBACK* get_type)(struct _cef_dictionary_value_t* self,
                                           const cef_string_t* key);
  cef_value_t*(CEF_CALLBACK* get_value)(struct _cef_dictionary_value_t* self,
                                        const cef_string_t* key);
  int(CEF_CALLBACK* get_bool)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  int(CEF_CALLBACK* get_int)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  double(CEF_CALLBACK* get_double)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  cef_string_userfree_t(CEF_CALLBACK* get_string)(struct _cef_dictionary_value_t* self,
                                                  const cef_string_t* key);
  cef_binary_value_t*(CEF_CALLBACK* get_binary)(struct _cef_dictionary_value_t* self,
                                                const cef_string_t* key);
  // No set_dictionary call is needed after changing the result. Take a copy first if the parent
  // must stay as it is.
  struct _cef_dictionary_value_t*(CEF_CALLBACK* get_dictionary)(
      struct _cef_dictionary_value_t* self, const cef_string_t* key);
  struct _cef_list_value_t*(CEF_CALLBACK* get_list)(struct _cef_dictionary_value_t* self,
                                                    const cef_string_t* key);
  // Uses up the reference to the holder, so one made by cef_value_create just for this call needs
  // no release afterwards.
  int(CEF_CALLBACK* set_value)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                               cef_value_t* value);
  int(CEF_CALLBACK* set_null)(struct _cef_dictionary_value_t* self, const cef_string_t* key);
  int(CEF_CALLBACK* set_bool)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                              int value);
  int(CEF_CALLBACK* set_int)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                             int value);
  int(CEF_CALLBACK* set_double)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                                double value);
  int(CEF_CALLBACK* set_string)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                                const cef_string_t* value);
  int(CEF_CALLBACK* set_binary)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                                cef_binary_value_t* value);
  // Nesting takes one create and one set: the reference from cef_dictionary_value_create passes to
  // this call, and releasing it again would be one release too many.
  int(CEF_CALLBACK* set_dictionary)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                                    struct _cef_dictionary_value_t* value);
  int(CEF_CALLBACK* set_list)(struct _cef_dictionary_value_t* self, const cef_string_t* key,
                              struct _cef_list_value_t* value);
} cef_dictionary_value_t;

// Indexes count from 0. Setting past the end lengthens the list with nulls.
typedef struct _cef_list_value_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_list_value_t* self);
  int(CEF_CALLBACK* is_owned)(struct _cef_list_value_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_list_value_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_list_value_t* self, struct _cef_list_value_t* that);
  int(CEF_CALLBACK* is_equal)(struct _cef_list_value_t* self, struct _cef_list_value_t* that);
  // Nested containers are copied too, and an invalid list answers null. Unlike the dictionary's
  // copy it has no flag to leave out empty children, so an index means the same entry in the copy
  // as in the source.
  struct _cef_list_value_t*(CEF_CALLBACK* copy)(struct _cef_list_value_t* self);
  // Lengthens with nulls or cuts the list to `size` entries.
  int(CEF_CALLBACK* set_size)(struct _cef_list_value_t* self, size_t size);
  // Answers 0 for an empty list and for an invalid one alike; is_valid tells them apart.
  size_t(CEF_CALLBACK* get_size)(struct _cef_list_value_t* self);
  // Answers 1 for a writable list even if it was already empty.
  int(CEF_CALLBACK* clear)(struct _cef_list_value_t* self);
  // Later entries move down one place: after removing index 0 of [a, b, c], b is at index 0. To
  // remove several by index, go from the highest down. An index at or past the end answers 0.
  int(CEF_CALLBACK* remove)(struct _cef_list_value_t* self, size_t index);
  cef_value_type_t(CEF_CALLBACK* get_type)(struct _cef_list_value_t* self, size_t index);
  cef_value_t*(CEF_CALLBACK* get_value)(struct _cef_list_value_t* self, size_t index);
  int(CEF_CALLBACK* get_bool)(struct _cef_list_value_t* self, size_t index);
  int(CEF_CALLBACK* get_int)(struct _cef_list_value_t* self, size_t index);
  double(CEF_CALLBACK* get_double)(struct _cef_list_value_t* self, size_t index);
  cef_string_userfree_t(CEF_CALLBACK* get_string)(struct _cef_list_value_t* self, size_t index);
  cef_binary_value_t*(CEF_CALLBACK* get_binary)(struct _cef_list_value_t* self, size_t index);
  cef_dictionary_value_t*(CEF_CALLBACK* get_dictionary)(struct _cef_list_value_t* self,
                                                        size_t index);
  struct _cef_list_value_t*(CEF_CALLBACK* get_list)(struct _cef_list_value_t* self, size_t index);
  // Replaces the entry at `index` and does not insert: setting index 1 of [a, b, c] overwrites b
  // and leaves c at 2.
  int(CEF_CALLBACK* set_value)(struct _cef_list_value_t* self, size_t index, cef_value_t* value);
  int(CEF_CALLBACK* set_null)(struct _cef_list_value_t* self, size_t index);
  int(CEF_CALLBACK* set_bool)(struct _cef_list_value_t* self, size_t index, int value);
  int(CEF_CALLBACK* set_int)(struct _cef_list_value_t* self, size_t index, int value);
  int(CEF_CALLBACK* set_double)(struct _cef_list_value_t* self, size_t index, double value);
  int(CEF_CALLBACK* set_string)(struct _cef_list_value_t* self, size_t index,
                                const cef_string_t* value);
  int(CEF_CALLBACK* set_binary)(struct _cef_list_value_t* self, size_t index,
                                cef_binary_value_t* value);
  int(CEF_CALLBACK* set_dictionary)(struct _cef_list_value_t* self, size_t index,
                                    cef_dictionary_value_t* value);
  int(CEF_CALLBACK* set_list)(struct _cef_list_value_t* self, size_t index,
                              struct _cef_list_value_t* value);
} cef_list_value_t;

// Creators: each result carries one reference. A new value is null.
cef_value_t* cef_value_create(void);
// The length is given in bytes, so zero bytes inside the data do not end it.
cef_binary_value_t* cef_binary_value_create(const void* data, size_t data_size);
cef_dictionary_value_t* cef_dictionary_value_create(void);
// Starts with no entries. Setting indexes 0, 1 and 2 in turn lengthens the list one step at a
// time; set_size(3) beforehand does it in one.
cef_list_value_t* cef_list_value_create(void);

#ifdef __cplusplus
}
#endif
