// Custom schemes of the control: which requests its resource handlers answer, the hooks that
// supply the resources, and the MIME type of a name.
#include <filesystem>
#include <string>
#include <system_error>

#include "browser/control/cef_class.h"
#include "browser/control/disk_files.h"
#include "browser/control/mime_types.h"
#include "browser/control/resource_handler.h"
#include "platform/cef/include/cef_request.h"
#include "platform/runtime/case.h"
#include "platform/runtime/utf8_cut.h"

namespace {

constexpr std::size_t kMimeKey = 40;

std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  return colon == std::string_view::npos ? std::string() : runtime::Lower(url.substr(0, colon));
}

// Pages of the program itself: files, its own schemes, and the texts it shows (data:, about:).
bool IsProgramPage(std::string_view url, std::string_view customProtocol) {
  const std::string scheme = SchemeOf(url);
  return scheme.empty() || scheme == "file" || scheme == "disk" || scheme == "mem" ||
         scheme == runtime::Lower(customProtocol) || scheme == "data" || scheme == "about";
}

std::filesystem::path CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : folder;
}

}  // namespace

void CEF_Class::UnregisterCustomScheme(std::string_view scheme) {
  scheme = Corvex::Clipped(scheme);
  _Link->Stop(scheme);
  if (RequestContext->unregister_scheme_handler_factory(scheme, "") == 0 && Logging()) {
    Log("UnregisterCustomScheme failed to unregister scheme factory: " + std::string(scheme));
  }
}

// A sub-resource that a page from elsewhere asks of "disk:" is refused; navigations and the
// program's own pages may read its files.
CefRef<cef_resource_handler_t> CEF_Class::OnGetResourceHandler(
    CEF_EA_GetResourceHandlerEventArgsClass& args) {
  if (args.Request == nullptr) return {};
  Corvex url;
  args.Request->Get_Url(url);
  const std::string scheme = url.UrlProtocolOnly();
  const bool ours = scheme == Corvex::Clipped(CustomProtocol) || scheme == "mem" || scheme == "disk";
  if (!ours || !_Link->Serves(scheme)) return {};
  auto* handler = new CEF_ResourceHandlerClass(_Link);
  if (scheme == "disk") {
    std::string page = CurrentUrl;
    if (args.Frame != nullptr && args.Frame->IsInitialized() != 0) {
      if (std::unique_ptr<CEF_StringClass> address = args.Frame->Get_Url()) {
        if (const std::string frameUrl = address->GetValue(); !frameUrl.empty()) page = frameUrl;
      }
    }
    const bool navigation = args.Request->get_resource_type() == RT_MAIN_FRAME;
    if ((!navigation && !IsProgramPage(page, Corvex::Clipped(CustomProtocol))) ||
        !DiskFileOf(url.UsedBytes(), CurrentFolder())) {
      Log("disk address refused: " + url.GetValue());
      handler->Refuse();
    }
  }
  return CefRef<cef_resource_handler_t>::Adopt(handler->GetReference(0));
}

std::uint8_t CEF_Class::CallGetCustomResource(Corvex& url, CEF_RequestClass& request,
                                              Corvex& content, Corvex& mimeType) {
  const std::string scheme = runtime::Lower(url.UrlProtocolOnly());
  Log("CEF_Class.CallGetCustomResource  Protocol=" + scheme, 1);
  if (scheme == runtime::Lower(Corvex::Clipped(CustomProtocol))) {
    return GetCustomResource(url, request, content, mimeType);
  }
  if (scheme == "mem") return GetCustomResourceMem(url, request, content, mimeType);
  if (scheme != "disk") return 0;
  const std::optional<DiskFile> file = DiskFileOf(url.UsedBytes(), CurrentFolder());
  if (!file) return 0;
  mimeType.SetValue(GetContentType(file->name));
  content.LoadFile(file->path.string());  // a file that cannot be read leaves it empty
  Corvex name(file->name);
  return GetCustomResourceDisk(url, name, request, content, mimeType);
}

std::uint8_t CEF_Class::GetCustomResource(Corvex&, CEF_RequestClass&, Corvex&, Corvex&) {
  return 0;
}

std::uint8_t CEF_Class::GetCustomResourceDisk(Corvex&, Corvex&, CEF_RequestClass&, Corvex&,
                                              Corvex&) {
  return 0;
}

std::uint8_t CEF_Class::GetCustomResourceMem(Corvex&, CEF_RequestClass&, Corvex&, Corvex&) {
  return 0;
}

// The extension of the name without its query, or else the whole name, is the key.
std::string CEF_Class::GetContentType(std::string_view name) {
  std::string_view cut = name.substr(0, name.find('?'));
  cut = cut.substr(0, cut.find('&'));
  std::string key = cut.empty() ? std::string() : Corvex().ExtensionOnly(cut);
  if (key.empty()) key = std::string(name);
  key = runtime::Lower(Corvex::Clipped(runtime::CutAtCharacter(key, kMimeKey)));
  return std::string(mime_types::ForKey(key));
}
