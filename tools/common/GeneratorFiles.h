#pragma once
// Helpers shared by the build-time generators (tools/skeletons, tools/synth).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace generator {

/// Rewrites `file` only when its bytes change, through a temporary file and a rename, so builds
/// running side by side never see half a file and unchanged outputs keep their dates.
inline void WriteIfChanged(const std::filesystem::path& file, const std::string& content) {
  {
    std::ifstream existing(file, std::ios::binary);
    std::stringstream old;
    old << existing.rdbuf();
    if (existing && old.str() == content) return;
  }
  std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error(temporary.string() + ": cannot write");
  }
  std::filesystem::rename(temporary, file);
}

/// The whole text as a number, or a std::runtime_error "<where>: not a number".
inline double ParseNumber(const std::string& text, const std::string& where) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(where + ": not a number: \"" + text + "\"");
}

}  // namespace generator
