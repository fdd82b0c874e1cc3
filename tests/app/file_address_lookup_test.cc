// The windows' file look-up: the dialog they ask, and what goes into the address box.
#include "app/file_address_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/text_variables.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/variables.h"

namespace {

struct Asked {
  std::string title;
  std::string masks;
  unsigned flags = 0;
};
Asked asked;
const char* choice = nullptr;  // nullptr: the dialog is cancelled

bool Draw(const runtime::FileDialogRequest& request, std::string* chosen) {
  asked = {std::string(request.title), {}, request.flags};
  for (const runtime::FileMask& mask : request.masks) {
    asked.masks += mask.name + "=" + mask.patterns.front() + ";";
  }
  if (choice == nullptr) return false;
  *chosen = choice;
  return true;
}

TEST(FileAddressLookup, AChosenFileBecomesItsAddressAndACancelBlanksTheBox) {
  runtime::SetFileDialogDrawer(&Draw);
  orvalt::FileAddressLookup lookup;
  appkit::WindowManager window;  // without a window: nothing to copy or show
  CEF_Class browser;
  char address[255];
  struct Row {
    const char* chosen;
    const char* address;
  } rows[] = {
      {"/tmp/page.htm", "file:///tmp/page.htm"},
      // The bare path would not load: blanks and letters beyond ASCII are escaped.
      {"/tmp/some dir/Seite ä.htm", "file:///tmp/some%20dir/Seite%20%C3%A4.htm"},
      {nullptr, ""},
  };
  for (const Row& row : rows) {
    orvalt::SetText(address, "https://earlier.test/");
    choice = row.chosen;
    lookup.Take(window, runtime::StringRef{std::span<char>(address)}, browser);
    EXPECT_EQ(runtime::Variable(address).Value().AsText(), row.address)
        << (row.chosen != nullptr ? row.chosen : "cancelled");
    EXPECT_EQ(asked.title, "Select File");
    EXPECT_EQ(asked.masks, "All Files=*.*;");
    EXPECT_EQ(asked.flags, runtime::kFileLongNames);
  }
  runtime::SetFileDialogDrawer(nullptr);
}

}  // namespace
