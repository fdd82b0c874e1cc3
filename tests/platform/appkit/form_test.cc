/*
 * Drives the product form through inserts, changes and deletes, and checks the answer it gives,
 * the boxes it shows and the records left in the file. Start runs the form on a procedure thread
 * with its own file objects, and the test thread then types and presses through helpers that wait
 * for that thread to settle. Script supplies answers for the boxes before the action that raises
 * them, and Boxes takes the ones shown so far. Results are read back through separate file
 * objects, after Join wherever the form has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/key_codes.h"
#include "tests/support/product_form.h"
#include "tests/support/screen_driver.h"
#include "tests/support/procedure_thread.h"

namespace {

using appkit::kChangeRecord;
using appkit::kDeleteRecord;
using appkit::kInsertRecord;
using appkit::kRequestCancelled;
using appkit::kRequestCompleted;
using appkit_testing::kFormCancel;
using appkit_testing::kFormDescription;
using appkit_testing::kFormName;
using appkit_testing::kFormOk;
using appkit_testing::kFormWebPage;
using appkit_testing::ProductThread;
using appkit_testing::ScreenDriver;
using testing_support::ProcedureThread;

// Reads the record named `name` whole, as the list does before it runs the form.
bool ReadByName(ProductThread& files, const std::string& name) {
  // A page of one row finds the nearest name at or after the one given, which may be another
  // record, hence the comparison. The comparison is exact although the key ignores case. The fetch
  // by identifier that follows uses the identifier the page read left in the buffer.
  files.access.ReadPage(appkit::ProductNameKey(), appkit::Seek::AtOrAfter, {{name}, INT64_MIN}, 1,
                        {});
  return files.Value(appkit::kProductName) == name &&
         files.access.Fetch(appkit::ProductGuidKey()) == appkit::kLevelBenign;
}

class FormTest : public appkit_testing::ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    screen_ = std::make_unique<ScreenDriver>();  // answers the boxes from here on
    ProductThread seed(FileName());
    ASSERT_EQ(seed.relate.Open(), appkit::kLevelBenign);
    ASSERT_EQ(seed.Add("Anvil", "Heavy"), appkit::kLevelBenign);
    ASSERT_EQ(seed.Add("Bucket", "Round"), appkit::kLevelBenign);
  }
  void TearDown() override {
    // The procedure thread goes first, because a form still open on it may need the driver to
    // answer a box; the base class tears down last.
    thread_.reset();
    screen_.reset();
    ProductTest::TearDown();
  }

  // Runs the form for `request` on a thread of its own, `forms` times one after the other; a
  // change or a delete reads the record named `name` first. Answers the first form's window.
  HWND Start(BYTE request, std::string name = {}, int forms = 1, bool batch = false) {
    // The arguments are captured by copy because the thread goes on running after Start has
    // returned.
    thread_ = std::make_unique<ProcedureThread>([=, this] {
      ProductThread files(FileName());
      files.relate.Open();
      for (int n = 0; n < forms; ++n) {
        if (!name.empty()) ReadByName(files, name);
        // The request has to be set again before each form and the response read straight after
        // it, both on the procedure's own thread.
        appkit::GlobalRequest() = request;
        appkit_testing::UpdateProduct(files, batch);
        response_ = appkit::GlobalResponse();
      }
      files.relate.Close();
    });
    // A delete shows no form, so waiting for a window here would wait for something that does not
    // come.
    return request == kDeleteRecord ? nullptr : thread_->WaitForWindow();
  }
  void Press(HWND form, int control) {
    runtime::screen::Pressed(form, control);
    thread_->Settle();
  }
  void Type(HWND form, int control, std::string_view text) {
    screen_->Type(form, control, text);
    thread_->Settle();
  }
  void Key(HWND form, int control, int key_code) {
    // The modifier bits are cut out of the combined key code and passed separately, so Ctrl+H
    // arrives as one code along with its Ctrl state.
    runtime::screen::Key(form, control, key_code, key_code & runtime::kKeyModifiers);
    thread_->Settle();
  }

  // The file's records in name order: name, description.
  std::vector<std::pair<std::string, std::string>> Records() {
    // A separate set of file objects reads what is stored, not what the form holds in its buffer.
    ProductThread reader(FileName());
    reader.relate.Open();
    std::vector<std::pair<std::string, std::string>> records;
    reader.access.ReadPage(appkit::ProductNameKey(), appkit::Seek::First, {}, 100, [&] {
      records.emplace_back(reader.Value(appkit::kProductName),
                           reader.Value(appkit::kProductDescription));
    });
    return records;
  }
  using Records_ = std::vector<std::pair<std::string, std::string>>;

  std::unique_ptr<ScreenDriver> screen_;
  std::unique_ptr<ProcedureThread> thread_;
  // Written on the procedure's thread after each form ends, so read it after Join; with several
  // forms it holds the last one's answer.
  BYTE response_ = 0;
};

TEST_F(FormTest, InsertStoresWhatWasTypedUnderAFreshIdentifier) {
  HWND form = Start(kInsertRecord);
  ASSERT_NE(form, nullptr);
  Type(form, kFormName, "Chisel");
  Type(form, kFormDescription, "Sharp");
  Type(form, kFormWebPage, "https://shop.example/chisel");
  Press(form, kFormOk);
  ASSERT_TRUE(thread_->Join());
  EXPECT_EQ(response_, kRequestCompleted);
  EXPECT_EQ(Records(), (Records_{{"Anvil", "Heavy"}, {"Bucket", "Round"}, {"Chisel", "Sharp"}}));
  ProductThread reader(FileName());
  reader.relate.Open();
  ASSERT_TRUE(ReadByName(reader, "Chisel"));
  EXPECT_EQ(reader.Value(appkit::kProductGuid).size(), 16u) << "primed by the file's PrimeFields";
  EXPECT_EQ(reader.Value(appkit::kProductWebPage), "https://shop.example/chisel");
}

TEST_F(FormTest, OkPressedTwiceWritesTheRecordOnce) {
  HWND form = Start(kInsertRecord);
  Type(form, kFormName, "Chisel");
  // Pressed is called directly, not through Press, so nothing waits for the form between the two
  // presses.
  runtime::screen::Pressed(form, kFormOk);
  runtime::screen::Pressed(form, kFormOk);
  ASSERT_TRUE(thread_->Join());
  // Without the guard the second completion would add a second "Chisel" under the same identifier
  // (refused as a duplicate, with an error shown) or, with a fresh one, a second record.
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_EQ(ScreenDriver::Boxes(), std::vector<std::string>{});
}

TEST_F(FormTest, CancelAsksOnlyWhenTheRecordWasChangedAndKeepsTheFormOnNo) {
  struct Row {
    const char* what;
    BYTE request;
    const char* typed;  // nullptr: nothing typed
    bool by_close_request;
    std::vector<unsigned> answers;
    size_t questions;
    bool closes;
  } rows[] = {
      {"change, nothing typed", kChangeRecord, nullptr, false, {}, 0, true},
      {"change, typed, keep the changes", kChangeRecord, "Anvil XL", false, {runtime::kButtonNo}, 1,
       false},
      {"change, typed, throw them away", kChangeRecord, "Anvil XL", false, {runtime::kButtonYes},
       1, true},
      {"change, typed, Esc", kChangeRecord, "Anvil XL", true, {runtime::kButtonYes}, 1, true},
      {"insert, nothing typed", kInsertRecord, nullptr, true, {}, 0, true},
      {"insert, typed", kInsertRecord, "Chisel", false, {runtime::kButtonNo}, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Drops boxes left by the previous row: a row whose form stayed open raises another question
    // when it is finally cancelled, and that one must not count here.
    ScreenDriver::Boxes();
    HWND form = Start(row.request, row.request == kChangeRecord ? "Anvil" : "");
    ASSERT_NE(form, nullptr);
    if (row.typed != nullptr) Type(form, kFormName, row.typed);
    // The answer must be in place before the key or button, since the question comes up while that
    // is handled.
    ScreenDriver::Script(row.answers);
    if (row.by_close_request) {
      Key(form, kFormName, runtime::kKeyEsc);
    } else {
      Press(form, kFormCancel);
    }
    EXPECT_EQ(ScreenDriver::Boxes().size(), row.questions);
    if (row.closes) {
      ASSERT_TRUE(thread_->Join());
      EXPECT_EQ(response_, kRequestCancelled);
    } else {
      EXPECT_FALSE(thread_->Finished());
      // The form is still open after No, so it is cancelled again with Yes to let the thread end
      // before the next row starts its own.
      ScreenDriver::Script({runtime::kButtonYes});
      Press(form, kFormCancel);
      ASSERT_TRUE(thread_->Join());
    }
    // No row may leave a trace in the file; the next one relies on finding the same two records.
    EXPECT_EQ(Records(), (Records_{{"Anvil", "Heavy"}, {"Bucket", "Round"}}));
  }
}

TEST_F(FormTest, DeleteAsksAndNeverShowsTheForm) {
  struct Row {
    unsigned answer;
    BYTE response;
    size_t left;
  } rows[] = {{runtime::kButtonNo, kRequestCancelled, 2}, {runtime::kButtonYes, kRequestCompleted, 1}};
  for (const Row& row : rows) {
    ScreenDriver::Script({row.answer});
    Start(kDeleteRecord, "Bucket");
    ASSERT_TRUE(thread_->Join());
    EXPECT_EQ(ScreenDriver::Boxes().size(), 1u);
    EXPECT_EQ(response_, row.response);
    EXPECT_EQ(Records().size(), row.left);
  }
  EXPECT_EQ(screen_->Opened(), 0);
}

TEST_F(FormTest, AWriteTheFileRefusesIsReportedAndTheFormStaysOpen) {
  HWND form = Start(kChangeRecord, "Anvil");
  // The form is already showing Anvil at this point, so this update changes the record behind its
  // back and the form's later write starts from outdated values.
  ProductThread other(FileName());
  other.relate.Open();
  ASSERT_TRUE(ReadByName(other, "Anvil"));
  runtime::Store(other.product.File.Field(appkit::kProductDescription), "Changed elsewhere");
  ASSERT_EQ(other.relate.Update(), appkit::kLevelBenign);

  Type(form, kFormName, "Anvil XL");
  Press(form, kFormOk);
  std::vector<std::string> boxes = ScreenDriver::Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("the Product file"), std::string::npos) << boxes[0];
  EXPECT_FALSE(thread_->Finished()) << "the refused form stays open";
  EXPECT_EQ(thread_->Active(), form);

  // The refused name is still typed in the form, so cancelling raises the question about changes.
  ScreenDriver::Script({runtime::kButtonYes});
  Press(form, kFormCancel);
  ASSERT_TRUE(thread_->Join());
  EXPECT_EQ(response_, kRequestCancelled);
  // Neither the refused write nor the cancel touched the other writer's description or the name.
  EXPECT_EQ(Records(), (Records_{{"Anvil", "Changed elsewhere"}, {"Bucket", "Round"}}));
}

TEST_F(FormTest, CtrlHPutsBackWhatThePreviousFormOfTheThreadCompletedWith) {
  // Two forms run in turn on the same thread, because the history under test carries over from one
  // to the next within a thread.
  HWND first = Start(kInsertRecord, {}, 2);
  Key(first, kFormName, runtime::kKeyCtrlH);
  EXPECT_EQ(screen_->Text(first, kFormName), "") << "the history starts cleared on a new thread";
  Type(first, kFormName, "Chisel");
  Type(first, kFormWebPage, "https://shop.example/chisel");
  Press(first, kFormOk);

  // Passing the first window makes the wait skip it, so a handle to the form just completed is not
  // taken for the new one.
  HWND second = thread_->WaitForWindow(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(screen_->Text(second, kFormName), "");
  Type(second, kFormWebPage, "typed");
  Key(second, kFormName, runtime::kKeyCtrlH);
  Key(second, kFormWebPage, runtime::kKeyCtrlH);
  Key(second, kFormDescription, runtime::kKeyCtrlH);  // not a history field
  // History fills the empty name and also replaces "typed" in the web page field.
  EXPECT_EQ(screen_->Text(second, kFormName), "Chisel");
  EXPECT_EQ(screen_->Text(second, kFormWebPage), "https://shop.example/chisel");
  Press(second, kFormOk);
  ASSERT_TRUE(thread_->Join());
  ASSERT_EQ(Records().size(), 4u);
  // Both inserts carry the same name, so they sit side by side after Anvil and Bucket at indexes 2
  // and 3.
  EXPECT_EQ(Records()[2].first, "Chisel");
  EXPECT_EQ(Records()[3].first, "Chisel");
}

TEST_F(FormTest, InBatchModeEachInsertPrimesTheNextRecordAndTheFormStays) {
  HWND form = Start(kInsertRecord, {}, 1, true);
  for (const char* name : {"Chisel", "Drill"}) {
    Type(form, kFormName, name);
    Press(form, kFormOk);
    EXPECT_FALSE(thread_->Finished());
    EXPECT_EQ(screen_->Text(form, kFormName), "") << "a fresh record after " << name;
  }
  Type(form, kFormName, "Eraser");
  ScreenDriver::Script({runtime::kButtonNo});
  Press(form, kFormCancel);
  EXPECT_EQ(ScreenDriver::Boxes().size(), 1u) << "the third record was typed into";
  EXPECT_FALSE(thread_->Finished());
  // Emptying the name puts the record back to its fresh state, so this cancel asks nothing and the
  // form closes.
  Type(form, kFormName, "");
  Press(form, kFormCancel);
  ASSERT_TRUE(thread_->Join());
  EXPECT_EQ(response_, kRequestCompleted) << "records were added";
  // Two seeded records plus Chisel and Drill; Eraser was never stored.
  EXPECT_EQ(Records().size(), 4u);
  EXPECT_EQ(ScreenDriver::Boxes(), std::vector<std::string>{}) << "nothing typed in it now";
}

}  // namespace
