/*
 * Gives each thread its own product file, access manager and relation manager through thread-local
 * variables. DctInit creates the relation manager, whose Init starts the access manager, while the
 * file, keys and error manager are attached only at the first UseFile. DctKill undoes this and
 * must run on the same thread.
 */
#include "app/product.h"

#include "app/process_globals.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/thread_variables.h"
#include "platform/runtime/variables.h"

namespace orvalt {
namespace {

constexpr int kGuidLength = 16;
constexpr int kGuidLettersAndDigits = 5;
constexpr int kLockRecover = 10;
constexpr BYTE kUseLogout = 1;

runtime::ThreadVariable<appkit::ProductFile> product(appkit::kThreadFilesOrder);

thread_local ProductAccessClass* access_product = nullptr;
thread_local ProductRelateClass* relate_product = nullptr;
thread_local std::unique_ptr<ProductRelateClass> relate_owner;

}  // namespace

appkit::ProductFile& Product() { return *product; }

void ProductAccessClass::Init() {
  set_up_ = false;
  FileManager::Init();
  access_product = this;
}

BYTE ProductAccessClass::UseFile(BYTE use_type) {
  // Another use type first runs this method again with kUseInitialize, so the set-up is in place
  // before the base gets the real request. set_up_ keeps the block from running twice between Init
  // and Kill.
  if (use_type != appkit::kUseInitialize) {
    UseFile(appkit::kUseInitialize);
  } else if (!set_up_) {
    set_up_ = true;
    FileManager::Init(Product().File, GlobalErrors());
    Name = "Product";
    Create = true;
    LockRecover = kLockRecover;
    AddKey(appkit::ProductGuidKey(), "Pro:GuidKey");
    AddKey(appkit::ProductNameKey(), "Pro:NameKey");
  }
  return FileManager::UseFile(use_type);
}

void ProductAccessClass::PrimeFields() {
  runtime::Store(Product().File.Field(appkit::kProductGuid),
                 GlobalZQ().MakeGuid(kGuidLength, kGuidLettersAndDigits));
  FileManager::PrimeFields();
}

void ProductAccessClass::Kill() {
  FileManager::Kill();
  set_up_ = false;
  access_product = nullptr;
}

void ProductRelateClass::Init() {
  // Kill disposes of the access manager, so an Init after it has to make a new one.
  if (access_ == nullptr) access_ = std::make_unique<ProductAccessClass>();
  access_->Init();
  RelationManager::Init(*access_, kUseLogout);
}

void ProductRelateClass::Kill() {
  RelationManager::Kill();
  relate_product = nullptr;
  // The base was initialised with a reference to this object, so it goes only after the base's
  // Kill.
  access_.reset();
}

ProductAccessClass* AccessProduct() { return access_product; }
ProductRelateClass* RelateProduct() { return relate_product; }

void DctInit() {
  if (relate_owner != nullptr) return;
  relate_owner = std::make_unique<ProductRelateClass>();
  relate_product = relate_owner.get();
  relate_product->Init();
}

void DctKill() {
  if (relate_owner == nullptr) return;
  relate_owner->Kill();
  relate_owner.reset();
}

}  // namespace orvalt
