// Makes the game's skeleton data sets from their text sources, at build time.
//   skeleton_gen <manifest> <asset folder>
// Each manifest line "<asset path>: <source> <source> ..." compiles the sources (relative to the
// manifest) into <asset folder>/<asset path>.json. A file is only rewritten when its content
// changes, through a temporary file and a rename, so builds running side by side never see half
// a file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../common/GeneratorFiles.h"
#include "SkelSource.h"

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: skeleton_gen <manifest> <asset folder>\n";
    return 2;
  }
  const std::filesystem::path manifest = argv[1];
  const std::filesystem::path assets = argv[2];
  try {
    std::ifstream in(manifest);
    if (!in) throw std::runtime_error(manifest.string() + ": cannot read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
      if (Trim(line).empty()) continue;
      const auto colon = line.find(':');
      if (colon == std::string::npos) {
        throw std::runtime_error(manifest.filename().string() + ":" + std::to_string(number) +
                                 ": expected \"<asset path>: <sources>\"");
      }
      skelgen::SkelSource source;
      std::istringstream files(line.substr(colon + 1));
      for (std::string file; files >> file;) source.Read(manifest.parent_path() / file);
      generator::WriteIfChanged(assets / (Trim(line.substr(0, colon)) + ".json"), source.Build().dump(1) + "\n");
    }
  } catch (const std::exception& error) {
    std::cerr << "skeleton_gen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
