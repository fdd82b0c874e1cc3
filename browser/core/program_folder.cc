/*
 * Resolves the /proc/self/exe link through an error_code, so failure gives an empty string, not an
 * exception.
 */
#include "browser/core/program_folder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}
