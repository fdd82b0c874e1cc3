// The product file as the program's threads use it: each thread's instance of the file with its
// record buffer (Product), and the thread's file and relation managers (Access:Product and
// Relate:Product), which DctInit builds and DctKill takes down on the calling thread. The
// managers set themselves up on their first use: name "Product", the error manager GlobalErrors,
// create-when-missing, lock recovery 10, the two keys; writes run in a transaction.
#pragma once

#include <memory>

#include "platform/appkit/file_manager.h"
#include "platform/appkit/product_file.h"
#include "platform/appkit/relation_manager.h"

namespace orvalt {

// The calling thread's file and record buffer ("Product.Tps" in the current folder).
appkit::ProductFile& Product();

// Hide:Access:Product.
class ProductAccessClass : public appkit::FileManager {
 public:
  // Not yet set up; becomes the thread's Access:Product.
  void Init() override;
  // Sets the manager up on its first use (kUseInitialize), then answers for `use_type`.
  BYTE UseFile(BYTE use_type) override;
  // A new identifier: 16 random characters from A–Z and 0–9, drawn for this call alone.
  void PrimeFields() override;
  // The thread's Access:Product becomes null.
  void Kill() override;

 private:
  bool set_up_ = false;
};

// Hide:Relate:Product: owns the thread's file manager.
class ProductRelateClass : public appkit::RelationManager {
 public:
  // Initialises the file manager, then itself for it with use-logout on.
  void Init() override;
  // The file manager's tear-down, then its own; the thread's Relate:Product becomes null and the
  // file manager is disposed of.
  void Kill() override;

 private:
  std::unique_ptr<ProductAccessClass> access_ = std::make_unique<ProductAccessClass>();
};

// The calling thread's managers; nullptr outside DctInit … DctKill (the file manager also before
// its Init and after its Kill).
ProductAccessClass* AccessProduct();
ProductRelateClass* RelateProduct();

// Builds the calling thread's managers; a thread that has them keeps them.
void DctInit();
// Takes them down; nothing when the thread has none.
void DctKill();

}  // namespace orvalt
