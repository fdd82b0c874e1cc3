// CEF_PostDataClass and CEF_PostDataElementClass: wrap a request body and one of its elements.
// Any thread may call them; each call holds the wrapper's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_request.h"

class CEF_PostDataElementClass
    : public CEF_WrappedTableClass<cef_post_data_element_t, "CEF_PostDataElementClass"> {
 public:
  std::uint8_t Init(void* address) override;
  virtual std::uint8_t CreatePostDataElement();

  // The element's bytes become the first `size` bytes of the value (at most all of them).
  void set_to_bytes(std::uint32_t size, const Corvex& bytes);
  CEF_WRAPPED_CALL(get_bytes_count, get_bytes_count)
  // Up to `size` bytes into the value, which then holds exactly the bytes copied; answers how
  // many.
  std::uint32_t get_bytes(std::uint32_t size, Corvex& bytes);
  // All the element's bytes into the value; false when there were none.
  bool GetValue(Corvex& bytes);

  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  CEF_WRAPPED_CALL(set_to_empty, set_to_empty)
  CEF_WRAPPED_CALL(set_to_file, set_to_file)
  CEF_WRAPPED_CALL(get_type, get_type)
  CEF_WRAPPED_CALL(get_file, get_file)
};

// The caller's queue record of one element; the record owns its wrapper.
struct PostDataElementsQType {
  std::unique_ptr<CEF_PostDataElementClass> Element;
};

class CEF_PostDataClass : public CEF_WrappedTableClass<cef_post_data_t, "CEF_PostDataClass"> {
 public:
  std::uint8_t Init(void* address) override;
  virtual std::uint8_t CreatePostData();

  // Hands CEF a new reference to the element: 1 when it was added.
  int add_element(CEF_PostDataElementClass& element);
  // Appends one record per element, in order (the queue is not emptied first); an element CEF
  // hands over in a form this program cannot hold is released and left out.
  void get_elements(std::vector<PostDataElementsQType>& elements);
  CEF_WRAPPED_CALL(get_element_count, get_element_count, has_excluded_elements)

  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  CEF_WRAPPED_CALL(has_excluded_elements, has_excluded_elements)
  CEF_WRAPPED_CALL(remove_element, remove_element)
  CEF_WRAPPED_CALL(remove_elements, remove_elements)
};
