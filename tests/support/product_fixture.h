// Managers over one thread's product file, set up as the program sets its own up (lazily, on the
// first use), message boxes caught instead of shown, and a temporary folder for the files.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/error_class.h"
#include "platform/appkit/file_manager.h"
#include "platform/appkit/product_file.h"
#include "platform/appkit/relation_manager.h"
#include "platform/runtime/message_box.h"
#include "tests/support/temp_folder.h"

namespace appkit_testing {

// Every box shown, by text; boxes answer their default button.
class CaughtBoxes {
 public:
  // Hands over the texts caught since the last call and leaves the list empty. The lock is there
  // because a window's thread may be catching a box while the test takes them.
  static std::vector<std::string> Take() {
    std::scoped_lock lock(mutex_);
    return std::exchange(texts_, {});
  }
  // Answers at once with the request's default button, so the procedure that asked goes on without
  // a user.
  static unsigned Catch(const runtime::MessageBoxRequest& request) {
    std::scoped_lock lock(mutex_);
    texts_.emplace_back(request.text);
    return request.default_button;
  }

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::string> texts_;
};

// One error object for the whole process, built on the first call; the file managers and windows
// of different threads all refer to it.
inline appkit::ErrorClass& GlobalErrors() {
  static appkit::ErrorClass errors;
  return errors;
}

// Identifiers that differ on every call, from every thread.
inline std::string NextGuid() {
  static std::atomic<long> next{1};
  // The number is padded with zeros to 15 digits behind the letter: 1 gives "T", fourteen zeros
  // and "1", 16 characters in all. The padding count is unsigned, so the number must not grow past
  // 15 digits.
  std::string digits = std::to_string(next++);
  return "T" + std::string(15 - digits.size(), '0') + digits;
}

class ProductAccess : public appkit::FileManager {
 public:
  explicit ProductAccess(appkit::ProductFile& product) : product_(product) {}

  // Forgets the set-up, so that the next UseFile does it again.
  void Init() override {
    set_up_ = false;
    FileManager::Init();
  }
  // A use other than kUseInitialize first calls this method again with kUseInitialize, and that
  // inner call does the set-up if it is still due. The base class therefore sees the initialising
  // use before the one asked for.
  BYTE UseFile(BYTE use_type) override {
    if (use_type != appkit::kUseInitialize) {
      UseFile(appkit::kUseInitialize);
    } else if (!set_up_) {
      // Set before the steps below, so that an initialising use arriving during them does not
      // start the set-up over.
      set_up_ = true;
      // The class name is needed: the Init() above hides the base's Init with arguments.
      FileManager::Init(product_.File, GlobalErrors());
      Name = "Product";
      Create = true;
      LockRecover = 10;
      AddKey(appkit::ProductGuidKey(), "Pro:GuidKey");
      AddKey(appkit::ProductNameKey(), "Pro:NameKey");
    }
    return FileManager::UseFile(use_type);
  }
  void PrimeFields() override {
    // Each priming takes a new identifier, whether or not the record is inserted afterwards.
    runtime::Store(product_.File.Field(appkit::kProductGuid), NextGuid());
    FileManager::PrimeFields();
  }

 private:
  appkit::ProductFile& product_;
  bool set_up_ = false;
};

class ProductRelate : public appkit::RelationManager {
 public:
  explicit ProductRelate(ProductAccess& access) : access_(access) {}
  // The file manager is initialised before the relation manager that is built over it.
  void Init() override {
    access_.Init();
    RelationManager::Init(access_, 1);
  }

 private:
  ProductAccess& access_;
};

// One thread's product file with its managers.
struct ProductThread {
  explicit ProductThread(const std::string& file_name) : product(file_name) { relate.Init(); }
  // Runs while the three members still exist, since they are destroyed after this body.
  ~ProductThread() { relate.Kill(); }

  // Primes a record, fills it and inserts it through the relation manager.
  int Add(std::string_view name, std::string_view description = {},
          std::string_view long_description = {}) {
    // Priming comes first, so that the values stored below are the ones that stand when the record
    // is inserted.
    access.PrimeRecord();
    runtime::Store(product.File.Field(appkit::kProductName), name);
    runtime::Store(product.File.Field(appkit::kProductDescription), description);
    // Done for an empty text too: the BLOB then gets size 0.
    SetBlob(long_description);
    return relate.Insert();
  }
  void SetBlob(std::string_view bytes) {
    appkit::RecordBlob& blob = product.File.Blob();
    blob.SetSize(static_cast<std::int32_t>(bytes.size()));
    blob.Write(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }
  std::string Blob() {
    const std::vector<std::uint8_t>& bytes = product.File.Blob().Bytes();
    return std::string(bytes.begin(), bytes.end());
  }
  std::string Value(int field) const { return std::string(product.File.Value(field)); }

  // The order of these members matters: access keeps a reference to product and relate one to
  // access, so each is built after the one it refers to.
  appkit::ProductFile product;
  ProductAccess access{product};
  ProductRelate relate{access};
};

class ProductTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    runtime::SetMessageBoxDrawer(&CaughtBoxes::Catch);
    // The texts are static and outlive a test; this drops what an earlier one left untaken.
    CaughtBoxes::Take();
  }
  void TearDown() override {
    runtime::SetMessageBoxDrawer(nullptr);
    TempFolderTest::TearDown();
  }
  std::string FileName() const { return Path("Product.Tps"); }
};

}  // namespace appkit_testing
