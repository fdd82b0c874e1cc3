/*
 * Describes the product file's table, fields, BLOB and keys in one layout, built on the first call
 * and shared by reference from then on.
 */
#include "platform/appkit/product_file.h"

namespace appkit {

const FileLayout& ProductLayout() {
  // The fields must stay in the order of the kProduct field numbers, and the keys in the order the
  // two functions below index them.
  static const FileLayout layout{
      .table = "Product",
      .record_size = sizeof(ProductRecord),
      .fields = {TextField<&ProductRecord::GUID>("GUID"), TextField<&ProductRecord::Name>("Name"),
                 TextField<&ProductRecord::Description>("Description"),
                 TextField<&ProductRecord::WebPage>("WebPage")},
      .blobs = {"LongDescription"},
      .keys = {{.name = "Pro:GuidKey", .components = {kProductGuid}, .unique = true},
               {.name = "Pro:NameKey", .components = {kProductName}, .nocase = true}},
  };
  return layout;
}

const KeyLayout& ProductGuidKey() { return ProductLayout().keys[0]; }

const KeyLayout& ProductNameKey() { return ProductLayout().keys[1]; }

}  // namespace appkit
