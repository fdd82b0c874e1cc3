/*
 * Both wrappers take their CEF table through InitTable with a number and label of their own; the
 * item's text getters share Text, which asks for ANSI.
 */
#include "browser/control/download_item.h"

std::uint8_t CEF_DownloadItemClass::Init(void* address) {
  return InitTable(address, {-89, "DownloadItem"});
}

std::uint8_t CEF_DownloadItemClass::Text(
    std::string_view method, cef_string_userfree_t (CEF_CALLBACK* TableType::*member)(TableType*),
    Corvex& target) {
  return Operation(method, member)->GetValue(target, Corvex::kAnsi, -1);
}

std::uint8_t CEF_DownloadItemCallbackClass::Init(void* address) {
  return InitTable(address, {-88, "DownloadItemCallback"});
}
