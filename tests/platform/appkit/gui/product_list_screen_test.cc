// The product list on the screen: keys typed into the list's widget reach the browse, and sizing
// the window moves the widgets and lets the page hold more rows.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/gui/control_realizer.h"
#include "platform/gui/window_realizer.h"
#include "tests/support/product_list.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/procedure_thread.h"

namespace {

using appkit_testing::kListBrowse;
using appkit_testing::ProductThread;
using testing_support::ProcedureThread;
using testing_support::SendKey;
using testing_support::WaitOnGui;
using testing_support::WaitUntil;

// Already in order without case, so the browse groups the records by word. Record i is named
// kWords[i % 10] and 1000 + i, which makes hatchet, at index 5, occur as 1005, 1015 and so on up
// to 1495.
const char* const kWords[] = {"anvil", "Bucket", "chisel", "DRILL", "Hammer", "hatchet", "Jack",
                              "mallet", "Pliers", "saw"};

// Runs the browse on a procedure thread over 500 records while the test looks at its widgets on
// the GUI thread. Three threads are involved: widgets are touched on the GUI thread, the record
// buffer on the procedure thread, and the test thread waits on both.
class ProductListScreen : public appkit_testing::ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    {
      ProductThread seed(FileName());
      ASSERT_EQ(seed.relate.Open(), appkit::kLevelBenign);
      // A single transaction covers the 500 inserts instead of a commit for each. The seeding
      // objects go out of scope before the browse opens the file.
      ASSERT_TRUE(seed.product.File.Begin());
      for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(seed.Add(std::string(kWords[i % 10]) + " " + std::to_string(1000 + i)),
                  appkit::kLevelBenign);
      }
      ASSERT_TRUE(seed.product.File.Commit());
    }
    thread_ = std::make_unique<ProcedureThread>([this] {
      ProductThread files(FileName());
      // Points at a local of this thread, so it is valid only while the browse runs. It is set
      // before the window can appear, so WaitForWindow returning means it is ready.
      files_ = &files;
      appkit_testing::BrowseProducts(files);
      files_ = nullptr;
    });
    list_ = thread_->WaitForWindow();
    ASSERT_NE(list_, nullptr);
    // A window handle alone is not enough: the keys and measurements need a mapped widget whose
    // page has been filled.
    ASSERT_TRUE(WaitOnGui([&] {
      GtkWidget* widget = List();
      return widget != nullptr && gtk_widget_get_mapped(widget) && Rows() > 0;
    }));
  }
  void TearDown() override {
    thread_.reset();
    ProductTest::TearDown();
  }

  // GUI thread.
  GtkWidget* List() { return gui::ControlWidget(list_, kListBrowse); }
  GtkWidget* Top() { return gui::WindowWidget(list_); }
  // Counts the rows in the list's model, which is the page now loaded and not the 500 records in
  // the file.
  int Rows() {
    return gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(List())), nullptr);
  }
  std::string FirstRow() {
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(List()));
    GtkTreeIter iter;
    if (!gtk_tree_model_get_iter_first(model, &iter)) return {};
    gchar* text = nullptr;
    // GTK hands out a new copy of the text, which is freed below; column 0 holds the name.
    gtk_tree_model_get(model, &iter, 0, &text, -1);
    std::string row = text != nullptr ? text : "";
    g_free(text);
    return row;
  }

  std::string Buffer() {
    std::string name;
    // The buffer belongs to the procedure thread, so the read is passed over to it and does not
    // race with the browse.
    thread_->Call([&] { name = files_->Value(appkit::kProductName); });
    return name;
  }

  std::unique_ptr<ProcedureThread> thread_;
  ProductThread* files_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(ProductListScreen, LettersTypedInTheListLocateWithoutCase) {
  gui::CallOnGuiThread([&] {
    gtk_widget_grab_focus(List());
    // "H" and "ha" still fit Hammer, so the third letter is what brings the locator to hatchet;
    // the capital checks that case is ignored.
    SendKey(Top(), GDK_KEY_H);
    SendKey(Top(), GDK_KEY_a);
    SendKey(Top(), GDK_KEY_t);
  });
  EXPECT_TRUE(WaitUntil([&] { return Buffer().starts_with("hatchet"); })) << Buffer();
  EXPECT_TRUE(WaitOnGui([&] { return FirstRow().starts_with("hatchet"); }));
  gui::CallOnGuiThread([&] { SendKey(Top(), GDK_KEY_Down); });
  // The key is handled on another thread, so wait until the buffer leaves hatchet 1005 before
  // checking where it went.
  EXPECT_TRUE(WaitUntil([&] { return Buffer() != "hatchet 1005"; }));
  EXPECT_EQ(Buffer(), "hatchet 1015") << "Down moved to the next record";
}

TEST_F(ProductListScreen, SizingTheWindowGrowsTheListAndItsPage) {
  int rows_before = 0;
  int height_before = 0;
  gui::CallOnGuiThread([&] {
    // The sizes are noted in the same GUI call that resizes, so no layout pass can slip in
    // between.
    rows_before = Rows();
    height_before = gtk_widget_get_allocated_height(List());
    gint width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(Top()), &width, &height);
    gtk_window_resize(GTK_WINDOW(Top()), width + 200, height + 200);
  });
  // The window grows by 200; asking for more than 150 leaves some room for the layout.
  EXPECT_TRUE(WaitOnGui([&] { return gtk_widget_get_allocated_height(List()) > height_before + 150; }))
      << "the list grows with the window";
  EXPECT_TRUE(WaitOnGui([&] { return Rows() > rows_before + 5; }))
      << "the page holds the rows the taller list shows";
  // Growing must add rows at the bottom: the page still starts at record 0, anvil 1000.
  EXPECT_TRUE(WaitOnGui([&] { return FirstRow() == "anvil 1000"; }));
}

}  // namespace
