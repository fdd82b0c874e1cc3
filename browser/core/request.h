// CEF_RequestClass: wraps one HTTP request: address, method, headers, body, flags and identity;
// it can also make a new request. Any thread may call it; each call holds the wrapper's lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/post_data.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_request.h"

class CEF_RequestClass : public CEF_WrappedTableClass<cef_request_t, "CEF_RequestClass"> {
 public:
  std::uint8_t Init(void* address) override;
  virtual std::uint8_t CreateRequest();

  // The identifier CEF gives the request; `identifier` is unchanged when none is held.
  void Get_Identifier(std::uint64_t& identifier);
  CEF_WRAPPED_CALL(Set_Flags, set_flags)
  // CEF replaces the request's headers by the map's entries.
  void Set_Header_Map(CEF_StringMultiMapClass& map);
  // CEF appends the request's headers to the map.
  void Get_Header_Map(CEF_StringMultiMapClass& map);
  // Every header as "name: value" and CR LF, in map order; empty when there are none.
  void Get_Headers(Corvex& text);
  // Hands CEF a new reference to the body (none when the wrapper holds none).
  void Set_Post_Data(CEF_PostDataClass& postData);
  // The request's body into the wrapper (which adopts it); false when there is none.
  bool Get_Post_Data(CEF_PostDataClass& postData);
  // The bytes of the body's elements, joined in order; empty when there is no body.
  void Get_Post_Data(Corvex& bytes);
  // ANSI in the default code page, trailing spaces removed.
  void Set_Method(std::string_view method);
  void Set_Url(std::string_view url);
  // As ANSI text in the default code page. Get_Method empties the text first; Get_Url leaves it
  // as it was when CEF answers no address.
  void Get_Method(Corvex& method);
  void Get_Url(Corvex& url);

  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  CEF_WRAPPED_CALL(set_referrer, set_referrer)
  CEF_WRAPPED_CALL(get_referrer_url, get_referrer_url)
  CEF_WRAPPED_CALL(get_referrer_policy, get_referrer_policy)
  CEF_WRAPPED_CALL(get_header_by_name, get_header_by_name)
  CEF_WRAPPED_CALL(set_header_by_name, set_header_by_name)
  CEF_WRAPPED_CALL(set, set)
  CEF_WRAPPED_CALL(get_flags, get_flags)
  CEF_WRAPPED_CALL(get_first_party_for_cookies, get_first_party_for_cookies)
  CEF_WRAPPED_CALL(set_first_party_for_cookies, set_first_party_for_cookies)
  CEF_WRAPPED_CALL(get_resource_type, get_resource_type)
  CEF_WRAPPED_CALL(get_transition_type, get_transition_type)

 private:
  void SetText(std::string_view method, void(CEF_CALLBACK* cef_request_t::*member)(
                                            cef_request_t*, const cef_string_t*),
               std::string_view text);
};
