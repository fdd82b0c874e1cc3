/*
 * Wraps a request body and its elements, moving bytes between CEF and Corvex values. Reading takes
 * two steps, asking for the count and then fetching into a buffer of that size, and the count CEF
 * reports back is capped to the buffer. Element references are passed on when adding and adopted
 * when listing.
 */
#include "browser/core/post_data.h"

#include <algorithm>
#include <string>

#include "browser/core/used_bytes.h"

std::uint8_t CEF_PostDataElementClass::Init(void* address) {
  return InitTable(address, {-84, "PostDataElement", true});
}

std::uint8_t CEF_PostDataElementClass::CreatePostDataElement() {
  return CreateTable(cef_post_data_element_create, -84, -76, Label<"CreatePostDataElement">());
}

// Never more than the value holds: CEF would read past it.
void CEF_PostDataElementClass::set_to_bytes(std::uint32_t size, const Corvex& bytes) {
  std::string_view held = UsedBytes(bytes);
  // With size 10 and 4 bytes held, CEF is given 4.
  std::size_t count = std::min<std::size_t>(size, held.size());
  Call(Label<"set_to_bytes">(), &cef_post_data_element_t::set_to_bytes, count,
       static_cast<const void*>(held.data()));
}

std::uint32_t CEF_PostDataElementClass::get_bytes(std::uint32_t size, Corvex& bytes) {
  return Wrapped(Label<"get_bytes">(), std::uint32_t{0}, [&] {
    bytes.SetValue(std::string_view());
    // The value is stretched to the requested size first, because CEF writes straight into its
    // memory. It is cut to the copied count afterwards: size 100 with 40 bytes copied ends at
    // length 40.
    bytes.SetLength(static_cast<int>(size));
    std::size_t copied = Call(Label<"get_bytes">(), &cef_post_data_element_t::get_bytes,
                              std::size_t{size}, static_cast<void*>(bytes.Value.Address));
    copied = std::min<std::size_t>(copied, size);
    bytes.SetLength(static_cast<int>(copied));
    return static_cast<std::uint32_t>(copied);
  });
}

// An element without bytes empties the value and answers false, while an uninitialised wrapper
// answers false and leaves the value alone.
bool CEF_PostDataElementClass::GetValue(Corvex& bytes) {
  if (Inited == 0) return false;
  std::size_t count = get_bytes_count();
  return get_bytes(static_cast<std::uint32_t>(count), bytes) != 0;
}

std::uint8_t CEF_PostDataClass::Init(void* address) {
  return InitTable(address, {-85, "PostData", true});
}

std::uint8_t CEF_PostDataClass::CreatePostData() {
  return CreateTable(cef_post_data_create, -85, -77, Label<"CreatePostData">());
}

int CEF_PostDataClass::add_element(CEF_PostDataElementClass& element) {
  // CEF takes over the reference it is passed, so a new one is made and the wrapper keeps its own.
  return Call(Label<"add_element">(), &cef_post_data_t::add_element, element.NewReference());
}

void CEF_PostDataClass::get_elements(std::vector<PostDataElementsQType>& elements) {
  Wrapped(Label<"get_elements">(), 0, [&] {
    std::size_t count = get_element_count();
    Trace("CEF_PostDataClass.get_elements e3");
    std::vector<cef_post_data_element_t*> filled(count, nullptr);
    // count goes in as the array's capacity and comes back as the number of elements filled in.
    Call(Label<"get_elements">(), &cef_post_data_t::get_elements, &count, filled.data());
    count = std::min(count, filled.size());
    Trace("CEF_PostDataClass.get_elements e3a " + std::to_string(count));
    for (std::size_t i = 0; i < count; ++i) {
      auto element = std::make_unique<CEF_PostDataElementClass>();
      // Adopt takes over the reference CEF returned in this slot, so the record's wrapper becomes
      // its owner.
      if (element->Adopt(filled[i])) {
        elements.push_back({std::move(element)});
      } else {
        Log("Failed to initialize postdata element");
      }
    }
    return 0;
  });
}
