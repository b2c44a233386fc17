/*
 * Builds the canvas that ads are drawn on and passes the ad network's show and hide calls to two
 * child views, one for the banner and one for full-screen ads. Awake creates and builds both
 * views, switches them off and only then registers the overlay as presenter; OnDestroy takes the
 * registration back. After that a view is switched on by its own Show and off by its own Hide.
 */
#include "game/ui/ads/AdOverlay.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/ads/AdViewParts.h"
#include "game/ui/ads/BannerAdView.h"
#include "game/ui/ads/FullScreenAdView.h"
#include "platform/ads/AdPresenterSlot.h"

// Looks for an existing overlay before creating one, so repeated calls do not stack canvases or
// register a second presenter.
AdOverlay& AdOverlay::Ensure() {
  if (AdOverlay* overlay = engine::Scene::Current().FindObjectOfType<AdOverlay>(true)) return *overlay;
  return engine::GameObject::Create("Ad Overlay").AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
  engine::GameObject& root = gameObject();
  // The scaler first: the canvas fits itself to the screen through it.
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution({1280, 720});
  scaler.SetMatchWidthOrHeight(0.5f);
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  // Banner first, so a full-screen ad draws over it.
  engine::GameObject& bannerObject = AdViewParts::Stretched("Banner", root).gameObject();
  // Stretched has already added the RectTransform that the view's Build fetches from its object.
  banner_ = &bannerObject.AddComponent<BannerAdView>();
  banner_->Build();
  bannerObject.SetActive(false);
  engine::GameObject& fullScreenObject = AdViewParts::Stretched("Full-screen ad", root).gameObject();
  fullScreen_ = &fullScreenObject.AddComponent<FullScreenAdView>();
  fullScreen_->Build();
  fullScreenObject.SetActive(false);

  // Last, because a show call arriving earlier would find no view and be dropped.
  platform::AdPresenterSlot::Register(*this);
}

// The slot must not keep a reference to a destroyed overlay.
void AdOverlay::OnDestroy() {
  platform::AdPresenterSlot::Unregister(*this);
}

void AdOverlay::ShowFullScreenAd(const platform::FullScreenAdState& ad, platform::AdControls& controls) {
  if (fullScreen_) fullScreen_->Show(ad, controls);
}

void AdOverlay::HideFullScreenAd() {
  if (fullScreen_) fullScreen_->Hide();
}

void AdOverlay::ShowBanner(const platform::BannerState& banner, platform::AdControls& controls) {
  if (banner_) banner_->Show(banner, controls);
}

void AdOverlay::HideBanner() {
  if (banner_) banner_->Hide();
}
