// The page source bound to the control (a text variable, a BLOB or a Corvex): shown as the page
// or loaded as an address, and written back after an edit; the variables of the address and
// title; the Enter key of an address field; popups. Window thread.
#include "browser/control/cef_class.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_properties.h"

// Keeps one binding to the page source and moves text both ways across it. The other BindSource
// forms end in this one, which clears the BLOB and Corvex first, so a later bind replaces the
// earlier. UpdateHtml passes the bound source to Load or to a LoadFrom method; UpdateSource writes
// an edited text back and then calls OnUpdatedSource. The BLOB and the Corvex are held by pointer,
// so they must live as long as the binding.
void CEF_Class::BindSource(const runtime::Variable& source, std::int32_t options, int encoding,
                           int codePage) {
  _SourceBlob = nullptr;
  _SourceIsBlob = 0;
  _SourceCorvex = nullptr;
  _SourceText = source;
  _SourceOptions = options;
  _SourceEncoding = encoding;
  _SourceCodePage = codePage;
}

void CEF_Class::BindSource(runtime::Blob* source, std::int32_t options, int encoding,
                           int codePage) {
  BindSource(runtime::Variable(), options, encoding, codePage);
  _SourceBlob = source;
  // The flag, not the pointer, marks a BLOB binding: UpdateHtml and UpdateSource test it before
  // the other two kinds.
  _SourceIsBlob = 1;
}

void CEF_Class::BindSource(Corvex& source, std::int32_t options) {
  BindSource(runtime::Variable(), options, source.Encoding, source.CodePage);
  _SourceCorvex = &source;
}

void CEF_Class::BindSource(Corvex& source, std::int32_t options, int encoding, int codePage) {
  // Changes the caller's own Corvex, narrowing the encoding to 8 bits, and the change outlasts the
  // binding.
  source.Encoding = static_cast<std::uint8_t>(encoding);
  source.CodePage = codePage;
  BindSource(source, options);
}

std::int32_t CEF_Class::UpdateHtml() {
  if (Initialized == 0) return 1;
  // Only the lowest bit counts: options 3 gives an address, options 2 gives the page itself.
  const bool address = (_SourceOptions & 1) != 0;
  if (_SourceIsBlob != 0) {
    // A BLOB is shown only as the page; bound as an address it loads nothing and answers 0.
    return address ? 0 : LoadFromBlob(_SourceBlob, _SourceEncoding, _SourceCodePage);
  }
  if (_SourceText.Bound()) {
    const std::string text = _SourceText.Value().AsText();
    return address ? Load(text, _SourceEncoding, _SourceCodePage)
                   : LoadFromString(text, _SourceEncoding, _SourceCodePage);
  }
  if (_SourceCorvex != nullptr) {
    return address ? Load(_SourceCorvex->GetValue(), 0, -1) : LoadFromString(*_SourceCorvex);
  }
  return 0;
}

void CEF_Class::UpdateSource(const Corvex& text) {
  if (_SourceIsBlob != 0) {
    Corvex copy;
    copy.SetValue(text);
    copy.ToBlob(_SourceBlob);
  } else if (_SourceText.Bound()) {
    _SourceText.Assign(runtime::AnyValue(text.UsedBytes()));
  } else if (_SourceCorvex != nullptr) {
    _SourceCorvex->SetValue(text);
  }
  OnUpdatedSource();
}

void CEF_Class::UpdateSource(std::string_view text) {
  Corvex copy;
  copy.SetValue(text);
  UpdateSource(copy);
}

void CEF_Class::BindUrl(const runtime::Variable& variable) { _UrlAddress = variable; }

void CEF_Class::BindTitle(const runtime::Variable& variable) { _Title = variable; }

void CEF_Class::SetAllowPopups(std::uint8_t allow) { AllowPopups = allow; }

void CEF_Class::AcceptEnter(std::int32_t control) {
  if (control == 0) return;
  UrlControl = control;
  // Before Init there is no window, so only the control's number is kept.
  if (window_ != nullptr) {
    window_->SetProperty(control, runtime::kPropAlert, runtime::kKeyEnter, runtime::kAlertSlots);
  }
}
