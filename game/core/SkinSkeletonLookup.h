#pragma once
#include <string>
#include <string_view>

namespace engine {
class SkeletonView;
}

/// Finds the skeleton data set holding a skin and shows it on a skeletal view, world or
/// user-interface alike (GameManager's ChangeSkinAnimation and ChangeSkinGraphic).
class SkinSkeletonLookup {
 public:
  /// Skin name a view gets before its real skin is looked up.
  static constexpr const char* nameDataSkinDefault = "zepani";

  /// "Skin/Quimo " + k + "/quimo_SkeletonData".
  static std::string DataSetPath(int k);

  /// Gives the view the initial skin name "zepani", then searches the data sets k = 0, 1, 2, ...
  /// in order: the first that has a skin called `nameSkin` becomes the view's data set, worn in that
  /// skin, and the view is rebuilt (its animations start over). The search stops at the first
  /// missing set; then the view keeps what it showed and false is returned.
  static bool ChangeSkin(engine::SkeletonView& view, std::string_view nameSkin);
};
