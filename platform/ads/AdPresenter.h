#pragma once
#include "platform/ads/BannerState.h"
#include "platform/ads/FullScreenAdState.h"

namespace platform {

/// What the player can do with the ads on screen; the network implements it. Each request takes
/// effect at the network's next frame step, never inside the caller (a button's listener).
class AdControls {
 public:
  virtual void CloseFullScreenAd() = 0;
  virtual void ClickFullScreenAd() = 0;
  virtual void ClickBanner() = 0;

 protected:
  ~AdControls() = default;
};

/// Draws the ads; the game implements it. The network calls it from its frame step. The states
/// passed stay valid, and are updated in place every frame, until the matching Hide call.
class AdPresenter {
 public:
  virtual void ShowFullScreenAd(const FullScreenAdState& ad, AdControls& controls) = 0;
  virtual void HideFullScreenAd() = 0;
  /// Also called again when the banner moves, changes colour or is refreshed.
  virtual void ShowBanner(const BannerState& banner, AdControls& controls) = 0;
  virtual void HideBanner() = 0;

 protected:
  ~AdPresenter() = default;
};

}  // namespace platform
