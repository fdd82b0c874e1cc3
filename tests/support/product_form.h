// The product form as the program builds it, without its editors: the name and the web page in
// entries and the description in a text box. Runs on the thread whose files it is given, for the
// thread's GlobalRequest, and leaves its answer in the thread's GlobalResponse.
#pragma once

#include "platform/appkit/thread_globals.h"
#include "platform/appkit/toolbar_class.h"
#include "platform/appkit/window_manager.h"
#include "platform/appkit/window_resize.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/product_fixture.h"

namespace appkit_testing {

// Controls of the form.
inline constexpr int kFormName = 2;
// These numbers follow the order of the controls in ProductForm::Definition, with the prompt as 1,
// the name entry as 2 and the web page as 6. A control put in between shifts the ones after it.
inline constexpr int kFormOk = 3;
inline constexpr int kFormCancel = 4;
inline constexpr int kFormDescription = 5;
inline constexpr int kFormWebPage = 6;

// The thread's history record.
inline appkit::ProductRecord& HistoryRecord() {
  // Lives as long as its thread, so a later form on the same thread finds the values an earlier
  // one left.
  thread_local appkit::ProductRecord history;
  return history;
}

// The steps every window of the program starts and ends with, over the thread's product file.
class ProductWindow : public appkit::WindowManager {
 public:
  explicit ProductWindow(ProductThread& files) : files_(files) {}

  // Takes the request over from the thread's global. It must be copied before the global is
  // cleared below; derived windows then decide by Request.
  int Init() override {
    Request = appkit::GlobalRequest();
    if (int answer = WindowManager::Init(); answer != appkit::kLevelBenign) return answer;
    VCRRequest = &appkit::VCRRequest();
    Errors = &GlobalErrors();
    AddItem(toolbar_);
    // Cleared so that a window opened later on this thread does not inherit this window's request;
    // whoever starts one sets it anew, as ProductList::Run does.
    appkit::GlobalRequest() = 0;
    appkit::GlobalResponse() = 0;
    return appkit::kLevelBenign;
  }
  // The files are closed after the base has ended the window, and not at all when the base answers
  // something other than kLevelBenign.
  int Kill() override {
    if (int answer = WindowManager::Kill(); answer != appkit::kLevelBenign) return answer;
    if (FilesOpened) files_.relate.Close();
    return appkit::kLevelBenign;
  }

 protected:
  int OpenFiles() {
    int answer = files_.relate.Open();
    // Kill goes by this flag, so a window whose files failed to open, or that stopped before
    // opening them, does not close them.
    FilesOpened = answer == appkit::kLevelBenign;
    return answer;
  }

  ProductThread& files_;

 private:
  appkit::ToolbarClass toolbar_;
};

class ProductForm : public ProductWindow {
 public:
  // The window's controls are tied to the record of the given files, so those files must outlive
  // the form.
  explicit ProductForm(ProductThread& files, bool batch = false)
      : ProductWindow(files), batch_(batch), window_(Definition(files.product.Record)) {}

  int Init() override {
    if (int answer = ProductWindow::Init(); answer != appkit::kLevelBenign) return answer;
    FirstField = kFormName;
    HistoryKey = runtime::kKeyCtrlH;
    AddHistoryFile(appkit::ProductLayout(), &files_.product.Record, &HistoryRecord());
    AddHistoryField(kFormName, appkit::kProductName);
    AddHistoryField(kFormWebPage, appkit::kProductWebPage);
    AddUpdateFile(files_.access);
    AddItem(kFormCancel, appkit::kRequestCancelled);
    // The files must be open before PrimeUpdate prepares the record; a failure ends the start
    // here, before the window is opened.
    if (OpenFiles() != appkit::kLevelBenign) return appkit::kLevelNotify;
    Primary = &files_.relate;
    Batch = batch_;
    // Viewing without batch turns the three actions off and skips PrimeUpdate and the OK control.
    // A view request with batch takes the other branch, like an insert or a change.
    if (Request == appkit::kViewRecord && !Batch) {
      InsertAction = ChangeAction = DeleteAction = appkit::FormAction::None;
    } else {
      ChangeAction = appkit::FormAction::Caller;
      CancelAction = appkit::FormAction::Confirm;
      OkControl = kFormOk;
      // Comes before the window opens, so that the controls start out over the prepared record.
      if (PrimeUpdate() != appkit::kLevelBenign) return appkit::kLevelNotify;
    }
    Open(window_);
    if (Request == appkit::kViewRecord) {
      window_.SetProperty(kFormName, runtime::kPropReadOnly, 1);
      window_.SetProperty(kFormWebPage, runtime::kPropReadOnly, 1);
    }
    resizer_.Init(appkit::kResizeScale, true, false);
    // The description keeps its top left corner and takes up the growth of the window.
    resizer_.SetStrategy(kFormDescription, appkit::kFixTopLeft, appkit::kGrowSize);
    AddItem(resizer_);
    resizer_.Resize();
    SetAlerts();
    return appkit::kLevelBenign;
  }

  // Static because the constructor calls it while the form is still being built. The record is
  // passed by reference, since the entries and the text box work on its fields themselves.
  static runtime::WindowDefinition Definition(appkit::ProductRecord& record) {
    using namespace runtime;
    return {.caption = "Form Product",
            .at = {0, 0, 300, 200},
            .resizable = true,
            .controls = {
                Prompt("?PRO:NAME:PROMPT", "Name:").At(4, 4, 40, 10),
                Entry("?PRO:NAME").Use(record.Name).At(50, 4, 200, 10),
                Button("?OK", "&OK").At(200, 180, 40, 14),
                Button("?CANCEL", "&Cancel").At(250, 180, 40, 14),
                TextBox("?PRO:DESCRIPTION").Use(record.Description).At(4, 20, 290, 120),
                Entry("?PRO:WEBPAGE").Use(record.WebPage).At(50, 150, 200, 10),
            }};
  }

 private:
  bool batch_;
  runtime::Window window_;
  appkit::WindowResizeClass resizer_;
};

// The form procedure.
inline void UpdateProduct(ProductThread& files, bool batch = false) {
  ProductForm form(files, batch);
  // Stored after Run, because Init has set the response to 0 at the start. ProductList::Run reads
  // it from here.
  appkit::GlobalResponse() = form.Run();
}

}  // namespace appkit_testing
