// The text of an INI file as its lines: "[section]" headers, "entry=value" lines, and every other
// line (comments, blanks) kept as written. Section and entry names compare without case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace appkit {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text = {});

  std::optional<std::string> Get(std::string_view section, std::string_view entry) const;
  // Replaces the entry's value, adding the entry and its section where they are missing.
  void Set(std::string_view section, std::string_view entry, std::string_view value);
  std::string Text() const;

  // Whether a name or value can be written without breaking the file's lines.
  static bool Writable(std::string_view section, std::string_view entry, std::string_view value);

 private:
  // The line range [begin, end) of a section's body; begin is npos when there is no section.
  struct Body {
    std::size_t begin;
    std::size_t end;
  };
  Body Find(std::string_view section) const;
  // The line of an entry within a body, npos when absent.
  std::size_t FindEntry(const Body& body, std::string_view entry) const;

  std::vector<std::string> lines_;
};

}  // namespace appkit
