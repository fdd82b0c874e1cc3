// A view over a data file: the file a browse reads, a page at a time, into the file's record
// buffer.
#pragma once

#include "platform/appkit/data_file.h"

namespace appkit {

class FileView {
 public:
  explicit FileView(DataFile& file) : file_(file) {}
  DataFile& File() const { return file_; }

 private:
  DataFile& file_;
};

}  // namespace appkit
