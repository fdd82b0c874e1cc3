/*
 * Checks that FileLookup passes its title, flags and masks to the file dialog and gives back the
 * right name after a choice or a cancel. Draw stands in for the dialog: it records the request in
 * seen and answers with choice.
 */
#include "platform/appkit/file_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/file_dialog.h"

namespace {

struct Seen {
  std::string title;
  std::string start;
  unsigned flags = 0;
  std::vector<std::string> masks;
};
Seen seen;
const char* choice = nullptr;  // nullptr: the dialog is cancelled

bool Draw(const runtime::FileDialogRequest& request, std::string* chosen) {
  // The whole struct is replaced, so masks from an earlier request do not pile up.
  seen = {std::string(request.title), std::string(request.file), request.flags, {}};
  for (const runtime::FileMask& mask : request.masks) {
    seen.masks.push_back(mask.name + "=" + mask.patterns.front());
  }
  // On a cancel the function returns false and leaves *chosen untouched.
  if (choice == nullptr) return false;
  *chosen = choice;
  return true;
}

TEST(FileLookup, AsksWithItsSettingsAndClearsOnCancelWhenSetTo) {
  runtime::SetFileDialogDrawer(&Draw);
  appkit::FileLookup lookup;
  lookup.Init();
  lookup.WindowTitle = "Select File";
  lookup.SetMask("All Files", "*.*");
  lookup.SetMask("Pages", "*.htm");
  lookup.Flags = runtime::kFileLongNames;
  struct Row {
    const char* chosen;
    bool clear_on_cancel;
    const char* answer;
  } rows[] = {
      {"/tmp/page.htm", false, "/tmp/page.htm"},
      {"/tmp/page.htm", true, "/tmp/page.htm"},
      {nullptr, false, "start.htm"},
      {nullptr, true, ""},
  };
  for (const Row& row : rows) {
    choice = row.chosen;
    lookup.ClearOnCancel = row.clear_on_cancel;
    EXPECT_EQ(lookup.Ask("start.htm"), row.answer);
    EXPECT_EQ(seen.title, "Select File");
    EXPECT_EQ(seen.start, "start.htm");
    EXPECT_EQ(seen.flags, runtime::kFileLongNames);
    EXPECT_EQ(seen.masks, (std::vector<std::string>{"All Files=*.*", "Pages=*.htm"}));
  }
  runtime::SetFileDialogDrawer(nullptr);
}

}  // namespace
