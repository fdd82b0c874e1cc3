/*
 * Checks that one shared ErrorClass keeps a separate procedure name for each thread, and that a
 * file error is reported with the right text and caption. The name is held in the ErrorStatusClass
 * made on the thread. Message boxes go to Catch, which stores their words instead of showing them.
 */
#include "platform/appkit/error_class.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/runtime/error_state.h"
#include "platform/runtime/message_box.h"

namespace {

using appkit::ErrorClass;
using appkit::ErrorStatusClass;

// These are globals because Catch is installed as a plain function and cannot capture test
// variables.
std::string last_text;
std::string last_caption;

unsigned Catch(const runtime::MessageBoxRequest& request) {
  last_text.assign(request.text);
  last_caption.assign(request.caption);
  return request.default_button;
}

TEST(ErrorClassTest, EachThreadHasItsOwnProcedureName) {
  ErrorStatusClass first_status;
  ErrorClass errors;
  errors.Init(first_status);
  errors.SetProcedureName("Main");
  // Starts as "unset", so the empty name seen later must have come from the other thread.
  std::string seen_elsewhere = "unset";
  std::string named_elsewhere;
  std::thread other([&] {
    ErrorStatusClass status;  // the thread's own, as its set-up makes it
    seen_elsewhere = errors.GetProcedureName();
    errors.SetProcedureName("BrowseWeb");
    named_elsewhere = status.ProcedureName();
  });
  other.join();
  // Setting a name on a thread without a status must do no harm and leave "Main" in place.
  std::thread bare([&] { errors.SetProcedureName("NoStatus"); });  // a thread that made none
  bare.join();
  EXPECT_EQ(seen_elsewhere, "");
  EXPECT_EQ(named_elsewhere, "BrowseWeb");
  EXPECT_EQ(errors.GetProcedureName(), "Main");
  EXPECT_EQ(first_status.ProcedureName(), "Main");
  errors.SetProcedureName();
  EXPECT_EQ(errors.GetProcedureName(), "");
}

TEST(ErrorClassTest, AFileErrorShowsUnderTheFileAndTheProcedure) {
  runtime::SetMessageBoxDrawer(&Catch);
  ErrorStatusClass status;
  ErrorClass errors;
  errors.Init(status);
  errors.SetProcedureName("UpdateProduct");
  // ThrowFile gets no code or text of its own: it takes both from the error set here.
  runtime::SetError(40, "Creating a duplicate key: Pro:GuidKey");
  EXPECT_EQ(errors.ThrowFile(appkit::FileAction::Add, "Product"), appkit::kLevelNotify);
  EXPECT_EQ(last_text,
            "Error 40 adding a record to the Product file: Creating a duplicate key: Pro:GuidKey");
  EXPECT_EQ(last_caption, "UpdateProduct");
  EXPECT_EQ(status.LastCode(), 40);
  EXPECT_EQ(status.LastMessage(), last_text);
  // Removes Catch, so that later tests do not inherit it.
  runtime::SetMessageBoxDrawer(nullptr);
}

}  // namespace
