// A node of a page's document, valid only inside the visit that hands it over (page process).
#pragma once

#include "platform/cef/include/cef_geometry.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defined with the parts that use it.
typedef struct _cef_domdocument_t cef_domdocument_t;

// Values follow from position, 0 to 9, and match the DOM standard's nodeType numbers only in part.
// Element to CDATA section agree (1 to 4), but a processing instruction is 5 here and 7 there, a
// comment 6 against 8, a document 7 against 9. Convert by name, never by casting, and add new
// kinds at the end so that the existing numbers stay.
typedef enum {
  DOM_NODE_TYPE_UNSUPPORTED = 0,
  DOM_NODE_TYPE_ELEMENT,
  DOM_NODE_TYPE_ATTRIBUTE,
  DOM_NODE_TYPE_TEXT,
  DOM_NODE_TYPE_CDATA_SECTION,
  DOM_NODE_TYPE_PROCESSING_INSTRUCTIONS,
  DOM_NODE_TYPE_COMMENT,
  DOM_NODE_TYPE_DOCUMENT,
  DOM_NODE_TYPE_DOCUMENT_TYPE,
  DOM_NODE_TYPE_DOCUMENT_FRAGMENT,
} cef_dom_node_type_t;

// A plain int with no named values here, so the compiler cannot catch a wrong constant. The value
// means something only for a node whose is_form_control_element is non-zero.
typedef int cef_dom_form_control_type_t;

// Children are walked with get_first_child and then get_next_sibling, or backwards from
// get_last_child. Use is_same to ask whether two pointers stand for one node, as equal addresses
// are not promised. The userfree strings belong to the caller, who frees each one; the bounds come
// back as a copied record with nothing to free. The attribute multimap is the caller's own and is
// added to, so entries already in it remain.
#define CEF_DOMNODE_MEMBERS(M, T)                                                        \
  M(T, cef_dom_node_type_t, get_type)                                                    \
  M(T, int, is_text)                                                                     \
  M(T, int, is_element)                                                                  \
  M(T, int, is_editable)                                                                 \
  M(T, int, is_form_control_element)                                                     \
  M(T, cef_dom_form_control_type_t, get_form_control_element_type)                       \
  M(T, int, is_same, struct T* that)                                                     \
  M(T, cef_string_userfree_t, get_name)                                                  \
  M(T, cef_string_userfree_t, get_value)                                                 \
  M(T, int, set_value, const cef_string_t* value)                                        \
  M(T, cef_string_userfree_t, get_as_markup)                                             \
  M(T, cef_domdocument_t*, get_document)                                                 \
  M(T, struct T*, get_parent)                                                            \
  M(T, struct T*, get_previous_sibling)                                                  \
  M(T, struct T*, get_next_sibling)                                                      \
  M(T, int, has_children)                                                                \
  M(T, struct T*, get_first_child)                                                       \
  M(T, struct T*, get_last_child)                                                        \
  M(T, cef_string_userfree_t, get_element_tag_name)                                      \
  M(T, int, has_element_attributes)                                                      \
  M(T, int, has_element_attribute, const cef_string_t* name)                             \
  M(T, cef_string_userfree_t, get_element_attribute, const cef_string_t* name)           \
  /* Appends every attribute as a (name, value) entry. */                                \
  M(T, void, get_element_attributes, cef_string_multimap_t attributes)                   \
  M(T, int, set_element_attribute, const cef_string_t* name, const cef_string_t* value) \
  M(T, cef_string_userfree_t, get_element_inner_text)                                    \
  M(T, cef_rect_t, get_element_bounds)
// The first name has to be the struct tag, because entries write `struct T*`: with T as
// _cef_domnode_t, get_parent returns `struct _cef_domnode_t*`, the node type itself.
CEF_TABLE(_cef_domnode_t, cef_domnode_t, CEF_DOMNODE_MEMBERS)

#ifdef __cplusplus
}
#endif
