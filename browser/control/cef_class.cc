// The control's construction, its attachment to a window, Kill and destruction.
#include "browser/control/cef_class.h"

#include "platform/runtime/window.h"

namespace {

// Gives up the holder's reference to a counted helper once, and forgets it.
template <typename Counted>
void Drop(Counted*& helper) {
  if (helper == nullptr) return;
  // The pointer is cleared before the release, so a later Drop of the same helper finds null and
  // cannot release twice.
  std::exchange(helper, nullptr)->ReleaseAndDisposeWhenNoLongerReferenced();
}

}  // namespace

// Builds the helpers and then wires them in two layers: the control registers itself with each
// adapter, and the adapters are set on CefClient, the one object that browser creation hands to
// CEF. A callback thus goes from the client through an adapter to the control's handler methods.
CEF_Class::CEF_Class()
    : CefWindow(new CEF_WindowClass()),
      BrowserSettings(new CEF_BrowserSettingsClass()),
      CefClient(new CEF_ClientClass()),
      CefLifeSpanHandler(new CEF_LifeSpanHandlerClass()),
      CefLoadHandler(new CEF_LoadHandlerClass()),
      CefDisplayHandler(new CEF_DisplayHandlerClass()),
      CefRequestHandler(new CEF_RequestHandlerClass()),
      CefFocusHandler(new CEF_FocusHandlerClass()),
      CefDownloadHandler(new CEF_DownloadHandlerClass()),
      CefResourceRequestHandler(new CEF_ResourceRequestHandlerClass()),
      CefFindHandler(new CEF_FindHandlerClass()),
      CefContextMenuHandler(new CEF_ContextMenuHandlerClass()),
      CefKeyboardHandler(new CEF_KeyboardHandlerClass()) {
  DomMessageFactory = std::make_unique<CEF_DomMessageFactoryClass>();
  ScriptMessageFactory = std::make_unique<CEF_ScriptMessageFactoryClass>();
  GXQueryMessageFactory = std::make_unique<CEF_GXQueryMessageFactoryClass>();
  IPCMessageEngine = std::make_unique<CEF_IPCMessageEngineBrowserClass>();
  IPCMessageEngine->AddDomCallbackHandler(this);
  IPCMessageEngine->AddScriptCallbackHandler(this);
  IPCMessageEngine->AddGXQueryHandler(this);
  _Url = std::make_unique<CEF_StringClass>();
  _Headers = std::make_unique<runtime::Queue<CEF_HeaderQType>>();
  _FormFields = std::make_unique<runtime::Queue<CEF_FormFieldQType>>();
  _CookieQueue = std::make_unique<runtime::Queue<CEF_CookieQType>>();
  _SearchTerm = std::make_unique<Corvex>();
  CefWindowDevTools = new CEF_WindowClass();
  BrowserSettingsDevTools = new CEF_BrowserSettingsClass();
  CefClientDevTools = new CEF_ClientClass();
  CefClientDevTools->Init("CEFClientDevTools");
  Parameters = std::make_unique<runtime::Queue<CEF_GXParameterQType>>();
  Returns = std::make_unique<runtime::Queue<CEF_GXReturnQType>>();
  RequestContext = std::make_unique<CEF_RequestContextClass>();
  RequestContextSettings = std::make_unique<CEF_RequestContextSettingsClass>();

  // The control has many base interfaces; the cast names the one meant here, and Kill removes it
  // with the same cast.
  CefClient->AddHandler(static_cast<IClientProcessMessageReceived*>(this));
  CefLifeSpanHandler->AddHandler(this);
  CefLoadHandler->AddHandler(this);
  CefDisplayHandler->AddHandler(this);
  CefRequestHandler->AddHandler(this);
  CefFocusHandler->AddHandler(this);
  CefDownloadHandler->AddHandler(this);
  CefResourceRequestHandler->AddHandler(this);
  CefFindHandler->AddHandler(this);
  CefContextMenuHandler->AddHandler(this);
  CefKeyboardHandler->AddHandler(this);

  CefClient->Set(*CefLoadHandler);
  CefClient->Set(*CefDisplayHandler);
  CefClient->Set(*CefLifeSpanHandler);
  CefClient->Set(*CefRequestHandler);
  CefClient->Set(*CefFocusHandler);
  CefClient->Set(*CefDownloadHandler);
  CefClient->Set(*CefFindHandler);
  CefClient->Set(*CefContextMenuHandler);
  CefClient->Set(*CefKeyboardHandler);
  // This adapter hangs on the request handler, not on the client, which is why Kill clears it
  // there.
  CefRequestHandler->SetResourceRequestHandler(*CefResourceRequestHandler);

  PrintPDFCallbacks = std::make_unique<runtime::Queue<CEF_PrintPDFCallbackQType>>();
  if (Logging()) Log("Plexa CEF_Class. Version: " + GetVersion());
  // Runs last, when _Url and _SearchTerm exist and can be emptied.
  Start();
}

CEF_Class::~CEF_Class() {
  if (Logging()) {
    Log(std::string("destructing CEF_Class. Has browser: ") + (Browser.load() ? "Yes" : "No"));
  }
  // A virtual call in a destructor stays in this class: an override of Kill in a derived window
  // does not run from here. After an earlier Kill, or without Init, it returns at once.
  Kill();
  // Nothing that CEF still holds reaches the control from here on.
  _Link->Cut();
  // Has to come before the reset below, while the queue of prints in flight still exists.
  FreePDFPrintCallbacks();
  PrintPDFCallbacks.reset();
  if (IPCMessageEngine) {
    // A control never initialised is still on the engine.
    IPCMessageEngine->RemoveDomCallbackHandler(this);
    IPCMessageEngine->RemoveScriptCallbackHandler(this);
    IPCMessageEngine->RemoveGXQueryHandler(this);
  }
  IPCMessageEngine.reset();
  DomMessageFactory.reset();
  ScriptMessageFactory.reset();
  GXQueryMessageFactory.reset();
  _SearchTerm.reset();
  RequestContext.reset();
  RequestContextSettings.reset();
  _Url.reset();
  // Only a control that Kill never took apart still holds its helpers.
  DropHelpers();
  FreeHeaders();
  FreeFieldsQueue();
  FreeCookies();
  FreeParameters();
  FreeReturns();
  Log("end of dispose of cef_class");
}

std::int32_t CEF_Class::Init(std::int32_t control) {
  window_ = runtime::CurrentWindow();
  Control = control;
  if (window_ != nullptr) window_->Hide(Control);
  // Opens the way for Kill and UpdateHtml, which both test this flag; no browser is made yet.
  Initialized = 1;
  return 0;
}

void CEF_Class::Kill() {
  // Start sets the flag back to 0 at the end, so a second Kill stops here and does not reach the
  // helper pointers that the first one left null.
  if (Initialized != 1) return;
  // Cleared first: from now on CefBaseWndProc runs no event, so no event method is started that
  // way while the helpers are being taken apart.
  accepting_ = 0;
  UnregisterCustomScheme("mem");
  UnregisterCustomScheme("disk");
  UnregisterCustomScheme(CustomProtocol);
  // Each adapter forgets the control before its reference is dropped, because CEF may keep the
  // adapter alive afterwards and would otherwise still call the control through it.
  CefClient->RemoveHandler(static_cast<IClientProcessMessageReceived*>(this));
  Log("after removing cefclient handler");
  Drop(CefClient);
  Log("before removing lifespanhandler");
  CefLifeSpanHandler->RemoveHandler(this);
  Drop(CefLifeSpanHandler);
  Log("before clear resource request handler");
  // The request handler lets go of the resource adapter before the control gives up its own
  // reference to it.
  CefRequestHandler->ClearResourceRequestHandler();
  Log("before removing resource requesthandler");
  CefResourceRequestHandler->RemoveHandler(this);
  Drop(CefResourceRequestHandler);
  Log("before remove loadhandler");
  CefLoadHandler->RemoveHandler(this);
  Drop(CefLoadHandler);
  CefDisplayHandler->RemoveHandler(this);
  Drop(CefDisplayHandler);
  CefRequestHandler->RemoveHandler(this);
  Drop(CefRequestHandler);
  CefFocusHandler->RemoveHandler(this);
  Drop(CefFocusHandler);
  CefDownloadHandler->RemoveHandler(this);
  Drop(CefDownloadHandler);
  CefFindHandler->RemoveHandler(this);
  Drop(CefFindHandler);
  CefContextMenuHandler->RemoveHandler(this);
  Drop(CefContextMenuHandler);
  CefKeyboardHandler->RemoveHandler(this);
  Drop(CefKeyboardHandler);
  IPCMessageEngine->RemoveDomCallbackHandler(this);
  IPCMessageEngine->RemoveScriptCallbackHandler(this);
  IPCMessageEngine->RemoveGXQueryHandler(this);
  // The client and the ten adapters are null by now, so this releases just the five others: window
  // info, settings and the three developer-tools objects.
  DropHelpers();
  // Must come before the unsubclassing: sends still in flight are recognised only by
  // CefBaseWndProc, and the old procedure would not know the message.
  StopCallbacks();
  UnSubclassWindow();
  // Start does not set accepting_ back to 1 or rebuild the helpers.
  Start();
}

// Serves both ends: after Kill's own drops and in the destructor. Drop skips null, so helpers
// already given up do no harm.
void CEF_Class::DropHelpers() {
  Drop(CefWindow);
  Drop(BrowserSettings);
  Drop(CefClientDevTools);
  Drop(CefWindowDevTools);
  Drop(BrowserSettingsDevTools);
  Drop(CefClient);
  Drop(CefLifeSpanHandler);
  Drop(CefLoadHandler);
  Drop(CefDisplayHandler);
  Drop(CefRequestHandler);
  Drop(CefFocusHandler);
  Drop(CefDownloadHandler);
  Drop(CefResourceRequestHandler);
  Drop(CefFindHandler);
  Drop(CefContextMenuHandler);
  Drop(CefKeyboardHandler);
}

// Returns the control to its state before Init, for the constructor and for Kill. AllowPopups,
// UrlControl and the source binding are not touched and keep their values.
void CEF_Class::Start() {
  Control = 0;
  if (_Url) _Url->Free();
  IsClosing = 0;
  Initialized = 0;
  DragDropEnabled = 0;
  AuthUser.clear();
  AuthPassword.clear();
  if (_SearchTerm) _SearchTerm->Free();
  _LastSearchIdentifier = 0;
  CEF_ProcessClass::Start();
}

void CEF_Class::Log(std::string_view text, int force) {
  // Tested before the line is built, so a disabled log costs no string work here; callers with
  // longer texts test Logging themselves for the same reason.
  if (!Logging(force)) return;
  std::string line = "[CEF_CLASS] ";
  line += text;
  CEF_ProcessClass::Log(line, force);
}
