/*
 * Checks that a system library can be loaded by its bare name and its functions looked up, and
 * that such a name is not searched for in the current folder.
 */
#include "platform/win32/library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/win32/errors.h"

namespace {

TEST(Win32Library, LoadsFromTheSystemPathAndFindsEntryPoints) {
  HMODULE zlib = LoadLibraryA("libz.so.1");
  ASSERT_NE(zlib, nullptr);
  auto version = reinterpret_cast<const char* (*)()>(GetProcAddress(zlib, "zlibVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version()[0], '1');
  EXPECT_EQ(GetProcAddress(zlib, "noSuchEntryPoint"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(FreeLibrary(zlib), TRUE);
}

TEST(Win32Library, NeverLoadsFromTheCurrentFolder) {
  std::string dir = testing::TempDir() + "/library_cwd";
  std::string file = dir + "/libplanted.so.1";
  // The planted file is a copy of a real library, so a refusal comes from the search rule and not
  // from an unloadable file.
  ASSERT_EQ(std::system(("mkdir -p " + dir +
                         " && cp \"$(ldconfig -p | awk '/libz.so.1 /{print $NF; exit}')\" " + file)
                            .c_str()),
            0);
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(LoadLibraryA("libplanted.so.1"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // The current folder belongs to the whole process, so it is put back for later tests. The checks
  // before this are EXPECTs, so their failure does not skip it.
  ASSERT_EQ(chdir(saved), 0);
  std::remove(file.c_str());
}

}  // namespace
