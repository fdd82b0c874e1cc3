/*
 * Checks two helpers of the WebKit layer directly, with no browser running. The first test feeds
 * names through the registrar's C table and reads back the list it built; the second follows a
 * temporary folder from construction to destruction and compares it with the module file it was
 * made for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/cef/webkit/custom_schemes.h"
#include "platform/cef/webkit/extensions_folder.h"
#include "tests/support/cef_test_util.h"

namespace {

struct SchemeCase {
  const char16_t* name;
  int answer;
};

TEST(SchemeRegistrar, TakesNewCustomSchemesInLowerCaseOnly) {
  const SchemeCase cases[] = {
      {u"Disk", 1},
      {u"mem", 1},
      {u"disk", 0},       // registered already
      {u"http", 0},       // WebKit's own
      {u"file", 0},
      {u"", 0},
      {u"9lives", 0},     // not a scheme name
      {u"bad name", 0},
      {u"gx-local.v2", 1},
  };
  cef_webkit::SchemeRegistrar registrar;
  cef_scheme_registrar_t* table = registrar.table();
  // The order of the rows matters: "disk" is refused only because "Disk" was stored in lower case
  // before it. Refused names leave no entry, so the last row ends up at index 2.
  for (const SchemeCase& c : cases) {
    const std::u16string name = c.name;
    cef_string_t arg = cef_test::S(name);
    EXPECT_EQ(table->add_custom_scheme(table, &arg, CEF_SCHEME_OPTION_STANDARD), c.answer)
        << std::string(name.begin(), name.end());
  }
  ASSERT_EQ(registrar.schemes().size(), 3u);
  EXPECT_EQ(registrar.schemes()[0].name, "disk");
  EXPECT_EQ(registrar.schemes()[2].name, "gx-local.v2");
  EXPECT_EQ(registrar.schemes()[0].options, CEF_SCHEME_OPTION_STANDARD);
}

TEST(ExtensionsFolder, HoldsOnlyThePageModuleWhileItLives) {
  const std::filesystem::path module =
      std::filesystem::temp_directory_path() / ("webkit1-module-" + std::to_string(::getpid()) + ".so");
  std::ofstream(module) << "module";
  std::string folder;
  {
    cef_webkit::ExtensionsFolder extensions(module.string());
    folder = extensions.path();
    ASSERT_FALSE(folder.empty());
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    ASSERT_EQ(entries.size(), 1u);
    // Resolving both paths lets a link to the module pass, while a copy of it would fail.
    EXPECT_EQ(std::filesystem::canonical(entries[0]), std::filesystem::canonical(module));
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none)
        << "no one else may put a module there";
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::exists(module)) << "the module itself stays";
  std::filesystem::remove(module);
  // The temporary object lives until the end of the full expression, so its path is still readable
  // here.
  EXPECT_TRUE(cef_webkit::ExtensionsFolder(module.string()).path().empty()) << "no module, no folder";
  EXPECT_TRUE(cef_webkit::ExtensionsFolder("").path().empty());
}

}  // namespace
