/*
 * Turns the paths written in map files into asset paths by working on the text alone, without
 * touching the disk.
 */
#include "engine/tiled/TiledPath.h"

#include <vector>

namespace engine::tiled {

bool ResolvePath(std::string_view fromFile, std::string_view relative, std::string& out) {
  // A ':' is refused as well, which rules out drive letters and URL schemes.
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos || relative.find(':') != std::string_view::npos) {
    return false;
  }
  // Lexical normalisation by hand: std::filesystem would accept root names and platform quirks.
  std::vector<std::string_view> parts;
  // Both calls share `parts`, so "../Tiles/a.png" named by "Map/Map 1.tmj" drops "Map" and gives
  // "Tiles/a.png". A ".." with nothing left to drop would leave the asset folder and fails.
  const auto push = [&parts](std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t slash = std::min(text.find('/', start), text.size());
      const std::string_view part = text.substr(start, slash - start);
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = slash + 1;
    }
    return true;
  };
  const std::size_t folderEnd = fromFile.rfind('/');
  if (folderEnd != std::string_view::npos && !push(fromFile.substr(0, folderEnd))) return false;
  // Something like "Map/.." names no file, so an empty result fails too.
  if (!push(relative) || parts.empty()) return false;
  out.clear();
  for (const std::string_view part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return true;
}

std::string WithoutExtension(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::size_t dot = file.rfind('.');
  // In "a.b/c" the dot belongs to the folder, so the path stays whole.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(file);
  return std::string(file.substr(0, dot));
}

}  // namespace engine::tiled
