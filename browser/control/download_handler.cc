/*
 * Registers the three download calls with the adapter, each with its own answer rule.
 */
#include "browser/control/download_handler.h"

CEF_DownloadHandlerClass::CEF_DownloadHandlerClass() : CEF_HandlerAdapterClass("CEF_DLH") {
  CEF_ADAPTER_SERVES(can_download, kLast);
  CEF_ADAPTER_SERVES(on_before_download, kFound);
  CEF_ADAPTER_SERVES(on_download_updated, kNone);
}
