#pragma once
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/BannerState.h"

/// Draws the banner: a strip across the bottom (or top) of the canvas, as tall as the room panels
/// leave for it, in the banner's background colour, with the creative centred in it; tapping the
/// creative is a click. Only the creative takes touches. Built by AdOverlay; Show and Hide switch it.
class BannerAdView final : public engine::Component {
 public:
  static constexpr float kStripHeight = 150;

  void Build();
  void Show(const platform::BannerState& banner, platform::AdControls& controls);
  void Hide();
  const platform::BannerState* banner() const { return banner_; }

 private:
  const platform::BannerState* banner_ = nullptr;
  platform::AdControls* controls_ = nullptr;
  engine::Ref<engine::RectTransform> strip_;
  engine::Ref<engine::Image> background_;
  engine::Ref<engine::Label> text_;
  int shownCreative_ = -1;
};
