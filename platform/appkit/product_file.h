// The program's product file: its record as a thread's buffer holds it, its layout (two keys and
// the long description as a BLOB), and one thread's instance of it.
#pragma once

#include <string_view>

#include "platform/appkit/data_file.h"
#include "platform/appkit/file_layout.h"

namespace appkit {

struct ProductRecord {
  char GUID[16];
  char Name[255];
  char Description[10000];
  char WebPage[255];
};
static_assert(sizeof(ProductRecord) == 10526);

inline constexpr std::string_view kProductFileName = "Product.Tps";

// Field numbers.
inline constexpr int kProductGuid = 1;
inline constexpr int kProductName = 2;
inline constexpr int kProductDescription = 3;
inline constexpr int kProductWebPage = 4;

const FileLayout& ProductLayout();
// Unique, by identifier.
const KeyLayout& ProductGuidKey();
// By name without regard to case; the list's order.
const KeyLayout& ProductNameKey();

// One thread's product file: its record buffer and its data file. BLOB 1 is the long
// description.
struct ProductFile {
  explicit ProductFile(std::string_view file_name = kProductFileName)
      : File(ProductLayout(), &Record, file_name) {}

  ProductRecord Record{};
  DataFile File;
};

}  // namespace appkit
