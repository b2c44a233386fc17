/*
 * Holds what is on screen and advances it in Step. Present and the tap and close requests only
 * record what was asked, and Step acts on them, calling the owners' handlers and moving a queued
 * ad into shown_. Banner changes are different: they reach the presenter at once.
 */
#include "platform/ads/AdStage.h"

#include <utility>

namespace platform {

AdStage::AdStage(engine::World& world, const AdNetworkSettings& settings)
    : world_(world), settings_(settings) {}

AdStage::~AdStage() = default;

void AdStage::SyncPresenter() {
  // The old presenter unregistered itself (it may be gone): it is not told anything more.
  AdPresenter* current = AdPresenterSlot::Current();
  if (current == presenter_) return;
  presenter_ = current;
  if (presenter_ == nullptr) return;
  if (shown_) presenter_->ShowFullScreenAd(shown_->state, *this);
  if (banner_) presenter_->ShowBanner(*banner_, *this);
}

bool AdStage::Present(FullScreenAdState ad, FullScreenAdHandlers handlers) {
  if (fullScreenBusy()) return false;
  queued_ = Shown{std::move(ad), std::move(handlers)};
  return true;
}

void AdStage::ShowBanner(const BannerState& banner, std::function<void()> onClicked,
                         std::function<void()> onLandingClosed) {
  SyncPresenter();
  banner_ = banner;
  bannerClicked_ = std::move(onClicked);
  landingClosed_ = std::move(onLandingClosed);
  if (presenter_ != nullptr) presenter_->ShowBanner(*banner_, *this);
}

void AdStage::HideBanner() {
  if (!banner_) return;
  SyncPresenter();
  banner_.reset();
  bannerClicked_ = nullptr;
  bannerClickRequested_ = false;
  if (presenter_ != nullptr) presenter_->HideBanner();
}

void AdStage::CloseFullScreenAd() {
  // A close asked for too early is dropped, not remembered, so the player has to press again once
  // CanClose() holds.
  if (shown_ && shown_->state.CanClose()) closeRequested_ = true;
}

void AdStage::ClickFullScreenAd() {
  if (shown_) clickRequested_ = true;
}

void AdStage::ClickBanner() {
  if (banner_) bannerClickRequested_ = true;
}

void AdStage::UpdateCovering() {
  const bool covering = settings_.coversApplication && (shown_.has_value() || landing_);
  // Only a change reaches the world. When a landing page and a full-screen ad overlap, the game
  // stays paused until both are gone.
  if (covering == covering_) return;
  covering_ = covering;
  world_.SetApplicationPaused(covering);
}

void AdStage::CloseShown() {
  // The ad is moved out and shown_ emptied before onClosed runs, so the handler can Present
  // another ad, which this same Step then puts on screen.
  Shown closed = std::move(*shown_);
  shown_.reset();
  closeRequested_ = false;
  clickRequested_ = false;
  if (presenter_ != nullptr) presenter_->HideFullScreenAd();
  UpdateCovering();
  if (closed.handlers.onClosed) closed.handlers.onClosed();
}

void AdStage::Step(float realDelta) {
  SyncPresenter();
  if (landing_) {
    landingLeft_ -= realDelta;
    if (landingLeft_ <= 0) {
      landing_ = false;
      UpdateCovering();
      // The member is emptied before the call, so the handler runs once and may install a new one
      // through ShowBanner.
      if (auto closed = std::exchange(landingClosed_, nullptr)) closed();
    }
  }
  if (bannerClickRequested_) {
    bannerClickRequested_ = false;
    // A tap while a landing page is open is still reported, but does not extend the page's time.
    if (!landing_) {
      landing_ = true;
      landingLeft_ = settings_.landingSeconds;
      UpdateCovering();
    }
    if (bannerClicked_) bannerClicked_();
  }
  if (shown_) {
    FullScreenAdState& ad = shown_->state;
    ad.elapsed += realDelta;
    if (clickRequested_) {
      clickRequested_ = false;
      if (shown_->handlers.onClicked) shown_->handlers.onClicked();
    }
    if (shown_ && ad.kind == FullScreenAdKind::Rewarded && !ad.rewardEarned && ad.elapsed >= ad.length) {
      ad.rewardEarned = true;
      if (shown_->handlers.onReward) shown_->handlers.onReward();
    }
    // A rewarded video waits for its reward here even if CanClose() already allows closing.
    if (shown_ && settings_.autoClose && ad.CanClose() &&
        (ad.kind != FullScreenAdKind::Rewarded || ad.rewardEarned)) {
      closeRequested_ = true;
    }
    if (shown_ && closeRequested_) CloseShown();
  }
  // This comes after the timing above, so a new ad gains no elapsed time in the step that shows
  // it.
  if (queued_ && !shown_) {
    shown_ = std::move(queued_);
    queued_.reset();
    UpdateCovering();
    if (presenter_ != nullptr) presenter_->ShowFullScreenAd(shown_->state, *this);
    if (shown_->handlers.onShown) shown_->handlers.onShown();
  }
}

}  // namespace platform
