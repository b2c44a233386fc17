#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The project's named sorting layers, bottom to top. Renderers in a higher layer draw over lower
/// ones whatever their order inside the layer. "Default" always exists; the project's list is
/// Default (the map), "Player", "Die", "Tutorial". Names are resolved when drawing, so a renderer
/// may name a layer before the list is configured. An unknown name draws in "Default" (with one
/// warning per name).
class SortingLayers {
 public:
  /// Replaces the list (bottom to top); "Default" is added at the bottom when missing.
  static void Configure(std::vector<std::string> bottomToTop);
  static const std::vector<std::string>& Names();
  /// The rank of a layer (0 = bottom), or -1 when the name is unknown.
  static int Find(std::string_view name);
  /// Like Find, but an unknown name ranks as "Default" after one warning.
  static int RankForDrawing(std::string_view name);
  /// Moves on whenever the list changes; renderers re-resolve their layer when it does.
  static std::uint32_t generation();
};

}  // namespace engine
