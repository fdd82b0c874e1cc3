/*
 * Tests how product records are stored, fetched, changed and deleted through the file manager,
 * including the BLOB, errors and counted opens. Each ProductThread has its own connection and
 * record buffer, so two of them over one file act as two users. A fetch takes its key from the
 * buffer: tests store an identifier there, call Fetch and then read the other fields. Failures are
 * checked by the returned level, by the error code and, in some tests, by the message boxes
 * caught.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/appkit/file_errors.h"
#include "platform/runtime/error_state.h"
#include "tests/support/product_fixture.h"
#include "tests/support/sqlite_script.h"

namespace {

using appkit::kLevelBenign;
using appkit::kLevelNotify;
using appkit_testing::CaughtBoxes;
using appkit_testing::ProductThread;

class FileManagerTest : public appkit_testing::ProductTest {};

bool AllBlank(const char* bytes, std::size_t size) {
  // Fields have a fixed size and are padded with blanks, so an unused part is all spaces. A size
  // of zero also counts as blank.
  return std::string_view(bytes, size).find_first_not_of(' ') == std::string_view::npos;
}

TEST_F(FileManagerTest, InsertFetchUpdateDeleteCarryTheBlob) {
  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  std::string long_description(100000, 'x');  // longer than any text field
  // The end mark shows that the tail of the 100005 bytes came back and was not cut off.
  long_description += "<end>";
  ASSERT_EQ(t.Add("Widget", "<p>small</p>", long_description), kLevelBenign);
  std::string guid = t.Value(appkit::kProductGuid);
  EXPECT_EQ(guid.size(), 16u);

  // The buffer is cleared first, so that the values checked below must come from the file and not
  // from the Add.
  t.access.PrimeRecord();
  runtime::Store(t.product.File.Field(appkit::kProductGuid), guid);
  ASSERT_EQ(t.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  EXPECT_EQ(std::string_view(t.product.Record.Name, 6), "Widget");
  EXPECT_TRUE(AllBlank(t.product.Record.Name + 6, sizeof t.product.Record.Name - 6));
  EXPECT_EQ(t.Value(appkit::kProductDescription), "<p>small</p>");
  EXPECT_EQ(t.Blob(), long_description);
  // Stored without the blanks that pad the buffer.
  EXPECT_EQ(appkit_testing::RunSql(FileName(),
                                   "SELECT length(Name) || ',' || length(Description)"
                                   " || ',' || length(GUID) FROM Product"),
            "6,12,16");

  runtime::Store(t.product.File.Field(appkit::kProductName), "Widget Mk II");
  t.SetBlob("<p>long</p>");
  ASSERT_EQ(t.relate.Update(), kLevelBenign);
  ProductThread other(FileName());  // a second connection sees the change once it re-reads
  ASSERT_EQ(other.relate.Open(), kLevelBenign);
  runtime::Store(other.product.File.Field(appkit::kProductGuid), guid);
  ASSERT_EQ(other.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  EXPECT_EQ(other.Value(appkit::kProductName), "Widget Mk II");
  EXPECT_EQ(other.Blob(), "<p>long</p>");

  ASSERT_EQ(t.relate.Delete(), kLevelBenign);
  EXPECT_EQ(t.access.Records(), 0);
  // This buffer still holds the identifier, so the fetch looks for the record that the first
  // connection has just deleted.
  EXPECT_EQ(other.access.Fetch(appkit::ProductGuidKey()), kLevelNotify);
  std::vector<std::string> boxes = CaughtBoxes::Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("the Product file"), std::string::npos) << boxes[0];
  EXPECT_EQ(runtime::ErrorCode(), appkit::kErrorRecordNotFound);
}

TEST_F(FileManagerTest, PrimeRecordClearsTheWholeBufferAndTheBlob) {
  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  ASSERT_EQ(t.Add("Gadget", "description", "blob bytes"), kLevelBenign);
  std::string guid = t.Value(appkit::kProductGuid);
  // The fetch fills the buffer and the BLOB from the file, so there is something for PrimeRecord
  // to clear.
  ASSERT_EQ(t.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  ASSERT_EQ(t.Blob(), "blob bytes");

  t.access.PrimeRecord();
  const appkit::ProductRecord& record = t.product.Record;
  EXPECT_NE(t.Value(appkit::kProductGuid), guid);  // PrimeFields gave it a new identifier
  EXPECT_TRUE(AllBlank(record.Name, sizeof record.Name));
  EXPECT_TRUE(AllBlank(record.Description, sizeof record.Description));
  EXPECT_TRUE(AllBlank(record.WebPage, sizeof record.WebPage));
  EXPECT_EQ(t.product.File.Blob().Size(), 0);
  // The primed buffer is no record of the file: changing "it" would blank the one read before.
  EXPECT_EQ(t.relate.Update(), kLevelNotify);
  EXPECT_EQ(runtime::ErrorCode(), appkit::kErrorNoCurrentRecord);
  // Fetching by the old identifier shows that the refused update left the stored record alone.
  runtime::Store(t.product.File.Field(appkit::kProductGuid), guid);
  ASSERT_EQ(t.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  EXPECT_EQ(t.Value(appkit::kProductName), "Gadget");
}

TEST_F(FileManagerTest, ADuplicateIdentifierIsRefusedUnderTheFileName) {
  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  ASSERT_EQ(t.Add("First"), kLevelBenign);
  std::string guid = t.Value(appkit::kProductGuid);
  t.access.PrimeRecord();
  // Replaces the new identifier that PrimeRecord gave with one already in use, which makes the
  // insert collide.
  runtime::Store(t.product.File.Field(appkit::kProductGuid), guid);
  runtime::Store(t.product.File.Field(appkit::kProductName), "Second");
  EXPECT_EQ(t.relate.Insert(), kLevelNotify);
  std::vector<std::string> boxes = CaughtBoxes::Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("the Product file"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("duplicate key: Pro:GuidKey"), std::string::npos) << boxes[0];
  // The refused record must not have been stored.
  EXPECT_EQ(t.access.Records(), 1);
  // Names may repeat.
  EXPECT_EQ(t.Add("First"), kLevelBenign);
  EXPECT_EQ(t.access.Records(), 2);
}

TEST_F(FileManagerTest, AWriteOverARecordChangedSinceItWasReadIsRefused) {
  ProductThread a(FileName());
  ProductThread b(FileName());
  ASSERT_EQ(a.relate.Open(), kLevelBenign);
  ASSERT_EQ(b.relate.Open(), kLevelBenign);
  ASSERT_EQ(a.Add("Shared", "from a"), kLevelBenign);
  // b takes the identifier from a's buffer and reads the same record, so both now hold the same
  // state of it.
  runtime::Store(b.product.File.Field(appkit::kProductGuid), a.Value(appkit::kProductGuid));
  ASSERT_EQ(b.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);

  runtime::Store(a.product.File.Field(appkit::kProductName), "Renamed by a");
  ASSERT_EQ(a.relate.Update(), kLevelBenign);
  // Without the check, b's write would put the old name back over a's change.
  runtime::Store(b.product.File.Field(appkit::kProductDescription), "from b");
  EXPECT_EQ(b.relate.Update(), kLevelNotify);
  EXPECT_EQ(runtime::ErrorCode(), appkit::kErrorRecordChanged);
  // Reading again brings in a's change, and replaces b's own edit too. That is why the description
  // is stored a second time before the update.
  ASSERT_EQ(b.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  EXPECT_EQ(b.Value(appkit::kProductName), "Renamed by a");
  runtime::Store(b.product.File.Field(appkit::kProductDescription), "from b");
  EXPECT_EQ(b.relate.Update(), kLevelBenign);

  // A delete is checked like an update: a has to read b's change before it may remove the record.
  ASSERT_EQ(a.relate.Delete(), kLevelNotify);  // a's copy is older than b's write
  ASSERT_EQ(a.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  ASSERT_EQ(a.relate.Delete(), kLevelBenign);
  // The record is now gone, not just changed, and the error code must tell these two cases apart.
  EXPECT_EQ(b.relate.Update(), kLevelNotify);
  EXPECT_EQ(runtime::ErrorCode(), appkit::kErrorRecordNotFound);
}

TEST_F(FileManagerTest, AChangeAfterAPageReadKeepsTheStoredBlob) {
  ProductThread t(FileName());
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  ASSERT_EQ(t.Add("Listed", "", "<p>the long description</p>"), kLevelBenign);
  // Up to 10 records are asked for and the file holds one. The page read puts it in the buffer
  // without its BLOB.
  ASSERT_EQ(t.access.ReadPage(appkit::ProductNameKey(), appkit::Seek::First, {}, 10, nullptr), 1);
  ASSERT_EQ(t.product.File.Blob().Size(), 0);  // pages leave BLOBs unread
  runtime::Store(t.product.File.Field(appkit::kProductName), "Listed and changed");
  // Without the mend the empty BLOB of the page read would be written over the stored one.
  ASSERT_EQ(t.relate.Update(), kLevelBenign);
  // The identifier is still in the buffer, so this fetch reads the same record again, this time
  // with its BLOB.
  ASSERT_EQ(t.access.Fetch(appkit::ProductGuidKey()), kLevelBenign);
  EXPECT_EQ(t.Value(appkit::kProductName), "Listed and changed");
  EXPECT_EQ(t.Blob(), "<p>the long description</p>");
}

TEST_F(FileManagerTest, OpensAreCountedAndTheFirstCreatesTheFile) {
  ProductThread t(FileName());
  EXPECT_EQ(t.access.Records(), -1);  // not open yet
  // Drops any boxes caught so far, so that the single box counted at the end is the one from the
  // failed open.
  CaughtBoxes::Take();
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  ASSERT_EQ(t.relate.Open(), kLevelBenign);
  EXPECT_TRUE(std::filesystem::exists(FileName()));
  // Two opens need two closes: the first leaves the file open for the other user of it, and the
  // second closes it.
  t.relate.Close();
  EXPECT_TRUE(t.product.File.IsOpen());
  t.relate.Close();
  EXPECT_FALSE(t.product.File.IsOpen());
  EXPECT_FALSE(t.access.Opened());

  ProductThread missing(Path("Missing.Tps"));
  missing.access.UseFile(appkit::kUseInitialize);
  // With Create off, Open must report the absent file instead of making it, as it did for the
  // first file above.
  missing.access.Create = false;
  EXPECT_EQ(missing.relate.Open(), kLevelNotify);
  EXPECT_EQ(runtime::ErrorCode(), appkit::kErrorFileNotFound);
  // The failed open must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(Path("Missing.Tps")));
  std::vector<std::string> boxes = CaughtBoxes::Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("opening the Product file"), std::string::npos) << boxes[0];
}

}  // namespace
