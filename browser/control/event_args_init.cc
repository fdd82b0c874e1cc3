// What the event-argument objects copy when they are filled, and their acting members.
#include <string>

#include "browser/control/download_event_args.h"
#include "browser/control/menu_key_event_args.h"
#include "browser/control/page_event_args.h"
#include "browser/control/popup_event_args.h"
#include "browser/control/resource_event_args.h"
#include "browser/core/cef_string.h"
#include "platform/runtime/key_codes.h"

namespace {

// Returns a view into `text`, so the caller's characters must outlive the result. Only the space
// character is cut, not tabs or line ends. For "ab  " the last other character is at 1, so the
// first 2 characters are kept; an empty text or one of spaces alone finds none and gives an empty
// view.
std::string_view WithoutTrailingSpaces(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

void CEF_EA_AddressChangeEventArgsClass::Init(CEF_BrowserClass* browser, CEF_FrameClass* frame,
                                              const cef_string_t* url) {
  Browser = browser;
  Frame = frame;
  CopyCefText(url, ZqUrl);
}

void CEF_EA_TitleChangeEventArgsClass::Init(CEF_BrowserClass* browser, const cef_string_t* title) {
  Browser = browser;
  CopyCefText(title, ZqTitle);
}

void CEF_EA_LoadingStateChangeEventArgsClass::Init(CEF_BrowserClass* browser, int isLoading,
                                                   int canGoBack, int canGoForward) {
  Browser = browser;
  IsLoading = isLoading;
  CanGoBack = canGoBack;
  CanGoForward = canGoForward;
}

void CEF_EA_LoadEndEventArgsClass::Init(CEF_BrowserClass* browser, CEF_FrameClass* frame,
                                        int httpStatusCode) {
  Browser = browser;
  Frame = frame;
  HttpStatusCode = httpStatusCode;
}

void CEF_EA_LoadErrorEventArgsClass::Init(CEF_BrowserClass* browser, CEF_FrameClass* frame,
                                          int errorCode, const cef_string_t* errorText,
                                          const cef_string_t* failedUrl) {
  Browser = browser;
  Frame = frame;
  LoadErrorCode = errorCode;
  CopyCefText(errorText, ErrorText);
  CopyCefText(failedUrl, FailedUrl);
}

// Keeps only CEF's address and copies no text, unlike the title and address events: the copy is
// put off until GetStatusMessage asks for it.
void CEF_EA_StatusMessageEventArgsClass::Init(CEF_BrowserClass* browser,
                                              const cef_string_t* value) {
  Browser = browser;
  Status_Message_String_T = value;
}

// Makes a fresh copy from CEF's string on each call, so it must be called while the event runs;
// afterwards the kept address no longer points to a valid string. A null address gives the empty
// text.
std::string CEF_EA_StatusMessageEventArgsClass::GetStatusMessage() {
  Corvex text;
  CopyCefText(Status_Message_String_T, text);
  return text.GetValue();
}

void CEF_EA_ConsoleMessageEventArgsClass::Init(CEF_BrowserClass* browser, int severity,
                                               const cef_string_t* message,
                                               const cef_string_t* source, int line) {
  Browser = browser;
  Severity = severity;
  CopyCefText(message, ZqMessage);
  CopyCefText(source, ZqSource);
  LineNo = line;
}

// The base is constructed before this body runs, so EventArgsName is already set when the line is
// logged. The name has 33 characters and is therefore not cut at 50.
CEF_EA_BeforeBrowseEventArgsClass::CEF_EA_BeforeBrowseEventArgsClass()
    : CEF_EA_BaseEventArgsClass("CEF_EA_BeforeBrowseEventArgsClass") {
  Log("creating before browse events args");
}

CEF_EA_BeforeBrowseEventArgsClass::~CEF_EA_BeforeBrowseEventArgsClass() {
  // The base part is destroyed after this body, so the name is still there for the prefix.
  Log("destructing before browse events args");
}

void CEF_EA_BeforeBrowseEventArgsClass::Init(CEF_BrowserClass* browser, CEF_FrameClass* frame,
                                             CEF_RequestClass* request, int userGesture,
                                             int isRedirect) {
  Browser = browser;
  Frame = frame;
  Request = request;
  User_Gesture = userGesture;
  Is_Redirect = isRedirect;
}

void CEF_EA_CertificateErrorEventArgsClass::Init(CEF_BrowserClass* browser, int errorCode,
                                                 const cef_string_t* requestUrl, void* sslInfo,
                                                 CEF_CallbackClass* callback) {
  Browser = browser;
  Cef_ErrorCode_T = errorCode;
  // The request address is held in two forms: CEF's own string here, for passing on during the
  // event, and a copied text in RequestUrl below.
  Cef_String_Request_Url = requestUrl;
  Cef_SslInfo_T = sslInfo;
  Callback = callback;
  CopyCefText(requestUrl, RequestUrl);
}

void CEF_EA_FindResultEventArgsClass::Init(CEF_BrowserClass* browser, int identifier, int count,
                                           const cef_rect_t* selection, int activeMatchOrdinal,
                                           int finalUpdate) {
  Browser = browser;
  Identifier = identifier;
  Count = count;
  // CEF's address, not a copy of the rectangle: an event method that needs the values later must
  // copy them, and it must expect null if null was handed in.
  SelectionRect = selection;
  ActiveMatchOrdinal = activeMatchOrdinal;
  FinalUpdate = finalUpdate;
}

// The two texts and the popup features are copied, while the window info, the browser settings and
// the script-access flag stay CEF's own addresses. What the event method writes through those
// three therefore lands in CEF's records and not in a private copy.
void CEF_EA_BeforePopupEventArgsClass::Init(
    CEF_BrowserClass* browser, CEF_FrameClass* frame, int popupId, const cef_string_t* targetUrl,
    const cef_string_t* targetFrameName, int disposition, int userGesture,
    const cef_popup_features_t* features, cef_window_info_t* windowInfo,
    CEF_WrappedObjectClass* client, cef_browser_settings_t* settings,
    CEF_DictionaryValueClass* extraInfo, int* noJavascriptAccess) {
  Browser = browser;
  Frame = frame;
  PopupId = popupId;
  CopyCefText(targetUrl, TargetUrl);
  CopyCefText(targetFrameName, TargetFrameName);
  Window_Open_Disposition_T = disposition;
  User_Gesture = userGesture;
  // With null features the member keeps the value it had before the call.
  if (features != nullptr) Popup_Features_T = *features;
  Cef_Window_Info_T = windowInfo;
  Client = client;
  Cef_Browser_Settings_T = settings;
  ExtraInfo = extraInfo;
  No_Javascript_Access = noJavascriptAccess;
}

void CEF_EA_BeforeResourceLoadEventArgsClass::Init(CEF_BrowserClass* browser,
                                                   CEF_FrameClass* frame,
                                                   CEF_RequestClass* request,
                                                   CEF_CallbackClass* callback) {
  Browser = browser;
  Frame = frame;
  Request = request;
  Callback = callback;
}

// Lets the waiting request go on. OnBeforeResourceLoad calls it as its last step, after the
// headers are changed; without a callback it only logs.
void CEF_EA_BeforeResourceLoadEventArgsClass::ContinueRequest() {
  Log("continue request");
  if (Callback != nullptr) Callback->Continue();
}

void CEF_EA_ResourceRedirectEventArgsClass::Init(CEF_BrowserClass* browser,
                                                 CEF_FrameClass* frame, CEF_RequestClass* request,
                                                 CEF_ResponseClass* response,
                                                 const cef_string_t* newUrl) {
  // The qualified name is needed because this class's own Init hides the base's. The base fills
  // browser, frame and request, and the lines below add what only a redirect has.
  CEF_EA_RequestEventArgsClass::Init(browser, frame, request);
  Response = response;
  CopyCefText(newUrl, Url);
}

void CEF_EA_ResourceLoadCompleteEventArgsClass::Init(CEF_BrowserClass* browser,
                                                     CEF_FrameClass* frame,
                                                     CEF_RequestClass* request,
                                                     CEF_ResponseClass* response, int status,
                                                     std::int64_t receivedContentLength) {
  CEF_EA_RequestEventArgsClass::Init(browser, frame, request);
  Response = response;
  // The status of the URL request itself, which is separate from the HTTP status code held by
  // Response; OnResourceLoadComplete logs both side by side.
  UrlRequest_Status_T = status;
  ReceivedContentLength = receivedContentLength;
}

void CEF_EA_GetAuthCredentialsEventArgsClass::Init(CEF_BrowserClass* browser,
                                                   const cef_string_t* originUrl, int isProxy,
                                                   const cef_string_t* host, int port,
                                                   const cef_string_t* realm,
                                                   const cef_string_t* scheme,
                                                   CEF_AuthCallbackClass* callback) {
  Browser = browser;
  Origin_Url_String_T = originUrl;
  IsProxy = isProxy;
  Host_String_T = host;
  Port = port;
  Realm_String_T = realm;
  Scheme_String_T = scheme;
  Auth_Callback = callback;
  // Starts at 0 and becomes 1 only when Cont has handed an answer to an initialised callback, so
  // after the event it tells whether credentials were given.
  Continued = 0;
  CopyCefText(originUrl, Origin_Url);
  CopyCefText(host, Host);
  CopyCefText(realm, Realm);
  CopyCefText(scheme, Scheme);
}

void CEF_EA_GetAuthCredentialsEventArgsClass::Cont(std::string_view user,
                                                   std::string_view password) {
  // Only an answer that reaches CEF lets the request wait for it.
  if (Auth_Callback == nullptr || Auth_Callback->IsInitialized() == 0) {
    // An uninitialised callback is still called, for the sake of its error report, but Continued
    // stays 0 because no answer went out. With no callback at all nothing happens.
    if (Auth_Callback != nullptr) Auth_Callback->cont(user, password);  // reports −1
    return;
  }
  // Trailing spaces are cut from both values, so "anna   " goes out as "anna". This holds for the
  // password too: one that really ends in spaces is sent without them.
  Auth_Callback->cont(WithoutTrailingSpaces(user), WithoutTrailingSpaces(password));
  Continued = 1;
}

// Copies both texts into locals that live until the inner call returns, then leaves the trimming,
// the callback test and Continued to the other overload, so the rules for an answer stand in one
// place.
void CEF_EA_GetAuthCredentialsEventArgsClass::Cont(const Corvex& user, const Corvex& password) {
  Corvex userText, passwordText;
  userText.SetValue(user);
  passwordText.SetValue(password);
  Cont(userText.GetValue(), passwordText.GetValue());
}

// Takes a snapshot of the download item: later changes in the item do not show in these fields
// until Init runs again. Each text getter fills the text object it is given.
void CEF_EA_DownloadEventArgsBaseClass::Init(CEF_BrowserClass* browser,
                                             CEF_DownloadItemClass* item) {
  Browser = browser;
  DownloadItem = item;
  // Browser and DownloadItem are already set here. For a null item the state flags, the
  // percentage, the identifier and the texts keep the values they had.
  if (item == nullptr) return;
  IsCanceled = item->is_canceled() != 0;
  IsComplete = item->is_complete() != 0;
  IsInProgress = item->is_in_progress() != 0;
  PercentComplete = item->get_percent_complete();
  ulId = static_cast<std::uint32_t>(item->get_id());
  item->get_content_disposition(ZqContentDisposition);
  item->get_full_path(ZqFullPath);
  item->get_mime_type(ZqMimeType);
  item->get_suggested_file_name(ZqSuggestedFileName);
  item->get_url(ZqUrl);
  item->get_original_url(ZqOriginalUrl);
}

void CEF_EA_BeforeDownloadEventArgsClass::Init(CEF_BrowserClass* browser,
                                               CEF_DownloadItemClass* item,
                                               Corvex& suggestedName,
                                               CEF_BeforeDownloadCallbackClass* callback) {
  // Must run first: it fills ZqSuggestedFileName from the item, and the last line then replaces
  // that with the name given to the callback. In the reverse order the item's name would win.
  CEF_EA_DownloadEventArgsBaseClass::Init(browser, item);
  BeforeDownloadCallback = callback;
  ZqSuggestedFileName.SetValue(suggestedName);
}

// Answers with a fixed target path and 0 for the dialog argument. `target` owns the converted path
// and must live until cont returns, since cont gets only a reference to it. Without an initialised
// callback the call does nothing.
void CEF_EA_BeforeDownloadEventArgsClass::AllowDownload(const Corvex& path) {
  if (BeforeDownloadCallback == nullptr || BeforeDownloadCallback->IsInitialized() == 0) return;
  CEF_StringClass target;
  target.SetValue(path);
  BeforeDownloadCallback->cont(target.GetReference(), 0);
}

// Answers with an empty path and leaves the choice of a dialog to the argument, passed on as a
// number. The argument's type selects the overload: a text is a path, a number is the dialog flag.
void CEF_EA_BeforeDownloadEventArgsClass::AllowDownload(std::uint8_t showDialog) {
  if (BeforeDownloadCallback == nullptr || BeforeDownloadCallback->IsInitialized() == 0) return;
  CEF_StringClass empty;
  BeforeDownloadCallback->cont(empty.GetReference(), static_cast<int>(showDialog));
}

// Does nothing without an initialised callback, so it can be called at any stage of the event
// without a test by the caller.
void CEF_EA_DownloadUpdatedEventArgsClass::CancelDownload() {
  if (DownloadItemCallback != nullptr && DownloadItemCallback->IsInitialized() != 0) {
    DownloadItemCallback->cancel();
  }
}

void CEF_EA_BeforeContextMenuEventArgsClass::Init(CEF_BrowserClass* browser,
                                                  CEF_FrameClass* frame,
                                                  cef_context_menu_params_t* params,
                                                  CEF_MenuModelClass* model) {
  Browser = browser;
  Frame = frame;
  Cef_Context_Menu_Params_T = params;
  MenuModel = model;
}

// Returns 1 when the menu is wanted and the model is left alone. When it is to be prevented, the
// model is emptied, as CEF shows no menu for an empty one, and the result is that of ClearModel,
// or 0 if there is no model to clear.
std::int32_t CEF_EA_BeforeContextMenuEventArgsClass::_PreventContextMenuIfNeeded() {
  if (Logging()) Log("prevent context menu: " + std::to_string(bPreventContextMenu));
  if (bPreventContextMenu == 0) return 1;
  return MenuModel != nullptr ? MenuModel->ClearModel() : 0;
}

void CEF_EA_RunContextMenuEventArgsClass::Init(CEF_BrowserClass* browser, CEF_FrameClass* frame,
                                               cef_context_menu_params_t* params,
                                               CEF_MenuModelClass* model,
                                               cef_run_context_menu_callback_t* callback) {
  Browser = browser;
  Frame = frame;
  Cef_Context_Menu_Params_T = params;
  MenuModel = model;
  // Kept as a bare address with no reference added, so this object must not release it.
  Cef_Context_Menu_Callback_T = callback;
}

void CEF_EA_KeyEventArgsClass::Init(CEF_BrowserClass* browser, const cef_key_event_t& event,
                                    cef_event_handle_t osEvent) {
  Browser = browser;
  // A copy by value, so KeyState and KeyCode read this object's own record and do not depend on
  // CEF's staying unchanged.
  Cef_Key_Event_T = event;
  OS_Event = osEvent;
}

// Mixes two sources: the bits in 0xE800 come from the runtime's current key state, while Caps
// Lock, Shift, Control and Alt come from the modifiers CEF recorded with the event. A key released
// since then therefore still counts as held for this event.
std::int32_t CEF_EA_KeyEventArgsClass::KeyState() {
  const std::uint32_t modifiers = Cef_Key_Event_T.modifiers;
  std::int32_t state = runtime::CurrentKeyState() & 0xE800;
  // The flags are added, not or-ed, which is right only while their bits overlap neither each
  // other nor the 0xE800 mask. With Shift and Control down the result is the masked state plus
  // kKeyShift plus kKeyControl.
  if (modifiers & EVENTFLAG_CAPS_LOCK_ON) state += runtime::kKeyStateCapsLock;
  if (modifiers & EVENTFLAG_SHIFT_DOWN) state += runtime::kKeyShift;
  if (modifiers & EVENTFLAG_CONTROL_DOWN) state += runtime::kKeyControl;
  if (modifiers & EVENTFLAG_ALT_DOWN) state += runtime::kKeyAlt;
  return state;
}

// Joins CEF's Windows key code with KeyState into one code of the runtime. It is worked out anew
// on each call, and part of it comes from the current key state, so two calls can differ.
std::int32_t CEF_EA_KeyEventArgsClass::KeyCode() {
  return runtime::KeyCodeOf(Cef_Key_Event_T.windows_key_code, KeyState());
}
