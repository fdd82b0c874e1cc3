/*
 * Checks the product table's access and relation managers, which exist once per thread while their
 * records go to one shared file. The fixture moves into a temporary folder, sets up the error
 * handling and then builds the first thread's managers with DctInit. Further threads are started
 * through the runtime, which gives them managers without a call from the test. The tests cover
 * lifetime, first use and two threads inserting at the same time.
 */
#include "app/product.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "app/process_globals.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/thread_start.h"
#include "platform/runtime/thread_variables.h"
#include "platform/runtime/variables.h"
#include "tests/support/temp_folder.h"

namespace {

using orvalt::AccessProduct;
using orvalt::RelateProduct;

// Runs `work` on a thread the runtime starts, as the frame starts its windows; waits until the
// thread has been taken down.
void OnWindowThread(const std::function<void()>& work) {
  // Fulfilled only after DetachThread, so the caller goes on when the thread's own objects have
  // been taken down. The caller blocks until then, which is why capturing `work` and the promise
  // by reference is sound.
  std::promise<void> gone;
  runtime::Start(
      [&] {
        work();
        runtime::DetachThread();
        gone.set_value();
      },
      0);
  gone.get_future().wait();
}

// None of these tests expects a box, so one counts as a failure. It is still answered, so that the
// thread showing it can go on.
unsigned NoBox(const runtime::MessageBoxRequest& request) {
  ADD_FAILURE() << "a box: " << request.text;
  return request.default_button;
}

// The program's process objects, with the test's folder as the current folder.
class ProductTest : public TempFolderTest {
 protected:
  // The folder is changed before the managers are built, because the table file is created in the
  // current folder on its first open.
  void SetUp() override {
    TempFolderTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    runtime::SetMessageBoxDrawer(&NoBox);
    orvalt::GlobalErrors().Init(appkit::GlobalErrorStatus());
    orvalt::DctInit();
  }
  // Undoes SetUp backwards: the managers go first, and the process leaves the temporary folder
  // before the base class takes it down.
  void TearDown() override {
    orvalt::DctKill();
    runtime::SetMessageBoxDrawer(nullptr);
    std::filesystem::current_path(previous_);
    TempFolderTest::TearDown();
  }

  orvalt::ProcessGlobals globals_;
  std::filesystem::path previous_;
};

// Reads the record buffer of the calling thread, so it has to be called on the thread that primed
// or fetched the record.
std::string Guid() { return std::string(orvalt::Product().File.Value(appkit::kProductGuid)); }

TEST_F(ProductTest, EachThreadBuildsItsOwnManagersAndTakesThemDownWhenItEnds) {
  orvalt::ProductAccessClass* first = AccessProduct();
  ASSERT_NE(first, nullptr) << "DctInit built the first thread's";
  ASSERT_NE(RelateProduct(), nullptr);
  EXPECT_EQ(RelateProduct()->Me(), first);
  EXPECT_TRUE(RelateProduct()->UseLogout());
  // A second call on the same thread must not replace the managers, or pointers already handed out
  // would dangle.
  orvalt::DctInit();
  EXPECT_EQ(AccessProduct(), first) << "a thread keeps the managers it has";

  orvalt::ProductAccessClass* other = nullptr;
  appkit::ProductFile* other_file = nullptr;
  OnWindowThread([&] {
    other = AccessProduct();
    other_file = &orvalt::Product();
    ASSERT_NE(other, nullptr) << "built when the thread started";
    EXPECT_EQ(other->Open(), appkit::kLevelBenign);
    EXPECT_EQ(other->Name, "Product");
    EXPECT_TRUE(other->Create);
    EXPECT_EQ(other->LockRecover, 10);
    EXPECT_EQ(other->File(), &orvalt::Product().File);
    other->Close();
  });
  // The other thread has ended, so its pointers are only compared here and not followed. The first
  // thread's objects are still alive, so an equal address would mean shared ones.
  EXPECT_NE(other, first);
  EXPECT_NE(other_file, &orvalt::Product());
  EXPECT_EQ(AccessProduct(), first) << "the first thread's are its own";
  EXPECT_TRUE(std::filesystem::exists(Path("Product.Tps"))) << "made on the first open";

  orvalt::DctKill();
  EXPECT_EQ(AccessProduct(), nullptr);
  EXPECT_EQ(RelateProduct(), nullptr);
  orvalt::DctKill();  // nothing left to take down
}

TEST_F(ProductTest, TheManagersSetThemselvesUpOnTheirFirstUse) {
  orvalt::ProductAccessClass& access = *AccessProduct();
  EXPECT_EQ(access.File(), nullptr) << "not set up before its first use";
  // Opening through the relation manager is enough: the access manager gets its file as well,
  // without being opened directly.
  EXPECT_EQ(RelateProduct()->Open(), appkit::kLevelBenign);
  EXPECT_EQ(access.File(), &orvalt::Product().File);
  access.PrimeRecord();
  runtime::Store(orvalt::Product().File.Field(appkit::kProductName), "Glintra");
  ASSERT_EQ(RelateProduct()->Insert(), appkit::kLevelBenign);
  std::string guid = Guid();
  // Empties the buffer after the identifier has been saved. The name checked at the end can then
  // only have come from the file, through the fetch by key.
  orvalt::Product().File.Clear();
  runtime::Store(orvalt::Product().File.Field(appkit::kProductGuid), guid);
  ASSERT_EQ(access.Fetch(appkit::ProductGuidKey()), appkit::kLevelBenign) << "the GUID key";
  EXPECT_EQ(orvalt::Product().File.Value(appkit::kProductName), "Glintra");
  RelateProduct()->Close();
}

// Two window threads priming records at once through the one shared string object: each call
// draws its own identifier.
TEST_F(ProductTest, TwoThreadsPrimingAtOnceGetIdentifiersOfTheirOwn) {
  constexpr int kEach = 300;
  std::vector<std::string> primed[2];
  std::atomic<int> ready{0};
  // The body of both threads. The counter holds each one after its open until the other is ready
  // too, so that the two loops overlap and don't run one after the other.
  auto prime = [&](std::vector<std::string>& into) {
    ASSERT_EQ(RelateProduct()->Open(), appkit::kLevelBenign);
    ++ready;
    while (ready < 2) std::this_thread::yield();
    for (int i = 0; i < kEach; ++i) {
      AccessProduct()->PrimeRecord();
      // The identifier is noted right after priming, while the record buffer still belongs to this
      // round.
      into.push_back(Guid());
      runtime::Store(orvalt::Product().File.Field(appkit::kProductName), "P" + std::to_string(i));
      ASSERT_EQ(RelateProduct()->Insert(), appkit::kLevelBenign);
    }
    RelateProduct()->Close();
  };
  // OnWindowThread blocks until its thread is gone, so each call needs a plain thread around it
  // for the two to run side by side.
  std::thread a([&] { OnWindowThread([&] { prime(primed[0]); }); });
  std::thread b([&] { OnWindowThread([&] { prime(primed[1]); }); });
  a.join();
  b.join();
  std::set<std::string> all;
  // Both threads have been joined, so their lists can be read without a lock.
  for (const auto& list : primed) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kEach));
    for (const std::string& guid : list) {
      ASSERT_EQ(guid.size(), 16u) << guid;
      EXPECT_EQ(guid.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos)
          << guid;
      all.insert(guid);
    }
  }
  // A set drops duplicates, so the full 2 * 300 = 600 is reached only if no identifier was drawn
  // twice, within a thread or across the two.
  EXPECT_EQ(all.size(), 2u * kEach);
  ASSERT_EQ(RelateProduct()->Open(), appkit::kLevelBenign);
  EXPECT_EQ(AccessProduct()->Records(), 2 * kEach) << "each thread's writes are in the one file";
  RelateProduct()->Close();
}

}  // namespace
