// The event methods' defaults: what the control does with each event when the application does
// not override it. Window thread.
#include <string>

#include "browser/control/cef_class.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/utf8_cut.h"
#include "platform/runtime/window_properties.h"

namespace {

// Upper limit for the kept address and title. A longer address is held shortened in CurrentUrl, so
// that field is not always the full address of the page.
constexpr std::size_t kKeptText = 2048;

constexpr char kBlockedSitePage[] =
    "<div  style=\"text-align: center; font-family: 'Segoe UI', Tahoma, Geneva, Verdana, "
    "sans-serif;font-size: xx-large;color:#FF3300;margin-top:3em\">This site has been blocked as "
    "the certificate is not valid</div>";

std::string Kept(std::string_view text) {
  return std::string(runtime::CutAtCharacter(text, kKeptText));
}

// The text before the first colon in lower case, so "HTTPS:x" gives "https". Without a colon the
// result is empty, which OnBeforePopup treats as a case of its own.
std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(url.substr(0, colon));
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

}  // namespace

void CEF_Class::OnBrowserCreated() {}

void CEF_Class::OnAddressChange(CEF_EA_AddressChangeEventArgsClass& args) {
  // Stored before the event is posted, so that whoever handles it finds the new address.
  // OnBeforePopup also falls back on this value.
  CurrentUrl = Kept(args.GetUrl());
  if (window_ != nullptr) window_->Post(AddressChangedEvent, Control);
}

void CEF_Class::OnLoadingStateChange(CEF_EA_LoadingStateChangeEventArgsClass& args) {
  if (args.IsLoading == 0) OnLoaded();
}

void CEF_Class::OnTitleChange(CEF_EA_TitleChangeEventArgsClass& args) {
  CurrentTitle = Kept(args.GetTitle());
  if (window_ != nullptr) window_->Post(TitleChangedEvent, Control);
}

std::int32_t CEF_Class::OnBeforeBrowse(CEF_EA_BeforeBrowseEventArgsClass&) { return 0; }

void CEF_Class::Done(CEF_EA_VisitEventArgsClass&) {}

std::int32_t CEF_Class::OnSetFocus(CEF_EA_SetFocusEventArgsClass&) {
  // Refuses the focus once after a reload: 1 keeps it from the browser, and clearing the flag lets
  // the next request through. Only a request that is let through posts BrowserFocusEvent.
  if (_JustReloaded != 0) {
    _JustReloaded = 0;
    return 1;
  }
  if (window_ != nullptr) window_->Post(BrowserFocusEvent, Control);
  return 0;
}

std::int32_t CEF_Class::OnConsoleMessage(CEF_EA_ConsoleMessageEventArgsClass& args) {
  std::string_view prefix;
  switch (args.GetSeverity()) {
    case 2: prefix = "[CONSOLE][INFO] "; break;
    case 3: prefix = "[CONSOLE][WARNING] "; break;
    case 4: prefix = "[CONSOLE][ERROR] "; break;
    // Severities other than 2, 3 and 4 are not traced.
    default: return 0;
  }
  Trace(std::string(prefix) + args.GetMessage() + "    [" + args.GetSource() + ":" +
        std::to_string(args.GetLineNo()) + "]");
  return 0;
}

// A page from elsewhere may not bring the program's own addresses (files, its schemes) into the
// control; the program's own pages may.
std::int32_t CEF_Class::OnBeforePopup(CEF_EA_BeforePopupEventArgsClass& args) {
  // 0 lets CEF open the popup as a window; every path below returns 1, so no window opens.
  if (AllowPopups != 0) return 0;
  const std::string target = args.GetTargetUrl();
  // The control's address is only the fallback. The opening frame's own address replaces it where
  // it can be had, since an embedded frame may come from elsewhere than the page around it.
  std::string opener = CurrentUrl;
  if (args.Frame != nullptr && args.Frame->IsInitialized() != 0) {
    if (std::unique_ptr<CEF_StringClass> address = args.Frame->Get_Url()) {
      opener = address->GetValue();
    }
  }
  // Takes the first word of CustomProtocol, so "App x" gives "app"; the colon is added because
  // SchemeOf answers empty without one. If CustomProtocol is blank, `own` is empty and a target
  // without a scheme counts as local.
  const std::string own = SchemeOf(CustomProtocol.substr(0, CustomProtocol.find(' ')) + ":");
  auto local = [&](const std::string& scheme) {
    return scheme == "file" || scheme == "disk" || scheme == "mem" || scheme == own;
  };
  // Wider than `local`: an opener with a data or about address, or with no scheme, counts as the
  // program's own page too.
  auto program_page = [&](const std::string& scheme) {
    return local(scheme) || scheme == "data" || scheme == "about" || scheme.empty();
  };
  // A "file" target opened from an "https" page is refused and nothing loads; the same target
  // opened from a "data" page goes on to Load.
  if (local(SchemeOf(target)) && !program_page(SchemeOf(opener))) {
    Log("popup of a local address from a remote page refused");
    return 1;
  }
  // The target replaces the page in this control instead of opening a window.
  Load(target, 0, -1);
  return 1;
}

void CEF_Class::OnBeforeDownload(CEF_EA_BeforeDownloadEventArgsClass&) {}

void CEF_Class::OnDownloadUpdated(CEF_EA_DownloadUpdatedEventArgsClass& args) {
  if (ProgressControl != 0 && window_ != nullptr) {
    // Unhides the progress control only if it is hidden, so repeated updates do not unhide it
    // again.
    if (window_->Property(ProgressControl, runtime::kPropHide).AsInteger() != 0) {
      window_->Unhide(ProgressControl);
    }
    window_->SetProperty(ProgressControl, runtime::kPropProgress, args.get_percent_complete());
  }
  // Tested after the progress is set, so the completion and cancel methods run with the last
  // percentage already shown.
  if (args.is_complete() != 0) OnDownloadComplete(args);
  if (args.is_canceled() != 0) OnDownloadCancelled(args);
}

void CEF_Class::OnBeforeResourceLoad(CEF_EA_BeforeResourceLoadEventArgsClass& args) {
  // Changes only the request that matches the control's own post, then clears the flag so that no
  // later request gets these headers. Other requests that arrive meanwhile leave the flag set.
  if (_OwnPost != 0 && args.Request != nullptr && IsOwnPost(*args.Request)) {
    UpdateHeaders(args);
    _OwnPost = 0;
  }
  // Must come after the headers are updated, because the request goes on from here. An override
  // that does not call this default has to continue the request itself.
  args.ContinueRequest();
}

std::int32_t CEF_Class::OnCertificateError(CEF_EA_CertificateErrorEventArgsClass&) {
  LoadFromString(kBlockedSitePage, 0, -1);
  // 0 makes CEF cancel the request, so the notice loaded above takes the place of the page.
  return 0;
}

std::int32_t CEF_Class::OnProtocolExecution(CEF_EA_ProtocolExecutionEventArgsClass&) { return 0; }
void CEF_Class::OnFindResult(CEF_EA_FindResultEventArgsClass&) {}
void CEF_Class::OnBeforeContextMenu(CEF_EA_BeforeContextMenuEventArgsClass&) {}
std::int32_t CEF_Class::RunContextMenu(CEF_EA_RunContextMenuEventArgsClass&) { return 0; }
std::int32_t CEF_Class::OnGXQuery(CEF_EA_GXQueryEventArgsClass&) { return 0; }
void CEF_Class::OnPDFPrintFinished(CEF_EA_PDFPrintFinishedEventArgsClass&) {}
void CEF_Class::OnStatusMessage(CEF_EA_StatusMessageEventArgsClass&) {}
std::int32_t CEF_Class::OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass&) { return 0; }
std::int32_t CEF_Class::OnKeyEvent(CEF_EA_KeyEventArgsClass&) { return 0; }
void CEF_Class::OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass&) {}
void CEF_Class::OnGotFocus(CEF_EA_GotFocusEventArgsClass&) {}
// 1 lets the download proceed, so here the permissive default is not 0.
std::int32_t CEF_Class::OnCanDownload(CEF_EA_CanDownloadEventArgsClass&) { return 1; }
void CEF_Class::OnLoadEnd(CEF_EA_LoadEndEventArgsClass&) {}

// The control's own scripted request that failed to load leaves nothing pending.
void CEF_Class::OnLoadError(CEF_EA_LoadErrorEventArgsClass& args) {
  if (_OwnPost != 0 && args.GetFailedUrl() == _OwnPostUrl) _OwnPost = 0;
}

void CEF_Class::OnGetZoomLevel(CEF_EA_GetZoomLevelEventArgsClass&) {}

std::int32_t CEF_Class::OnResourceResponse(CEF_EA_ResourceResponseEventArgsClass& args) {
  if (Logging()) {
    // A missing response is logged as status 0.
    const int status = args.Response != nullptr ? args.Response->get_status() : 0;
    Log("resource response. Status code: " + std::to_string(status));
  }
  return 0;
}

void CEF_Class::OnResourceRedirect(CEF_EA_ResourceRedirectEventArgsClass& args) {
  if (Logging()) Log("resource redirect: " + args.GetUrl());
}

std::int32_t CEF_Class::OnGetResourceResponseFilter(
    CEF_EA_GetResourceResponseFilterEventArgsClass&) {
  Log("resource response filter");
  return 0;
}

void CEF_Class::OnResourceLoadComplete(CEF_EA_ResourceLoadCompleteEventArgsClass& args) {
  if (Logging()) {
    const int status = args.Response != nullptr ? args.Response->get_status() : 0;
    Log("resource load complete. http status=" + std::to_string(status) +
        " url req status=" + std::to_string(args.GetUrlRequestStatus()));
  }
}

void CEF_Class::OnCanZoom(CEF_EA_CanZoomEventArgsClass&) {}
void CEF_Class::OnBeforePopupAborted(CEF_EA_BeforePopupAbortedEventArgsClass&) {}
void CEF_Class::OnLoaded() {}
void CEF_Class::OnDownloadComplete(CEF_EA_DownloadUpdatedEventArgsClass&) {}
void CEF_Class::OnDownloadCancelled(CEF_EA_DownloadUpdatedEventArgsClass&) {}
void CEF_Class::OnUpdatedSource() {}

// The bits of `flags` switch on three independent groups of keys: 1 closes the window on Esc, 4
// moves the selection on code 9, and 2 posts scroll events. A value of 7 enables them all. The
// result is 0 in every case.
std::int32_t CEF_Class::CommonKey(std::int32_t keyCode, std::int32_t flags) {
  if (window_ == nullptr) return 0;
  if ((flags & 1) != 0 && keyCode == runtime::kKeyEsc) window_->Post(runtime::kEventCloseWindow);
  if ((flags & 4) != 0 && LastSelected != 0) {
    // With LastSelected at 5, code 9 selects 6 and the same code with Shift selects 4.
    if (keyCode == 9) window_->Select(LastSelected + 1);
    if (keyCode == runtime::kKeyShift + 9) window_->Select(LastSelected - 1);
  }
  if ((flags & 2) != 0 && LastAccepted != 0) {
    struct Scroll {
      int key;
      int event;
    };
    // Pairs of key code and event to post. The comparison is exact, so a code with a modifier
    // added matches no row, and since the codes differ at most one event is posted.
    static constexpr Scroll kScrolls[] = {{0x26, 3}, {0x28, 4}, {0x21, 5},
                                          {0x22, 6}, {0x24, 7}, {0x23, 8}};
    for (const Scroll& scroll : kScrolls) {
      if (scroll.key == keyCode) window_->Post(scroll.event, LastAccepted);
    }
  }
  return 0;
}
