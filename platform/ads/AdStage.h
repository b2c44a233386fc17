#pragma once
#include <functional>
#include <optional>

#include "engine/app/World.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdPresenterSlot.h"
#include "platform/ads/BannerState.h"
#include "platform/ads/FullScreenAdState.h"

namespace platform {

/// What the owner of a full-screen ad hears from the stage. Each runs inside the stage's step.
struct FullScreenAdHandlers {
  std::function<void()> onShown;   // on screen (after the game went to the background)
  std::function<void()> onReward;  // a rewarded video watched to the end
  std::function<void()> onClicked;
  std::function<void()> onClosed;  // off screen again (after the game came back)
};

/// The screen space the ad SDKs share: one full-screen ad at a time and one banner strip, drawn by
/// the game's presenter. Full-screen ads run on real time. As on a phone, a full-screen ad and a
/// click's landing page send the game to the background (the world's application pause) while
/// they last, when the settings say so; the game comes back before the ad's closed handler runs.
/// Requests made by game code take effect at the next step, so no handler ever runs inside the
/// game call that caused it. Main thread only.
class AdStage final : public AdControls {
 public:
  AdStage(engine::World& world, const AdNetworkSettings& settings);
  ~AdStage();
  AdStage(const AdStage&) = delete;
  AdStage& operator=(const AdStage&) = delete;

  /// Who draws the ads: the presenter in AdPresenterSlot, followed whenever it changes (a new one
  /// is shown what is on screen). Without one the ads still run their course, unseen.
  AdPresenter* presenter() const { return presenter_; }

  /// Queues a full-screen ad to appear at the next step. False when one is on screen or queued.
  bool Present(FullScreenAdState ad, FullScreenAdHandlers handlers);
  /// A full-screen ad is on screen or about to be.
  bool fullScreenBusy() const { return shown_.has_value() || queued_.has_value(); }
  /// The full-screen ad on screen now, or nullptr.
  const FullScreenAdState* fullScreenAd() const { return shown_ ? &shown_->state : nullptr; }

  /// Puts `banner` on screen (or updates the one there). `onClicked` runs when the player taps it,
  /// `onLandingClosed` when the landing page that tap opened closes.
  void ShowBanner(const BannerState& banner, std::function<void()> onClicked,
                  std::function<void()> onLandingClosed);
  void HideBanner();
  const BannerState* banner() const { return banner_ ? &*banner_ : nullptr; }

  /// The game is in the background because of an ad or a landing page.
  bool coveringApplication() const { return covering_; }

  /// Advances the ad on screen by `realDelta` seconds and acts on queued requests.
  void Step(float realDelta);

  void CloseFullScreenAd() override;
  void ClickFullScreenAd() override;
  void ClickBanner() override;

 private:
  struct Shown {
    FullScreenAdState state;
    FullScreenAdHandlers handlers;
  };
  void SyncPresenter();
  void UpdateCovering();
  void CloseShown();

  engine::World& world_;
  const AdNetworkSettings& settings_;
  AdPresenter* presenter_ = nullptr;
  std::optional<Shown> shown_;
  std::optional<Shown> queued_;
  std::optional<BannerState> banner_;
  std::function<void()> bannerClicked_;
  std::function<void()> landingClosed_;
  float landingLeft_ = 0;
  bool landing_ = false;
  bool closeRequested_ = false;
  bool clickRequested_ = false;
  bool bannerClickRequested_ = false;
  bool covering_ = false;
};

}  // namespace platform
