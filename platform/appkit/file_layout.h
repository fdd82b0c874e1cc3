// The declaration of a keyed data file: its record's fixed-length text fields (where each lies in
// the record buffer), its BLOBs and its keys. Declared once per file and shared by every thread.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace appkit {

// A fixed-length text field, padded with blanks in the record buffer.
struct FieldLayout {
  std::string_view name;
  std::size_t offset;
  std::size_t size;
};

// A key: fields (numbers from 1, in order) whose values order the records; ties go by the order
// the records were added in.
struct KeyLayout {
  std::string_view name;
  std::vector<int> components;
  bool unique = false;
  bool nocase = false;  // compares without regard to ASCII case
};

struct FileLayout {
  std::string_view table;  // the name of the records inside the file
  std::size_t record_size;
  std::vector<FieldLayout> fields;
  std::vector<std::string_view> blobs;
  std::vector<KeyLayout> keys;
};

// The layout of the character-array member `kMember` of a record type.
template <auto kMember>
FieldLayout TextField(std::string_view name);

namespace detail {

template <typename T>
struct MemberTraits;
template <typename Record, std::size_t N>
struct MemberTraits<char (Record::*)[N]> {
  using RecordType = Record;
  static constexpr std::size_t kSize = N;
};

// One record of each type to measure member offsets on.
template <typename Record>
const Record& Probe() {
  static const Record probe{};
  return probe;
}

}  // namespace detail

template <auto kMember>
FieldLayout TextField(std::string_view name) {
  using Traits = detail::MemberTraits<decltype(kMember)>;
  const auto& probe = detail::Probe<typename Traits::RecordType>();
  const char* base = reinterpret_cast<const char*>(&probe);
  const char* field = reinterpret_cast<const char*>(&(probe.*kMember));
  return {name, static_cast<std::size_t>(field - base), Traits::kSize};
}

}  // namespace appkit
