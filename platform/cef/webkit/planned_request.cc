#include "platform/cef/webkit/planned_request.h"

#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/cef_text.h"
#include "platform/cef/webkit/header_maps.h"

namespace cef_webkit {
namespace {

HeaderPairs HeadersOf(cef_request_t* request) {
  cef_string_multimap_t map = cef_string_multimap_alloc();
  request->get_header_map(request, map);
  HeaderPairs headers = PairsOf(map);
  cef_string_multimap_free(map);
  return headers;
}

BodyPart PartOf(cef_post_data_element_t* element) {
  BodyPart part;
  switch (element->get_type(element)) {
    case PDE_TYPE_FILE:
      part.is_file = true;
      part.bytes = TakeUtf8(element->get_file(element));
      break;
    case PDE_TYPE_BYTES:
      part.bytes.resize(element->get_bytes_count(element));
      part.bytes.resize(element->get_bytes(element, part.bytes.size(), part.bytes.data()));
      break;
    default:
      break;
  }
  return part;
}

}  // namespace

PlannedRequest PlanRequest(cef_request_t* request) {
  PlannedRequest planned;
  if (request == nullptr) return planned;
  planned.url = TakeUtf8(request->get_url(request));
  planned.method = TakeUtf8(request->get_method(request));
  if (planned.method.empty()) planned.method = "GET";
  planned.headers = HeadersOf(request);
  planned.flags = request->get_flags(request);
  auto post_data = cef_impl::Ref<cef_post_data_t>::Adopt(request->get_post_data(request));
  if (!post_data) return planned;
  planned.has_body = true;
  cef_post_data_t* body = post_data.get();
  size_t count = body->get_element_count(body);
  std::vector<cef_post_data_element_t*> elements(count, nullptr);
  body->get_elements(body, &count, elements.data());
  for (size_t i = 0; i < count; ++i) {
    auto element = cef_impl::Ref<cef_post_data_element_t>::Adopt(elements[i]);
    if (element) planned.body.push_back(PartOf(element.get()));
  }
  return planned;
}

}  // namespace cef_webkit
