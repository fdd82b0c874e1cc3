/*
 * Puts six kinds of unsuitable file in the product file's place and checks that opening each is
 * refused with the right error code, a single message box and no change to the bytes. One loop
 * drives the table: it removes the old file, makes the new one, takes a copy of its bytes, tries
 * to open it and compares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/appkit/file_errors.h"
#include "tests/support/product_fixture.h"
#include "tests/support/sqlite_script.h"

namespace {

using appkit_testing::CaughtBoxes;
using appkit_testing::ProductThread;
using appkit_testing::RunSql;

class FileRefusalTest : public appkit_testing::ProductTest {
 protected:
  // A real product file with one record, closed again.
  void MakeProductFile() {
    ProductThread t(FileName());
    ASSERT_EQ(t.relate.Open(), appkit::kLevelBenign);
    ASSERT_EQ(t.Add("Kept"), appkit::kLevelBenign);
  }
};

TEST_F(FileRefusalTest, AFileThatIsNotAProductFileIsRefusedAndLeftAsItWas) {
  // The row that sets this id expects kErrorOtherLayout, while the Customers database, which does
  // not, expects kErrorNotDataFile. The number goes into the SQL as decimal text.
  const std::string ours_sql = "PRAGMA application_id=" + std::to_string(0x4F72766C) + ";";
  struct Row {
    const char* what;
    int code;
    std::function<void()> make;
  } rows[] = {
      {"a text file", appkit::kErrorNotDataFile,
       [this] { Write("Product.Tps", "Name,Price\nWidget,3\n"); }},
      {"an empty file", appkit::kErrorNotDataFile, [this] { Write("Product.Tps", ""); }},
      {"another program's database", appkit::kErrorNotDataFile,
       [this] {
         RunSql(FileName(),
                "CREATE TABLE Customers(Name TEXT);INSERT INTO Customers "
                "VALUES('Ann');");
       }},
      {"a product file with its header damaged", appkit::kErrorNotDataFile,
       [this] {
         MakeProductFile();
         std::string bytes = Read("Product.Tps");
         // The replacement is exactly 16 characters, so the rest of the file keeps its offsets and
         // length and only the SQLite signature at the start is lost.
         bytes.replace(0, 16, "damaged header!!");
         Write("Product.Tps", bytes);
       }},
      {"a file of ours laid out otherwise", appkit::kErrorOtherLayout,
       [this, ours_sql] {
         RunSql(FileName(), ours_sql +
                                "CREATE TABLE \"Product\"(\"_Row\" INTEGER PRIMARY KEY,"
                                "\"GUID\" TEXT);INSERT INTO Product VALUES(1,'x');");
       }},
      {"a product file with a table added", appkit::kErrorOtherLayout,
       [this] {
         MakeProductFile();
         RunSql(FileName(), "CREATE TABLE Extra(A);");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each maker needs a clean place, since CREATE TABLE would otherwise run against the previous
    // row's file. A missing file is no error for remove.
    std::filesystem::remove(FileName());
    row.make();
    std::string before = Read("Product.Tps");
    {
      // The inner scope destroys t before the bytes are read again, so the comparison also covers
      // whatever closing does to the file.
      ProductThread t(FileName());
      EXPECT_EQ(t.relate.Open(), appkit::kLevelNotify);
      EXPECT_EQ(appkit_testing::GlobalErrors().Status().LastCode(), row.code);
      EXPECT_FALSE(t.product.File.IsOpen());
    }
    std::vector<std::string> boxes = CaughtBoxes::Take();
    // The boxes are taken once per row, so a second message for the same refusal fails here.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("opening the Product file"), std::string::npos) << boxes[0];
    EXPECT_EQ(Read("Product.Tps"), before);
  }
}

}  // namespace
