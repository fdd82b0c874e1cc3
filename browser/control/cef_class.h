// CEF_Class: the browser control. One object embeds one browser as a child window over a region
// control of a runtime window and turns everything the browser reports into overridable event
// methods that run on the window's own thread. Application windows derive from it, override
// its event methods and drive it through its operations.
//
// Ownership: the constructor makes every helper; the counted ones (window info, settings, client,
// the ten adapters, the developer-tools objects) start with the control's reference, which Kill
// (or, for a control never initialised, the destructor) gives up with dispose-when-no-longer-
// referenced, so CEF may keep them a while. The rest is freed by the destructor.
//
// Threads: everything runs on the window thread that called Init, except the handler interface
// methods, which run on CEF's threads and hand each call to the window thread as an event
// (Invoke: a synchronous CallbackMessage to the region window, see callback_marshal.cc).
//
// The class is declared in blocks, one per topic; each topic's operations live in files of
// their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "browser/control/cef_class_records.h"
#include "browser/control/client.h"
#include "browser/control/context_menu_handler.h"
#include "browser/control/control_link.h"
#include "browser/control/display_handler.h"
#include "browser/control/download_event_args.h"
#include "browser/control/download_handler.h"
#include "browser/control/find_handler.h"
#include "browser/control/focus_handler.h"
#include "browser/control/keyboard_handler.h"
#include "browser/control/life_span_handler.h"
#include "browser/control/load_handler.h"
#include "browser/control/menu_key_event_args.h"
#include "browser/control/page_event_args.h"
#include "browser/control/popup_event_args.h"
#include "browser/control/reply_event_args.h"
#include "browser/control/request_handler.h"
#include "browser/control/resource_event_args.h"
#include "browser/control/resource_request_handler.h"
#include "browser/core/cef_string.h"
#include "browser/core/completed_callback.h"
#include "browser/core/dom_message.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/message_engine.h"
#include "browser/core/pdf_print_callback.h"
#include "browser/core/process.h"
#include "browser/core/request_context.h"
#include "browser/core/script_message.h"
#include "browser/core/settings.h"
#include "browser/core/string_visitor.h"
#include "browser/core/window_info.h"
#include "platform/runtime/blob.h"
#include "platform/runtime/bound_variable.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/window.h"
#include "platform/win32/sent_message_wait.h"
#include "platform/win32/window_types.h"

// The window message that carries a callback to the window thread: wParam the callback code,
// lParam the CallbackDelivery, the result the event's answer.
inline constexpr UINT CallbackMessage = 0x799;
// The region window's property that holds the control's address while it is subclassed.
inline constexpr char kClassAddressProperty[] = "CEFCLASSADDRESS";

// The control's own window events.
inline constexpr int ShowSourceEvent = 0x5165;
inline constexpr int AddressChangedEvent = 0x5166;
inline constexpr int TitleChangedEvent = 0x5167;
inline constexpr int EditorSavedEvent = 0x5168;
inline constexpr int ResizeBrowserEvent = 0x5169;
inline constexpr int BrowserFocusEvent = 0x516A;
inline constexpr int RequestShowSourceEvent = 0x516B;

// Callback codes: one per event brought to the window thread.
enum CefCallbackCode : int {
  kCodeBrowserCreated = 1,
  kCodeAddressChange = 2,
  kCodeLoadingStateChange = 3,
  kCodeBeforeClose = 4,
  kCodeTitleChange = 5,
  kCodeBeforeBrowse = 6,
  kCodeDoClose = 7,
  kCodeVisit = 8,
  kCodeSetFocus = 9,
  kCodeConsoleMessage = 10,
  kCodeBeforePopup = 11,
  kCodeBeforeDownload = 12,
  kCodeDownloadUpdated = 13,
  kCodeBeforeResourceLoad = 14,
  kCodeCertificateError = 15,
  kCodeProtocolExecution = 16,
  kCodeFindResult = 17,
  kCodeScriptCallback = 18,
  kCodeBeforeContextMenu = 19,
  kCodeRunContextMenu = 20,
  kCodeGetAuthCredentials = 21,
  kCodeGXQuery = 22,
  kCodePDFPrintFinished = 23,
  kCodeGetResourceHandler = 24,
  kCodeStatusMessage = 25,
  kCodePreKeyEvent = 26,
  kCodeKeyEvent = 27,
  kCodeCompleted = 28,
  kCodeGotFocus = 29,
  kCodeCanDownload = 30,
  kCodeLoadEnd = 31,
  kCodeLoadError = 32,
  kCodeDomCallback = 33,
  kCodeGetZoomLevel = 34,
  kCodeResourceResponse = 35,
  kCodeResourceRedirect = 36,
  kCodeGetResourceResponseFilter = 37,  // never raised
  kCodeResourceLoadComplete = 38,
  kCodeCanZoom = 39,
  kCodeBeforePopupAborted = 40,
  kCodeCloseBrowser = 41,  // never raised
  kCodeCloseCancelled = 42,  // the page kept itself open when asked to close
};

// What lParam of a CallbackMessage points to: the argument object (or none) and whether the
// window procedure took the callback.
struct CallbackDelivery {
  CEF_EA_BaseEventArgsClass* arguments = nullptr;
  bool taken = false;
};

// The region window's procedure while the control holds it; other messages go on to the
// procedure that was there before.
LRESULT CefBaseWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class CEF_Class : public CEF_ProcessClass,
                  public IFocusHandler,
                  public ILifeSpanHandler,
                  public ILoadHandler,
                  public IDisplayHandler,
                  public IRequestHandler,
                  public IStringVisitor,
                  public IClientProcessMessageReceived,
                  public IDomCallbackHandler,
                  public IDownloadHandler,
                  public IResourceRequestHandler,
                  public IScriptCallbackHandler,
                  public IFindHandler,
                  public IContextMenuHandler,
                  public IGXQueryHandler,
                  public IPDFPrintCallbackHandler,
                  public IKeyboardHandler,
                  public ICompletedCallbackHandler {
 public:
  // ---- The control itself (cef_class.cc, browser_creation.cc) --------------------------------
  CEF_Class();
  ~CEF_Class() override;
  CEF_Class(const CEF_Class&) = delete;
  CEF_Class& operator=(const CEF_Class&) = delete;

  // On the calling thread's active window: `control` is the region the browser covers; it is
  // hidden. Always 0.
  virtual std::int32_t Init(std::int32_t control);
  // Takes the control off its adapters and its window; nothing unless initialised.
  virtual void Kill();
  void Start();
  // 0 when the browser was created now or before, 1 when CEF refused.
  virtual std::int32_t CreateBrowser(std::string_view url, int encoding, int codePage);
  // 1 when CEF accepted the creation.
  virtual std::int32_t CreateBrowserHostAsync(CEF_StringClass& url);
  virtual std::int32_t HasBrowser();
  // 1 when the main frame was told to load the address.
  virtual std::int32_t Navigate(std::string_view url);
  // Non-zero: drag and drop stays on for browsers created afterwards.
  virtual void SetEnableDragDrop(std::uint8_t enable);
  // 1 when drops were turned off for the browser's window.
  virtual std::uint8_t _DisableDragDrop(CEF_BrowserClass& browser);
  // Prefixes "[CEF_CLASS] ".
  void Log(std::string_view text, int force = 0) override;
  // The window the control was initialised on; nullptr before.
  runtime::Window* GetWindow() const { return window_; }

  // ---- Marshalling to the window thread (callback_marshal.cc, take_callback.cc) -------------
  // Runs the event of `code` on the window thread and answers whether it ran there; `result`
  // receives its answer. An argument object that was not delivered is freed here (code 19's
  // stays its caller's).
  bool Invoke(int code, CEF_EA_BaseEventArgsClass* arguments, LRESULT& result);
  bool Invoke(int code, CEF_EA_BaseEventArgsClass* arguments);
  // Window thread: 1 when `code` is one of the control's, which then ran its event.
  virtual std::int32_t TakeCallback(int code, CEF_EA_BaseEventArgsClass* arguments,
                                    LRESULT& result);
  virtual void SubclassWindow();
  // 0 success, 1 failure; `previous` receives the procedure that was in place.
  virtual std::int32_t _SubclassWindow(HWND window, CEF_Class* control, WNDPROC procedure,
                                       WNDPROC& previous);
  virtual void UnSubclassWindow();
  // 1 when the procedure was put back.
  virtual std::int32_t _UnSubclassWindow(HWND window, WNDPROC previous);
  // 1 while callbacks may still reach the event methods (until Kill begins).
  bool TakesCallbacks() const { return accepting_.load() != 0; }

  // ---- Handler interfaces (handler_methods.cc, request_methods.cc) --------------------------
  // They run on the calling thread and raise the events below.
  void on_take_focus(CEF_BrowserClass& browser, int next) override;
  std::int32_t on_set_focus(CEF_BrowserClass& browser, cef_focus_source_t source) override;
  void on_got_focus(CEF_BrowserClass& browser) override;

  std::int32_t on_before_popup(CEF_BrowserClass& browser, CEF_FrameClass& frame, int popup_id,
                               const cef_string_t* target_url,
                               const cef_string_t* target_frame_name,
                               cef_window_open_disposition_t target_disposition, int user_gesture,
                               const cef_popup_features_t* popupFeatures,
                               cef_window_info_t* windowInfo, CEF_WrappedClientClass& client,
                               cef_browser_settings_t* settings,
                               CEF_DictionaryValueClass& extra_info,
                               int* no_javascript_access) override;
  void on_before_popup_aborted(CEF_BrowserClass& browser, int popup_id) override;
  void on_after_created(CEF_BrowserClass& browser) override;
  std::int32_t do_close(CEF_BrowserClass& browser) override;
  void on_before_close(CEF_BrowserClass& browser) override;
  void on_close_cancelled(CEF_BrowserClass& browser) override;

  void on_loading_state_change(CEF_BrowserClass& browser, int isLoading, int canGoBack,
                               int canGoForward) override;
  void on_load_start(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                     cef_transition_type_t transition_type) override;
  void on_load_end(CEF_BrowserClass& browser, CEF_FrameClass& frame, int httpStatusCode) override;
  void on_load_error(CEF_BrowserClass& browser, CEF_FrameClass& frame, cef_errorcode_t errorCode,
                     const cef_string_t* errorText, const cef_string_t* failedUrl) override;

  void on_address_change(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                         const cef_string_t* url) override;
  void on_title_change(CEF_BrowserClass& browser, const cef_string_t* title) override;
  void on_favicon_urlchange(CEF_BrowserClass& browser, cef_string_list_t icon_urls) override;
  void on_fullscreen_mode_change(CEF_BrowserClass& browser, int fullscreen) override;
  std::int32_t on_tooltip(CEF_BrowserClass& browser, cef_string_t* text) override;
  void on_status_message(CEF_BrowserClass& browser, const cef_string_t* value) override;
  std::int32_t on_console_message(CEF_BrowserClass& browser, cef_log_severity_t level,
                                  const cef_string_t* message, const cef_string_t* source,
                                  int line) override;
  std::int32_t on_auto_resize(CEF_BrowserClass& browser, const cef_size_t* new_size) override;
  void on_loading_progress_change(CEF_BrowserClass& browser, double progress) override;
  std::int32_t on_cursor_change(CEF_BrowserClass& browser, cef_cursor_handle_t cursor,
                                cef_cursor_type_t type,
                                const cef_cursor_info_t* custom_cursor_info) override;
  void on_media_access_change(CEF_BrowserClass& browser, int has_video_access,
                              int has_audio_access) override;

  std::int32_t on_before_browse(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                CEF_RequestClass& request, int user_gesture,
                                int is_redirect) override;
  std::int32_t on_open_urlfrom_tab(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                   const cef_string_t* target_url,
                                   cef_window_open_disposition_t target_disposition,
                                   int user_gesture) override;
  std::int32_t get_auth_credentials(CEF_BrowserClass& browser, const cef_string_t* origin_url,
                                    int isProxy, const cef_string_t* host, int port,
                                    const cef_string_t* realm, const cef_string_t* scheme,
                                    CEF_AuthCallbackClass& callback) override;
  std::int32_t on_certificate_error(CEF_BrowserClass& browser, cef_errorcode_t cert_error,
                                    const cef_string_t* request_url, cef_sslinfo_t* ssl_info,
                                    CEF_CallbackClass& callback) override;
  std::int32_t on_select_client_certificate(
      CEF_BrowserClass& browser, int isProxy, const cef_string_t* host, int port,
      std::size_t certificatesCount, cef_x509certificate_t* const* certificates,
      cef_select_client_certificate_callback_t* callback) override;
  void on_render_view_ready(CEF_BrowserClass& browser) override;
  void on_render_process_terminated(CEF_BrowserClass& browser, cef_termination_status_t status,
                                    int error_code, const cef_string_t* error_string) override;

  void OnVisit(CEF_StringVisitorClass& visitor) override;
  std::int32_t OnProcessMessageReceived(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                        cef_process_id_t source_process,
                                        CEF_ProcessMessageClass& message) override;
  void domcallback(CEF_DomResponseClass& reply) override;
  void ScriptCallback(CEF_ScriptResponseClass& reply) override;
  std::int32_t GXQuery(CEF_GXQueryClass& query) override;
  void on_pdf_print_finished(std::int32_t callbackId, Corvex& path, std::int32_t ok) override;
  void on_complete(std::int32_t callbackId) override;

  std::int32_t can_download(CEF_BrowserClass& browser, Corvex& url,
                            Corvex& request_method) override;
  void on_before_download(CEF_BrowserClass& browser, CEF_DownloadItemClass& download_item,
                          Corvex& suggested_name,
                          CEF_BeforeDownloadCallbackClass& callback) override;
  void on_download_updated(CEF_BrowserClass& browser, CEF_DownloadItemClass& download_item,
                           CEF_DownloadItemCallbackClass& callback) override;

  CefRef<cef_cookie_access_filter_t> get_cookie_access_filter(CEF_BrowserClass& browser,
                                                              CEF_FrameClass& frame,
                                                              CEF_RequestClass& request) override;
  std::int32_t on_before_resource_load(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                       CEF_RequestClass& request,
                                       CEF_CallbackClass& callback) override;
  CefRef<cef_resource_handler_t> get_resource_handler(CEF_BrowserClass& browser,
                                                      CEF_FrameClass& frame,
                                                      CEF_RequestClass& request) override;
  void on_resource_redirect(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                            CEF_RequestClass& request, CEF_ResponseClass& response,
                            cef_string_t* new_url) override;
  std::int32_t on_resource_response(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                    CEF_RequestClass& request,
                                    CEF_ResponseClass& response) override;
  void on_resource_load_complete(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                 CEF_RequestClass& request, CEF_ResponseClass& response,
                                 cef_urlrequest_status_t status,
                                 std::int64_t received_content_length) override;
  void on_protocol_execution(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                             CEF_RequestClass& request, int* allow_os_execution) override;

  void on_find_result(CEF_BrowserClass& browser, int identifier, int count,
                      const cef_rect_t* selectionRect, int activeMatchOrdinal,
                      int finalUpdate) override;

  void on_before_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                              cef_context_menu_params_t* params,
                              CEF_MenuModelClass& model) override;
  std::int32_t run_context_menu(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                cef_context_menu_params_t* params, CEF_MenuModelClass& model,
                                cef_run_context_menu_callback_t* callback) override;
  std::int32_t on_context_menu_command(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                       cef_context_menu_params_t* params, int command_id,
                                       cef_event_flags_t event_flags) override;
  void on_context_menu_dismissed(CEF_BrowserClass& browser, CEF_FrameClass& frame) override;

  std::int32_t on_pre_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                cef_event_handle_t os_event, int* is_keyboard_shortcut) override;
  std::int32_t on_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                            cef_event_handle_t os_event) override;

  // ---- Event methods and their defaults (event_methods.cc); window thread -------------------
  virtual void OnBrowserCreated();
  virtual void OnAddressChange(CEF_EA_AddressChangeEventArgsClass& args);
  virtual void OnLoadingStateChange(CEF_EA_LoadingStateChangeEventArgsClass& args);
  virtual void OnTitleChange(CEF_EA_TitleChangeEventArgsClass& args);
  virtual std::int32_t OnBeforeBrowse(CEF_EA_BeforeBrowseEventArgsClass& args);
  virtual void Done(CEF_EA_VisitEventArgsClass& args);
  virtual std::int32_t OnSetFocus(CEF_EA_SetFocusEventArgsClass& args);
  virtual std::int32_t OnConsoleMessage(CEF_EA_ConsoleMessageEventArgsClass& args);
  virtual std::int32_t OnBeforePopup(CEF_EA_BeforePopupEventArgsClass& args);
  virtual void OnBeforeDownload(CEF_EA_BeforeDownloadEventArgsClass& args);
  virtual void OnDownloadUpdated(CEF_EA_DownloadUpdatedEventArgsClass& args);
  virtual void OnBeforeResourceLoad(CEF_EA_BeforeResourceLoadEventArgsClass& args);
  virtual std::int32_t OnCertificateError(CEF_EA_CertificateErrorEventArgsClass& args);
  virtual std::int32_t OnProtocolExecution(CEF_EA_ProtocolExecutionEventArgsClass& args);
  virtual void OnFindResult(CEF_EA_FindResultEventArgsClass& args);
  virtual void OnBeforeContextMenu(CEF_EA_BeforeContextMenuEventArgsClass& args);
  virtual std::int32_t RunContextMenu(CEF_EA_RunContextMenuEventArgsClass& args);
  virtual std::int32_t OnGXQuery(CEF_EA_GXQueryEventArgsClass& args);
  virtual void OnPDFPrintFinished(CEF_EA_PDFPrintFinishedEventArgsClass& args);
  virtual void OnStatusMessage(CEF_EA_StatusMessageEventArgsClass& args);
  virtual std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args);
  virtual std::int32_t OnKeyEvent(CEF_EA_KeyEventArgsClass& args);
  virtual void OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass& args);
  virtual void OnGotFocus(CEF_EA_GotFocusEventArgsClass& args);
  virtual std::int32_t OnCanDownload(CEF_EA_CanDownloadEventArgsClass& args);
  virtual void OnLoadEnd(CEF_EA_LoadEndEventArgsClass& args);
  virtual void OnLoadError(CEF_EA_LoadErrorEventArgsClass& args);
  virtual void OnGetZoomLevel(CEF_EA_GetZoomLevelEventArgsClass& args);
  virtual std::int32_t OnResourceResponse(CEF_EA_ResourceResponseEventArgsClass& args);
  virtual void OnResourceRedirect(CEF_EA_ResourceRedirectEventArgsClass& args);
  virtual std::int32_t OnGetResourceResponseFilter(
      CEF_EA_GetResourceResponseFilterEventArgsClass& args);
  virtual void OnResourceLoadComplete(CEF_EA_ResourceLoadCompleteEventArgsClass& args);
  virtual void OnCanZoom(CEF_EA_CanZoomEventArgsClass& args);
  virtual void OnBeforePopupAborted(CEF_EA_BeforePopupAbortedEventArgsClass& args);
  // Hooks the defaults call.
  virtual void OnLoaded();
  virtual void OnDownloadComplete(CEF_EA_DownloadUpdatedEventArgsClass& args);
  virtual void OnDownloadCancelled(CEF_EA_DownloadUpdatedEventArgsClass& args);
  virtual void OnUpdatedSource();
  // Flags 1: Esc closes the window; 4: Tab and Shift+Tab move the selection; 2: scroll keys go
  // to the last accepted control. Always 0.
  virtual std::int32_t CommonKey(std::int32_t keyCode, std::int32_t flags);

  // ---- Window events, placement and the close handshake (window_events.cc, close.cc) --------
  // For every event of the window, before the window's own handling; 1: consumed.
  virtual std::int32_t TakeEvent();
  virtual std::int32_t IsParentVisible();
  virtual void _Show(std::uint8_t show);
  virtual void Display();
  virtual void Hide();
  virtual void Unhide();
  // 1 when the browser is not there yet and the resize waits for it.
  virtual std::int32_t Resize();
  // 1: the window may close now.
  virtual std::int32_t TryClose();
  // 1 when a forced close was started.
  virtual std::int32_t CloseBrowser();
  virtual std::int32_t DoClose();
  virtual void OnBeforeClose();
  virtual void OnCloseBrowser(CEF_EA_CloseBrowserEventArgsClass& args);
  // The page stayed when asked to close: the close asked for is over.
  virtual void OnCloseCancelled();

  // ---- Host commands and zoom (host_commands.cc, find.cc, pdf_print.cc, zoom.cc) ------------
  // Window thread. The commands on the browser answer 1 when they were sent; 0 without a
  // browser (−21), and Back and Forward 0 with nowhere to go (−30, −31).
  virtual std::int32_t Back();
  virtual std::int32_t Forward();
  virtual std::int32_t Reload(std::uint8_t ignoreCache);
  virtual std::int32_t Stop();
  // A new search for the text (the plain form without its trailing blanks), then FindNext.
  virtual std::int32_t Find(const Corvex& text, std::uint8_t forward, std::uint8_t matchCase);
  virtual std::int32_t Find(std::string_view text, std::uint8_t forward, std::uint8_t matchCase);
  // Goes on with the search: the find's identifier, 0 when nothing was sent. CEF's results come
  // through OnFindResult.
  virtual std::int32_t FindNext(std::uint8_t forward, std::uint8_t matchCase);
  virtual void StopFind(std::uint8_t clearSelection);
  // 1 when the print dialog was asked for.
  virtual std::int32_t PrintPage();
  // Prints the page to the PDF file, or to one chosen in the save dialog when the name is
  // blank: the print's callback id, answered again by OnPDFPrintFinished; 0 when nothing was
  // started (no browser, the dialog cancelled, a name over 255 bytes).
  virtual std::int32_t PrintPDF(std::string_view fileName, const CEF_PdfPrintSettings& settings);
  virtual void OpenDeveloperTools();
  virtual void CloseDeveloperTools();
  virtual void SetFocus();
  // 0 without a browser.
  virtual std::int32_t GetRuntimeStyle();
  // Zoom commands: 0 out, 1 reset, 2 in.
  virtual void Zoom(std::int32_t command);
  virtual void SetZoomLevel(double level);
  // Zoom queries, asked on CEF's UI thread and answered on the window thread with the callback
  // id they answer here: OnGetZoomLevel for the levels, OnCanZoom for a zoom command. 0 when
  // nothing was asked (no browser or host, a command outside 0–2, a post CEF refused).
  virtual std::int32_t GetZoomLevel();
  virtual std::int32_t GetDefaultZoomLevel();
  virtual std::int32_t CanZoom(std::int32_t command);
  // Gives up the control's reference to every PDF print in flight.
  virtual void FreePDFPrintCallbacks();
  // What the control's tasks, visitors and callback objects hold in its place: they may outlive
  // it. The destructor cuts it.
  const std::shared_ptr<ControlLink> _Link = std::make_shared<ControlLink>(*this);
  // The code of an argument the control refuses.
  static constexpr std::int32_t kRefusedArgument = -120;

  // ---- Content and navigation (content.cc, disk_name.cc, bound_source.cc, page_source.cc) ---
  // Window thread. Creates the browser with the address (read in the encoding and code page),
  // or navigates to it (as ANSI); while the browser is being created the latest address waits
  // for it. A blank address shows an empty page. The next focus request is refused once.
  virtual std::int32_t Load(std::string_view url, int encoding, int codePage);
  // Shows the HTML text as the page, by its data address (UTF-8, Base64). The plain form drops
  // the trailing blanks and reads the text in the encoding and code page; a Corvex keeps its own.
  virtual std::int32_t LoadFromString(const Corvex& html);
  virtual std::int32_t LoadFromString(std::string_view html, int encoding, int codePage);
  virtual std::int32_t LoadFromBlob(const runtime::Blob* blob, int encoding, int codePage);
  // Loads the file's address (GetDiskName).
  virtual std::int32_t LoadFromDisk(std::string_view fileName, std::int32_t options);
  // "file://" and the file's absolute path, percent-encoded. A relative name (one starting with
  // a single "\" too) lies in the program's folder with options bit 1, else in the current
  // folder. An address that starts with "file://" is answered as it is.
  virtual std::string GetDiskName(std::string_view fileName, std::int32_t options);
  // The page source the control shows and takes edits back into: a text variable, a BLOB, or a
  // Corvex (which keeps its own encoding and code page); the last bound wins. Options bit 1: it
  // holds an address to load rather than the page.
  virtual void BindSource(const runtime::Variable& source, std::int32_t options, int encoding,
                          int codePage);
  virtual void BindSource(runtime::Blob* source, std::int32_t options, int encoding,
                          int codePage);
  virtual void BindSource(Corvex& source, std::int32_t options);
  virtual void BindSource(Corvex& source, std::int32_t options, int encoding, int codePage);
  // Shows the bound source: 0 when nothing suitable is bound; 1 before Init.
  virtual std::int32_t UpdateHtml();
  // Writes the text into the bound source (a text variable takes what fits, cut on a character
  // boundary), then calls OnUpdatedSource, bound or not.
  virtual void UpdateSource(const Corvex& text);
  virtual void UpdateSource(std::string_view text);
  // The variables that receive the current address and title.
  virtual void BindUrl(const runtime::Variable& variable);
  virtual void BindTitle(const runtime::Variable& variable);
  virtual void SetAllowPopups(std::uint8_t allow);
  // Enter in the entry control posts its accepted event.
  virtual void AcceptEnter(std::int32_t control);
  // A frame's address; "" without the frame. A blank name means the main frame.
  virtual std::string GetUrl(INT64 frameIdentifier);
  virtual std::string GetUrl(std::string_view frameName = {});
  // A frame's text or HTML source in the encoding and code page, answered by Done with the
  // callback id answered here; −1 when nothing was asked. A blank name means the main frame.
  virtual std::int32_t GetTextSource(INT64 frameIdentifier, int encoding, int codePage);
  virtual std::int32_t GetTextSource(std::string_view frameName, int encoding, int codePage);
  virtual std::int32_t GetHtmlSource(INT64 frameIdentifier, int encoding, int codePage);
  virtual std::int32_t GetHtmlSource(std::string_view frameName, int encoding, int codePage);
  // Navigates to the address a Load left while the browser was being created (the browser's
  // creation event runs it).
  void LoadPendingUrl();

  runtime::Blob* _SourceBlob = nullptr;
  std::uint8_t _SourceIsBlob = 0;
  runtime::Variable _SourceText;  // a fixed or a zero-terminated text
  Corvex* _SourceCorvex = nullptr;
  std::int32_t _SourceOptions = 0;
  std::int32_t _SourceEncoding = 0;
  std::int32_t _SourceCodePage = -1;
  std::string _PendingUrl;

  // ---- Frames and edits (frames.cc, edit_commands.cc) ---------------------------------------
  // Window thread. A lookup answers a new frame object for the caller, or none (the failure is
  // reported). A name is ANSI without its trailing blanks; a blank name finds the main frame.
  virtual std::unique_ptr<CEF_FrameClass> GetFrame(INT64 identifier);
  virtual std::unique_ptr<CEF_FrameClass> GetFrame(std::string_view name);
  virtual std::unique_ptr<CEF_FrameClass> GetFocusedFrame();
  virtual std::unique_ptr<CEF_FrameClass> GetMainFrame();
  // Appends one record per frame: 1, or 0 without a browser.
  virtual std::int32_t GetFrameIdentifiers(runtime::Queue<CefFrameIdentifierQType>& identifiers);
  // Adds the frame names as lines of `names`, then joins all its lines with ",": 1, or 0
  // without a browser.
  virtual std::int32_t GetFrameNames(Corvex& names);
  // −1 without a browser.
  virtual std::int32_t GetFrameCount();
  // The browser's editing commands in a frame, by identifier or by name (blank: the focused
  // frame): 1 when the command went to a frame.
  virtual std::int32_t Cut(INT64 frame);
  virtual std::int32_t Cut(std::string_view frameName = {});
  virtual std::int32_t Copy(INT64 frame);
  virtual std::int32_t Copy(std::string_view frameName = {});
  virtual std::int32_t Paste(INT64 frame);
  virtual std::int32_t Paste(std::string_view frameName = {});
  virtual std::int32_t PasteAndMatchStyle(INT64 frame);
  virtual std::int32_t PasteAndMatchStyle(std::string_view frameName = {});
  virtual std::int32_t Undo(INT64 frame);
  virtual std::int32_t Undo(std::string_view frameName = {});
  virtual std::int32_t Redo(INT64 frame);
  virtual std::int32_t Redo(std::string_view frameName = {});
  virtual std::int32_t SelectAll(INT64 frame);
  virtual std::int32_t SelectAll(std::string_view frameName = {});
  virtual std::int32_t Del(INT64 frame);
  virtual std::int32_t Del(std::string_view frameName = {});

  // ---- Scripts and DOM (page_scripts.cc, page_automation.cc, dom_queries.cc,
  //      page_replies.cc) ----------------------------------------------------------------------
  // Window thread. A blank frame name means the main frame.
  // Runs the script in the frame without a result: 0 when the frame got it, 1 otherwise. The
  // text forms drop the trailing blanks and read the text in the encoding and code page; a
  // Corvex keeps its own. The identifier forms wait for the page's script engine.
  virtual std::int32_t Script(std::string_view script, std::string_view frameName = {},
                              int encoding = 0, int codePage = -1);
  virtual std::int32_t Script(const Corvex& script, std::string_view frameName = {});
  virtual std::int32_t Script(std::string_view script, INT64 frameIdentifier, int encoding,
                              int codePage);
  virtual std::int32_t Script(const Corvex& script, INT64 frameIdentifier);
  // The page's script engine is ready: CallScript may go from now on.
  virtual void OnScriptReady();
  // Runs the script in the frame and answers the id its result comes back with (OnScriptResponse
  // or OnScriptFailure); 0 when nothing went, also before the page's script engine is ready.
  virtual std::int32_t CallScript(std::string_view script, std::string_view frameName = {},
                                  int encoding = 0, int codePage = -1);
  virtual std::int32_t CallScript(const Corvex& script, std::string_view frameName = {});
  // Default: the ready notice makes the control ready for CallScript.
  virtual void OnScriptResponse(std::int32_t id, CEF_ScriptResponseClass& reply);
  // Default: a trace line, whatever the debug switch.
  virtual void OnScriptFailure(std::int32_t id, std::int32_t error, std::string_view message,
                               CEF_ScriptResponseClass& reply);

  // The page's elements chosen by a CSS selector, driven by one generated statement in the
  // frame: the selector, value and event name go into it as string literals, unchanged. 1 for a
  // blank selector, else Script's answer. The index forms choose the match at the index (from 0)
  // of all matches: SetValue takes the first for a negative index, Event takes the index as
  // given. The selector and the value are read in the encoding and code page; Click's and
  // Event's texts are ANSI, and the Corvex form of Click keeps its trailing blanks.
  virtual std::int32_t SetValue(std::string_view selector, std::string_view value,
                                int encoding = 0, int codePage = -1);
  virtual std::int32_t SetValue(std::string_view selector, std::int32_t index,
                                std::string_view value, std::string_view frameName, int encoding,
                                int codePage);
  virtual std::int32_t Click(std::string_view selector, std::string_view frameName = {});
  virtual std::int32_t Click(const Corvex& selector, std::string_view frameName = {});
  // Dispatches a new Event of the name.
  virtual std::int32_t Event(std::string_view selector, std::string_view eventName);
  virtual std::int32_t Event(std::string_view selector, std::string_view eventName,
                             std::int32_t index, std::string_view frameName);
  // The same as Event.
  virtual std::int32_t PostEvent(std::string_view selector, std::string_view eventName);
  virtual std::int32_t PostEvent(std::string_view selector, std::string_view eventName,
                                 std::int32_t index, std::string_view frameName);
  // The browser downloads the address (the download events follow).
  virtual void StartDownload(std::string_view url);

  // DOM requests: each answers the id its reply comes back with (OnDomResponse or OnDomFailure),
  // or 0 when nothing went. Elements are named by id. GetElementValue's reply carries its texts
  // in the encoding and code page asked for; the others' in ANSI.
  virtual std::int32_t GetDocumentHtml(std::string_view frameName = {});
  virtual std::int32_t GetHeadHtml(std::string_view frameName = {});
  virtual std::int32_t GetBodyHtml(std::string_view frameName = {});
  virtual std::int32_t GetTitle(std::string_view frameName = {});
  virtual std::int32_t GetBaseUrl(std::string_view frameName = {});
  virtual std::int32_t GetElementHtml(std::string_view elementId, std::string_view frameName = {});
  virtual std::int32_t GetElementInnerText(std::string_view elementId,
                                           std::string_view frameName = {});
  virtual std::int32_t GetElementValue(std::string_view elementId, std::string_view frameName = {},
                                       int encoding = 0, int codePage = -1);
  virtual std::int32_t SetElementValue(std::string_view elementId, std::string_view value,
                                       std::string_view frameName = {});
  virtual std::int32_t GetElementAttributeValue(std::string_view elementId,
                                                std::string_view attributeName,
                                                std::string_view frameName = {});
  // Defaults: nothing.
  virtual void OnDomResponse(std::int32_t id, CEF_DomResponseClass& reply);
  virtual void OnDomFailure(std::int32_t id, std::int32_t error, std::string_view message,
                            CEF_DomResponseClass& reply);

  // ---- HTTP requests ------------------------------------------------------------------------
  virtual void FreeHeaders();
  virtual void FreeFieldsQueue();
  virtual void FreeCookies();
  // The control's own scripted request is leaving with this address and method: the queued
  // headers and cookies apply to it alone.
  virtual void MarkOwnPost(std::string_view url, std::string_view method);
  // Whether the request is the control's own scripted one.
  virtual bool IsOwnPost(CEF_RequestClass& request);
  // Puts the queued headers and cookies on the request.
  virtual void UpdateHeaders(CEF_EA_BeforeResourceLoadEventArgsClass& args);

  // ---- Custom schemes -----------------------------------------------------------------------
  void UnregisterCustomScheme(std::string_view scheme);
  // The handler that answers the request (one reference for CEF), or none.
  virtual CefRef<cef_resource_handler_t> OnGetResourceHandler(
      CEF_EA_GetResourceHandlerEventArgsClass& args);

  // ---- Page queries (page_queries.cc) --------------------------------------------------------
  // Window thread, around OnGXQuery: the query's arguments are unpacked into Parameters, the
  // application adds its results with AddReturn, and SendReturns answers the page when it added
  // any, or when it refuses the query (answers non-zero) and the page can hear a refusal.
  virtual void FreeParameters();
  // One record per argument, in order; a dictionary argument gives one record per entry instead
  // (none when it is empty), nested values unread.
  virtual void ParseParameters(CEF_EA_GXQueryEventArgsClass& args);
  // A value of type 2 (bool, "1" or "0"), 3 (integer), 4 (double) or 5 (string), trailing blanks
  // dropped.
  virtual void AddReturn(std::string_view value, std::int32_t type);
  // An array of objects, one per record of the queue, each from the record's fields; the
  // queue's buffer and position stay as they were.
  virtual void AddReturn(runtime::QueueBase& records);
  // An object from the record's fields: texts as strings, numbers as doubles.
  virtual void AddReturn(const runtime::Group& record);
  virtual void FreeReturns();
  // Answers success (result 0) or failure with the values added, when the page gave a function
  // for that outcome; the page hears nothing otherwise.
  virtual void SendReturns(std::int32_t result, CEF_EA_GXQueryEventArgsClass& args);
  // Writes the answer's value count and sends it to the frame (−34 without one).
  virtual void ReturnGXQueryResponse(CEF_FrameClass* frame,
                                     CEF_GXQueryMessageResponseClass& response);

  // ---- Credentials --------------------------------------------------------------------------
  // Non-zero: the challenge was answered through the argument's Cont.
  virtual std::int32_t GetAuthCredentials(CEF_EA_GetAuthCredentialsEventArgsClass& args);

  // ---- Fields -------------------------------------------------------------------------------
  std::int32_t Control = 0;
  std::int32_t UrlControl = 0;
  std::string CurrentUrl;    // 2048 bytes at most
  std::string CurrentTitle;  // 2048 bytes at most
  std::int32_t State = 0;
  std::int32_t ProgressControl = 0;
  std::string AuthUser;
  std::string AuthPassword;
  std::int32_t LastAccepted = 0;
  std::int32_t LastSelected = 0;
  std::unique_ptr<runtime::Queue<CEF_HeaderQType>> _Headers;
  std::unique_ptr<runtime::Queue<CEF_FormFieldQType>> _FormFields;
  std::unique_ptr<runtime::Queue<CEF_CookieQType>> _CookieQueue;
  std::unique_ptr<Corvex> _SearchTerm;
  std::int32_t _LastSearchIdentifier = 0;
  std::uint8_t _OldSearch = 0;
  std::uint8_t AllowPopups = 0;
  std::uint8_t CloseWindowOnPageClose = 0;
  std::unique_ptr<CEF_StringClass> _Url;
  CEF_WindowClass* CefWindow = nullptr;
  CEF_BrowserSettingsClass* BrowserSettings = nullptr;
  CEF_ClientClass* CefClient = nullptr;
  CEF_LifeSpanHandlerClass* CefLifeSpanHandler = nullptr;
  CEF_LoadHandlerClass* CefLoadHandler = nullptr;
  CEF_DisplayHandlerClass* CefDisplayHandler = nullptr;
  CEF_RequestHandlerClass* CefRequestHandler = nullptr;
  CEF_FocusHandlerClass* CefFocusHandler = nullptr;
  CEF_DownloadHandlerClass* CefDownloadHandler = nullptr;
  CEF_ResourceRequestHandlerClass* CefResourceRequestHandler = nullptr;
  CEF_FindHandlerClass* CefFindHandler = nullptr;
  CEF_ContextMenuHandlerClass* CefContextMenuHandler = nullptr;
  CEF_KeyboardHandlerClass* CefKeyboardHandler = nullptr;
  CEF_WindowClass* CefWindowDevTools = nullptr;
  CEF_BrowserSettingsClass* BrowserSettingsDevTools = nullptr;
  CEF_ClientClass* CefClientDevTools = nullptr;
  std::unique_ptr<CEF_IPCMessageEngineBrowserClass> IPCMessageEngine;
  std::unique_ptr<CEF_DomMessageFactoryClass> DomMessageFactory;
  std::unique_ptr<CEF_ScriptMessageFactoryClass> ScriptMessageFactory;
  std::unique_ptr<CEF_GXQueryMessageFactoryClass> GXQueryMessageFactory;
  std::unique_ptr<runtime::Queue<CEF_PrintPDFCallbackQType>> PrintPDFCallbacks;
  std::unique_ptr<runtime::Queue<CEF_GXParameterQType>> Parameters;
  std::unique_ptr<runtime::Queue<CEF_GXReturnQType>> Returns;
  // Written on CEF's UI thread, read on the window thread.
  std::atomic<std::uint8_t> CreatedBrowser{0};
  std::atomic<CEF_BrowserClass*> Browser{nullptr};
  std::int32_t UIThread = 0;
  std::unique_ptr<CEF_RequestContextClass> RequestContext;
  std::unique_ptr<CEF_RequestContextSettingsClass> RequestContextSettings;
  std::uint8_t RequestContextUsed = 0;
  WNDPROC lOldWndProc = nullptr;
  HWND lHwnd = nullptr;
  std::uint8_t IsClosing = 0;
  std::uint8_t Initialized = 0;
  std::uint8_t Displayed = 0;
  std::uint8_t Hidden = 0;
  std::uint8_t DragDropEnabled = 0;
  std::uint8_t ScriptReady = 0;
  std::int32_t LastCallbackId = 0;
  runtime::Variable _UrlAddress;
  runtime::Variable _Title;
  std::int32_t _WaitingForResize = 0;
  std::uint8_t _JustReloaded = 0;
  std::uint8_t _OwnPost = 0;
  std::string _OwnPostUrl;
  std::string _OwnPostMethod;
  // A close came while the browser was still being created: it is closed when it arrives.
  std::atomic<std::uint8_t> _CloseWhenCreated{0};

 private:
  // The counted helpers give up the control's reference (each once).
  void DropHelpers();
  // Kill: no callback reaches the control from now on, and none is still on its way.
  void StopCallbacks();
  // Raises `code` with a new argument object filled by Init(values...); answers the event's answer
  // (0 when it did not run).
  template <typename Args, typename... Values>
  LRESULT Raise(int code, Values&&... values);

  runtime::Window* window_ = nullptr;
  std::atomic<std::uint8_t> accepting_{1};
  std::mutex sendsLock_;
  int sendsInFlight_ = 0;
  SentMessageWait* sendsWait_ = nullptr;  // a Kill waiting for the sends to end
};
