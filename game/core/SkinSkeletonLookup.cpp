/*
 * Probes numbered data sets until one contains the wanted skin.
 */
#include "game/core/SkinSkeletonLookup.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonView.h"

std::string SkinSkeletonLookup::DataSetPath(int k) { return "Skin/Quimo " + std::to_string(k) + "/quimo_SkeletonData"; }

bool SkinSkeletonLookup::ChangeSkin(engine::SkeletonView& view, std::string_view nameSkin) {
  view.initialSkinName = nameDataSkinDefault;
  // The first failed load is the only end of the search, so numbering must have no gaps: with sets
  // 0, 1 and 3, set 3 is never tried.
  for (int k = 0;; ++k) {
    const auto data = engine::SkeletonData::Load(DataSetPath(k));
    if (!data) return false;
    if (data->FindSkin(nameSkin) != nullptr) {
      view.SetSkeletonData(data, std::string(nameSkin));
      return true;
    }
  }
}
