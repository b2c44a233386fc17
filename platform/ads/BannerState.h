#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace platform {

enum class BannerPosition { TopCenter, BottomCenter };

/// The banner on screen as the game draws it: a strip across the top or bottom centre.
struct BannerState {
  std::string adUnitId;
  std::string networkName;
  BannerPosition position = BannerPosition::BottomCenter;
  engine::Color backgroundColor = engine::Color::Black();
  /// Counts the creatives served, so a view can tell a refresh from the same ad.
  int creative = 0;
};

}  // namespace platform
