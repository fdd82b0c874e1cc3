// A BLOB field of a record: a variable-size run of bytes. An absent BLOB is a null pointer.
#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

class Blob {
 public:
  virtual ~Blob() = default;

  virtual std::int32_t Size() const = 0;
  // Resizes; new bytes are zero. Answers false when the size cannot be had.
  virtual bool SetSize(std::int32_t size) = 0;
  // Copies `count` bytes from `offset`; the range must lie within Size().
  virtual void Read(std::int32_t offset, void* out, std::int32_t count) const = 0;
  virtual void Write(std::int32_t offset, const void* in, std::int32_t count) = 0;
};

// A BLOB held in memory.
class MemoryBlob : public Blob {
 public:
  std::int32_t Size() const override;
  bool SetSize(std::int32_t size) override;
  void Read(std::int32_t offset, void* out, std::int32_t count) const override;
  void Write(std::int32_t offset, const void* in, std::int32_t count) override;

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace runtime
