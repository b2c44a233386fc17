#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/ads/AdPresenter.h"

class BannerAdView;
class FullScreenAdView;

/// The game's drawing of the test network's ads: a screen-overlay canvas above every other one,
/// holding the banner strip and the full-screen ad view. It registers itself as the network's
/// presenter while it lives. Make it once when the user interface is built (Ensure).
class AdOverlay final : public engine::Component, public platform::AdPresenter {
 public:
  /// Draws over every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  /// The overlay of the scene, made on first call.
  static AdOverlay& Ensure();

  FullScreenAdView& fullScreen() { return *fullScreen_; }
  BannerAdView& banner() { return *banner_; }

  void ShowFullScreenAd(const platform::FullScreenAdState& ad, platform::AdControls& controls) override;
  void HideFullScreenAd() override;
  void ShowBanner(const platform::BannerState& banner, platform::AdControls& controls) override;
  void HideBanner() override;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<FullScreenAdView> fullScreen_;
  engine::Ref<BannerAdView> banner_;
};
