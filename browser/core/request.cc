/*
 * Reads and changes a CEF request by calling the functions of the held structure. Text going in is
 * first turned into a CEF string, and text coming out is converted to ANSI. Headers and body are
 * built in two stages: one method fetches the CEF object into a wrapper, and an overload or
 * companion flattens that wrapper into a single text.
 */
#include "browser/core/request.h"

#include <string>
#include <vector>

std::uint8_t CEF_RequestClass::Init(void* address) {
  return InitTable(address, {-97, "Request", true});
}

std::uint8_t CEF_RequestClass::CreateRequest() {
  return CreateTable(cef_request_create, -66, -83, Label<"CreateRequest">());
}

void CEF_RequestClass::Get_Identifier(std::uint64_t& identifier) {
  Wrapped(Label<"Get_Identifier">(), 0, [&] {
    // Assigned inside the callable given to Wrapped, so the caller's value is replaced only when
    // that callable runs.
    identifier = Call(Label<"Get_Identifier">(), &cef_request_t::get_identifier);
    return 0;
  });
}

void CEF_RequestClass::Set_Header_Map(CEF_StringMultiMapClass& map) {
  Call(Label<"Set_Header_Map">(), &cef_request_t::set_header_map, map.GetReference());
}

void CEF_RequestClass::Get_Header_Map(CEF_StringMultiMapClass& map) {
  Call(Label<"Get_Header_Map">(), &cef_request_t::get_header_map, map.GetReference());
}

void CEF_RequestClass::Get_Headers(Corvex& text) {
  CEF_StringMultiMapClass map;
  Get_Header_Map(map);
  text.SetValue(std::string_view());
  for (int i = 0; i < map.GetCount(); ++i) {
    Corvex key, value;
    // An entry whose key or value cannot be read is left out whole, so the text never holds half a
    // header line.
    if (map.GetKey(i, key) == 0 || map.GetValue(i, value) == 0) continue;
    text.Append(key.GetValue() + ": " + value.GetValue() + "\r\n");
  }
}

void CEF_RequestClass::Set_Post_Data(CEF_PostDataClass& postData) {
  // CEF takes over the reference it is passed, so it gets a new one and the caller's wrapper keeps
  // its own.
  Call(Label<"Set_Post_Data">(), &cef_request_t::set_post_data, postData.NewReference());
}

bool CEF_RequestClass::Get_Post_Data(CEF_PostDataClass& postData) {
  return Wrapped(Label<"Get_Post_Data">(), false, [&] {
    CefRef<cef_post_data_t> body = Operation(Label<"Get_Post_Data">(), &cef_request_t::get_post_data);
    if (!body) {
      Log("!!Failed in ref PD");
      return false;
    }
    if (Logging()) {
      Log("!!succeeded in ref PD " + std::to_string(reinterpret_cast<std::uintptr_t>(body.get())));
    }
    // The reference moves into the caller's wrapper, so the body outlives this call; the result is
    // whether Adopt took it.
    return postData.Adopt(std::move(body));
  });
}

void CEF_RequestClass::Get_Post_Data(Corvex& bytes) {
  CEF_PostDataClass body;
  std::vector<PostDataElementsQType> elements;
  // Emptied before the body is fetched, so the early return below leaves no bytes of an earlier
  // request behind.
  bytes.SetValue(std::string_view());
  if (!Get_Post_Data(body)) return;
  body.get_elements(elements);
  for (PostDataElementsQType& record : elements) {
    Corvex part;
    record.Element->GetValue(part);
    bytes.Append(part);
    record.Element->Kill(1);
  }
}

void CEF_RequestClass::SetText(std::string_view method,
                               void(CEF_CALLBACK* cef_request_t::*member)(cef_request_t*,
                                                                          const cef_string_t*),
                               std::string_view text) {
  // The converted string is a local that lives until the call has returned, so the pointer passed
  // to CEF stays valid throughout.
  CEF_StringClass value;
  value.SetValue(text, Corvex::kAnsi, -1);
  Call(method, member, static_cast<const cef_string_t*>(value.GetReference()));
}

void CEF_RequestClass::Set_Method(std::string_view method) {
  SetText(Label<"Set_Method">(), &cef_request_t::set_method, method);
}

void CEF_RequestClass::Set_Url(std::string_view url) {
  SetText(Label<"Set_Url">(), &cef_request_t::set_url, url);
}

void CEF_RequestClass::Get_Method(Corvex& method) {
  method.SetValue(std::string_view());
  Operation(Label<"Get_Method">(), &cef_request_t::get_method)
      ->GetValue(method, Corvex::kAnsi, -1);
}

void CEF_RequestClass::Get_Url(Corvex& url) {
  Operation(Label<"Get_Url">(), &cef_request_t::get_url)->GetValue(url, Corvex::kAnsi, -1);
}
