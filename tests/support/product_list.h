// The product list as the program builds it, without its browser regions: a browse over the
// product file by name, whose insert, change and delete run the product form on the list's
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/appkit/browse_class.h"
#include "platform/appkit/step_locator.h"
#include "platform/appkit/step_string.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "tests/support/product_form.h"

namespace appkit_testing {

// Controls of the list.
inline constexpr int kListBrowse = 1;
// As in the form, the numbers follow the order in Definition: the list is 1, Insert 2, Close 5.
inline constexpr int kListInsert = 2;
inline constexpr int kListChange = 3;
inline constexpr int kListDelete = 4;
inline constexpr int kListClose = 5;

// One row of the list's queue. The browse copies the file's fields into the four strings, and
// ViewPosition is the field handed to it as the row's position.
struct BrowseRow {
  std::string Name, Description, WebPage, GUID;
  std::uint8_t Mark = 0;
  char ViewPosition[1024] = {};
  static const runtime::RecordType& Type() {
    // Built on the first call and shared by the rows; it names the members in their order in the
    // struct.
    static const runtime::RecordType type{
        runtime::Member<&BrowseRow::Name>("PRO:Name"),
        runtime::Member<&BrowseRow::Description>("PRO:Description"),
        runtime::Member<&BrowseRow::WebPage>("PRO:WebPage"),
        runtime::Member<&BrowseRow::GUID>("PRO:GUID"),
        runtime::Member<&BrowseRow::Mark>("Mark"),
        runtime::Member<&BrowseRow::ViewPosition>("ViewPosition")};
    return type;
  }
};

// Reads the whole selected record, BLOB included, as the program's list does.
class ProductBrowse : public appkit::BrowseClass {
 public:
  explicit ProductBrowse(ProductThread& files) : files_(files) {}
  // The base goes first, so that the fetch by the GUID key comes after its handling of the new
  // selection. Init adds the GUID to the browse's fields although no column shows it.
  void TakeNewSelection() override {
    BrowseClass::TakeNewSelection();
    files_.access.Fetch(appkit::ProductGuidKey());
  }

 private:
  ProductThread& files_;
};

class ProductList : public ProductWindow {
 public:
  explicit ProductList(ProductThread& files)
      : ProductWindow(files), view_(files.product.File), browse_(files), window_(Definition(queue_)) {}

  int Init() override {
    if (int answer = ProductWindow::Init(); answer != appkit::kLevelBenign) return answer;
    FirstField = kListBrowse;
    // Closing a list opened to select a record means that nothing was chosen, so it answers
    // cancelled; otherwise it answers completed.
    AddItem(kListClose, Request == appkit::kSelectRecord ? appkit::kRequestCancelled
                                                         : appkit::kRequestCompleted);
    if (OpenFiles() != appkit::kLevelBenign) return appkit::kLevelNotify;
    // Ties the list control, the view, the queue and the relation manager together. The files have
    // to be open by now, and the sort order, locator and fields below are added to this browse.
    browse_.Init(kListBrowse, rows_.Field(&BrowseRow::ViewPosition), view_, rows_, files_.relate, *this);
    // For a view request the browse is given no update controls; Run refuses updates in that case
    // as well.
    if (Request != appkit::kViewRecord) {
      browse_.InsertControl = kListInsert;
      browse_.ChangeControl = kListChange;
      browse_.DeleteControl = kListDelete;
    }
    Open(window_);
    step_.Init(appkit::kStepLetters, 3);
    // The rows go by the name key, and the locator set up next searches the same field.
    browse_.AddSortOrder(step_, appkit::ProductNameKey());
    locator_.Init(appkit::kProductName, true);
    browse_.AddLocator(locator_);
    // Each call pairs a field of the file with the row member that receives it. A new column needs
    // a member in BrowseRow, an entry in its Type and a pair here.
    browse_.AddField(appkit::kProductName, rows_.Field(&BrowseRow::Name));
    browse_.AddField(appkit::kProductDescription, rows_.Field(&BrowseRow::Description));
    browse_.AddField(appkit::kProductWebPage, rows_.Field(&BrowseRow::WebPage));
    browse_.AddField(appkit::kProductGuid, rows_.Field(&BrowseRow::GUID));
    resizer_.Init(appkit::kResizeSpread, true, false);
    resizer_.SetStrategy(kListBrowse, appkit::kFixTopLeft, appkit::kGrowSize);
    AddItem(resizer_);
    resizer_.Resize();
    // The procedure number for updates. Run has one form to start and does not tell numbers apart.
    browse_.AskProcedure = 1;
    SetAlerts();
    return appkit::kLevelBenign;
  }

  // Runs the form for an insert, change or delete and answers how it ended. This overload would
  // hide the base's Run without arguments, which BrowseProducts calls; the using declaration below
  // keeps it visible.
  BYTE Run(int procedure, BYTE request) override {
    WindowManager::Run(procedure, request);
    if (Request == appkit::kViewRecord) return appkit::kRequestCancelled;
    // Set just before the form starts: the form's Init copies it into its own Request and puts the
    // global back to 0.
    appkit::GlobalRequest() = request;
    UpdateProduct(files_);
    // UpdateProduct has returned by now, so this is the form's own answer.
    return appkit::GlobalResponse();
  }
  using WindowManager::Run;

  ProductBrowse& Browse() { return browse_; }

  // Takes the queue itself, not a copy, so the list control shows the rows that the browse fills.
  static runtime::WindowDefinition Definition(runtime::Queue<BrowseRow>& queue) {
    using namespace runtime;
    return {.caption = "Browse the Product file",
            .at = {0, 0, 300, 200},
            .resizable = true,
            .controls = {
                List("?BROWSE:1", queue, {{"Name", 80, 1}, {"Description", 200, 2}})
                    .At(4, 4, 292, 150),
                Button("?INSERT:4", "&Insert").At(100, 180, 40, 14),
                Button("?CHANGE:4", "&Change").At(150, 180, 40, 14),
                Button("?DELETE:4", "&Delete").At(200, 180, 40, 14),
                Button("?CLOSE", "&Close").At(250, 180, 40, 14),
            }};
  }

 private:
  // Must stay ahead of rows_ and window_: members are built in the order declared, and both are
  // made from this queue.
  runtime::Queue<BrowseRow> queue_;
  appkit::BrowseQueueOf<BrowseRow> rows_{queue_};
  appkit::FileView view_;
  ProductBrowse browse_;
  appkit::StepStringClass step_;
  appkit::StepLocatorClass locator_;
  runtime::Window window_;
  appkit::WindowResizeClass resizer_;
};

// The list procedure.
inline void BrowseProducts(ProductThread& files, ProductList** running = nullptr) {
  ProductList list(files);
  // Points at a local object, so a test may use it only while the list runs; it is cleared below
  // before the list is destroyed.
  if (running != nullptr) *running = &list;
  appkit::GlobalResponse() = list.Run();
  if (running != nullptr) *running = nullptr;
}

}  // namespace appkit_testing
