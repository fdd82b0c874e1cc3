// The in-process request, request body and body element behind cef_request_create,
// cef_post_data_create and cef_post_data_element_create. The browser side makes the requests
// it hands to callbacks from these too, and marks them read-only where changes must not land.
// Objects are used by one thread at a time; only their reference counts are atomic.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/header_list.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/ref_counted.h"

namespace cef_impl {

class PostDataElement : public CountedObject<cef_post_data_element_t, PostDataElement> {
 public:
  PostDataElement();
  void MarkReadOnly() { read_only_ = true; }

 private:
  friend struct PostDataElementEntries;
  bool read_only_ = false;
  cef_postdataelement_type_t type_ = PDE_TYPE_EMPTY;
  std::u16string file_;
  std::string bytes_;
};

class PostData : public CountedObject<cef_post_data_t, PostData> {
 public:
  PostData();
  void MarkReadOnly() { read_only_ = true; }

 private:
  friend struct PostDataEntries;
  bool read_only_ = false;
  std::vector<Ref<cef_post_data_element_t>> elements_;
};

class Request : public CountedObject<cef_request_t, Request> {
 public:
  Request();
  void MarkReadOnly() { read_only_ = true; }
  void SetIdentifier(std::uint64_t identifier) { identifier_ = identifier; }
  void SetResourceType(cef_resource_type_t type) { resource_type_ = type; }
  void SetTransitionType(cef_transition_type_t type) { transition_type_ = type; }

 private:
  friend struct RequestEntries;
  bool read_only_ = false;
  std::u16string url_;
  std::u16string method_ = u"GET";
  std::u16string referrer_;
  cef_referrer_policy_t referrer_policy_ = REFERRER_POLICY_DEFAULT;
  Ref<cef_post_data_t> post_data_;
  HeaderList headers_;
  int flags_ = UR_FLAG_NONE;
  std::u16string first_party_;
  cef_resource_type_t resource_type_ = RT_MAIN_FRAME;
  cef_transition_type_t transition_type_ = TT_EXPLICIT;
  std::uint64_t identifier_ = 0;
};

}  // namespace cef_impl
