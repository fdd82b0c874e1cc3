// The in-process command line: a program, switches in the order given, and arguments.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_command_line.h"
#include "platform/cef/ref_counted.h"

namespace cef_impl {

// Locked: the global command line is shared by every thread.
class CommandLine : public CountedObject<cef_command_line_t, CommandLine> {
 public:
  CommandLine();

  void InitFromArgv(const std::vector<std::u16string>& argv);
  // Splits at blanks; double quotes group a word and are removed.
  void InitFromString(std::u16string_view text);
  std::u16string CommandLineString() const;

 private:
  using Switch = std::pair<std::u16string, std::u16string>;
  void AppendSwitch(std::u16string name, std::u16string value);
  void AppendWord(std::u16string word, bool& switchesEnded);

  mutable std::recursive_mutex lock_;
  std::vector<std::u16string> wrapper_;
  std::u16string program_;
  std::vector<Switch> switches_;
  std::vector<std::u16string> arguments_;
  friend struct CommandLineEntries;
};

}  // namespace cef_impl
