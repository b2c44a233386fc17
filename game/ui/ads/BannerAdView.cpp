/*
 * Lays out the banner once in Build, then in Show places the strip at the top or bottom edge and
 * fills in the ad's colour and network name. Between Show and Hide it keeps pointers to the
 * caller's banner state and controls, so both must outlive that span. Taps on the creative go to
 * those controls.
 */
#include "game/ui/ads/BannerAdView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/ui/ads/AdViewParts.h"

// Call once, on an object that already has a RectTransform, and before the first Show, which uses
// the parts made here.
void BannerAdView::Build() {
  engine::GameObject& root = gameObject();
  strip_ = root.GetComponent<engine::RectTransform>();
  background_ = &root.AddComponent<engine::Image>();
  // Touches beside the creative pass through the strip to whatever lies below.
  background_->raycastTarget = false;
  auto& creative =
      AdViewParts::Image("Creative", root, "ads", "banner_creative", {0.5f, 0.5f}, {728, 110}, {0, 0});
  AdViewParts::Clickable(
      creative,
      [this] {
        // Null outside Show and Hide, so a stray tap is ignored.
        if (controls_ != nullptr) controls_->ClickBanner();
      },
      *this);
  // Between the coin and the star of the picture.
  auto& call = AdViewParts::Label("Call", creative.gameObject(), {0.5f, 0.5f}, {480, 44}, {0, 14}, 30);
  call.text = "Play Quimo Run now!";
  text_ = &AdViewParts::Label("Network", creative.gameObject(), {0.5f, 0.5f}, {480, 30}, {0, -26}, 18);
  text_->color = {1, 0.93f, 0.85f, 1};
  auto& badge = AdViewParts::Label("Badge", creative.gameObject(), {0, 1}, {50, 26}, {30, -15}, 17);
  badge.text = "AD";
  badge.color = {1, 0.9f, 0.3f, 1};
}

void BannerAdView::Show(const platform::BannerState& banner, platform::AdControls& controls) {
  banner_ = &banner;
  controls_ = &controls;
  const bool top = banner.position == platform::BannerPosition::TopCenter;
  // The anchors span the parent's width at one edge, so a width delta of 0 means full width. At
  // the top, anchors and pivot have y = 1 and the strip hangs 150 units down; at the bottom y = 0
  // and it rises 150 units.
  strip_->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  strip_->SetPivot({0.5f, top ? 1.0f : 0.0f});
  strip_->SetSizeDelta({0, kStripHeight});
  strip_->SetAnchoredPosition({0, 0});
  background_->color = banner.backgroundColor;
  // The text is rebuilt only when the creative's number changes. The stored number starts at -1,
  // so a first creative numbered 0 or higher gets its text.
  if (banner.creative != shownCreative_) {
    shownCreative_ = banner.creative;
    text_->text = "Test ad by " + banner.networkName;
  }
  gameObject().SetActive(true);
}

void BannerAdView::Hide() {
  banner_ = nullptr;
  controls_ = nullptr;
  gameObject().SetActive(false);
}
