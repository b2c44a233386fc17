#pragma once
#include <string>
#include <string_view>

namespace engine::tiled {

/// Resolves `relative` (as Tiled writes it: '/' separators, relative to the folder of `fromFile`)
/// into a path inside the asset folder. False when it is empty, absolute, holds a '\' or a NUL, or
/// leaves the asset folder; both paths are relative to the asset folder.
bool ResolvePath(std::string_view fromFile, std::string_view relative, std::string& out);

/// The path without its extension ("Map/Map 1.tmj" -> "Map/Map 1"), as asset paths are written.
std::string WithoutExtension(std::string_view file);

}  // namespace engine::tiled
